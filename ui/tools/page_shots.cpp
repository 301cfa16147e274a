// vorn-page-shots FOLDER: plays a short first session in the window, as a user would with the
// mouse, on Qt's offscreen platform (no display needed), and saves pictures of it to FOLDER:
//   page-N-NAME.png    each of the seven pages, once reuse is on and periods are recorded
//   entry-page.png     the entry page with the curve of its pH parameter shown and marked
//   results-page.png   the results page: the instantaneous index and the set of periods
//   periods-page.png   the periods page with the recorded periods
// Numbers are written with the point, whatever the locale. Exits non-zero when a control is
// missing or a picture cannot be saved.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QSlider>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "uPrincipal.h"

namespace {

using vorn::ui::TfrmPrincipal;

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "vorn-page-shots: %s\n", qPrintable(why));
    std::exit(1);
}

class Session {
public:
    Session(TfrmPrincipal& window, QDir folder) : window_(window), folder_(std::move(folder)) {}

    template <typename Widget = QWidget>
    Widget& widget(const char* name) {
        auto* found = window_.findChild<Widget*>(QString::fromUtf8(name));
        if (!found) fail(QStringLiteral("no control named %1").arg(QString::fromUtf8(name)));
        return *found;
    }

    void click(const char* name) { QTest::mouseClick(&widget(name), Qt::LeftButton); }
    // A slider moved to a position, as a drag of its thumb leaves it.
    void slide(const char* name, int position) { widget<QSlider>(name).setValue(position); }

    void save(const QString& file) {
        if (!window_.grab().toImage().save(folder_.filePath(file))) fail(QStringLiteral("cannot write ") + folder_.filePath(file));
        std::printf("%s\n", qPrintable(folder_.filePath(file)));
    }

private:
    TfrmPrincipal& window_;
    QDir folder_;
};

// The menu entries, in page order.
constexpr const char* kMenu[] = {"lblMnuDiagrama", "lblMnuConfigurar", "lblMnuEntrada",   "lblMnuSaida",
                                 "lblMnuReuso",    "lblMnuCalculos",   "lblMnuIntervalos"};

// Four periods, each recorded at its entry pH and exit flow (slider positions: value × 100), so
// that their entry qualities and exit flows differ.
struct PeriodInputs {
    int ph, exitFlow;
};
constexpr PeriodInputs kPeriods[] = {{721, 1000}, {750, 800}, {700, 900}, {740, 600}};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) fail(QStringLiteral("usage: vorn-page-shots FOLDER"));
    vorn::ui::prepareApplication(app);
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) fail(QStringLiteral("cannot make the folder ") + folder.path());

    // Nothing of the window lies under the pointer, so that no entry shows its hover highlight.
    QCursor::setPos(-100, -100);
    TfrmPrincipal window('.');
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) fail(QStringLiteral("the window was not shown"));
    Session session(window, folder);

    // Enable the entry pH and record periods at a few of its values, reuse on.
    session.click("lblMnuConfigurar");
    session.click("chkReuso");
    session.click("lblMnuEntrada");
    session.click("chkQ_QH_E");
    for (const auto& period : kPeriods) {
        session.slide("trkQ_PH_E", period.ph);
        session.slide("trkV_S", period.exitFlow);
        session.click("btnAdicionaIntervalo");
    }

    for (int page = 0; page < 7; ++page) {
        session.click(kMenu[page]);
        session.save(QStringLiteral("page-%1-%2.png").arg(page).arg(QString::fromUtf8(kMenu[page]).mid(6)));
    }
    session.click("lblMnuCalculos");
    session.save(QStringLiteral("results-page.png"));
    session.click("lblMnuIntervalos");
    session.save(QStringLiteral("periods-page.png"));
    // The page switch hides the chart; the next move of the slider shows its curve again.
    session.click("lblMnuEntrada");
    session.slide("trkQ_PH_E", 760);
    session.save(QStringLiteral("entry-page.png"));
    return 0;
}
