#include "action_runner.h"

#include <QMessageBox>

namespace vorn::ui {

void ActionRunner::report(const QString& text) {
    if (box_) return;
    // Application-modal but not blocking: the handler has ended, the event loop goes on.
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("VORN"), text, QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("errorBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box_ = box;
    box->show();
}

}  // namespace vorn::ui
