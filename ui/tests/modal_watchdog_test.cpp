// The watchdog of the window tests: a modal dialog that nobody answers fails the test, by name.
#include <gtest/gtest-spi.h>

#include <QMessageBox>

#include "modal_watchdog.h"

namespace vorn::ui::testing {

namespace {

// A question that no test answers, waited for as the window waits for its answers.
void askNobody() {
    const auto patience = modalWatchdog().patience();
    modalWatchdog().setPatience(std::chrono::milliseconds(200));
    QMessageBox box(QMessageBox::Question, QStringLiteral("VORN"), QStringLiteral("Continuar?"), QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(QStringLiteral("surpriseBox"));
    box.exec();
    modalWatchdog().setPatience(patience);
}

TEST(ModalWatchdog, AQuestionNobodyAnswersFailsTheTestByItsName) {
    EXPECT_NONFATAL_FAILURE(askNobody(), "a modal dialog opened unexpectedly and nobody answered it: surpriseBox (QMessageBox): “Continuar?”");
}

}  // namespace

}  // namespace vorn::ui::testing
