// Renders the window with each of its seven pages to PNG files in the build folder, for people
// to look at; window.png (the entry page with the chart) is the README's screenshot.
#include <QDir>
#include <QMenuBar>
#include <QSlider>

#include "window_fixture.h"

#ifndef VORN_SHOT_DIR
#error "VORN_SHOT_DIR names the folder for the pictures"
#endif

namespace vorn::ui::testing {

namespace {

using PageShots = WindowTest;

void save(QWidget& window, const QString& name) {
    const QDir folder(QStringLiteral(VORN_SHOT_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QImage image = window.grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(folder.filePath(name))) << name.toStdString();
}

TEST_F(PageShots, EveryPageToPng) {
    const char* const entries[] = {"lblMnuDiagrama", "lblMnuConfigurar", "lblMnuEntrada",   "lblMnuSaida",
                                   "lblMnuReuso",    "lblMnuCalculos",   "lblMnuIntervalos"};
    // Reuse on, so that its page opens; two periods, so that the lists and the grid are filled.
    openPage("lblMnuConfigurar");
    QTest::mouseClick(&widget<QWidget>("chkReuso"), Qt::LeftButton);
    QTest::mouseClick(&widget<QWidget>("btnAdicionaIntervalo"), Qt::LeftButton);
    QTest::mouseClick(&widget<QWidget>("btnAdicionaIntervalo"), Qt::LeftButton);
    for (int i = 0; i < 7; ++i) {
        openPage(entries[i]);
        save(window(), QStringLiteral("page-%1-%2.png").arg(i).arg(QString::fromUtf8(entries[i]).mid(6)));
    }
    // The entry page with the curve of the pH slot shown and marked.
    openPage("lblMnuEntrada");
    QTest::mouseClick(&widget<QWidget>("chkQ_QH_E"), Qt::LeftButton);
    save(window(), QStringLiteral("window.png"));
}

}  // namespace

}  // namespace vorn::ui::testing
