// The window's history: the periods recorded in the window shown in "Histórico…", with the index
// of the range, its export, its removal after the question, and a history that fails told once.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "history_index.h"
#include "history_window.h"
#include "set_index.h"
#include "window_fixture.h"
#include "window_history.h"

namespace vorn::ui::testing {
namespace {

// The tests type outlet flows into the window, add each as a period, and read them back from a
// history file through the history window. A test first attaches a history with useHistory, then
// records with capture, and only then opens the window. The file lies in a temporary folder of its
// own, so no test sees another's periods. The last test starts from a file that is no database and
// looks at the message instead of the list.
class HistoryWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    // Called by each test rather than by SetUp, because the failure test has to fill the file
    // before the history is attached to it.
    void useHistory(const QString& file) {
        HistoryLocation location;
        location.file = file;
        history = std::make_unique<WindowHistory>(window(), location);
    }
    // Adds periods through the controls, as a user does. Each call starts again from 1.0, so a
    // second call repeats the flows of the first.
    void capture(int times) {
        for (int i = 0; i < times; ++i) {
            // The integer division gives each whole number twice, first with .0 and then with .5:
            // i = 0 types 1.0, i = 1 types 1.5 and i = 11 types 6.5. Neighbouring periods
            // therefore differ, and the order of the rows can be checked.
            typeInto("edtV_S", (std::to_string(1 + i / 2) + (i % 2 ? ".5" : ".0")).c_str());  // 1 to 6.5, under Ve
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::mouseClick(&widget<QWidget>("btnAdicionaIntervalo"), Qt::LeftButton);
        }
    }
    // Throws where a test would use ASSERT_NE, since that macro returns from the function without
    // a value and this one must return a reference. GoogleTest reports the exception as a failure
    // of the test.
    HistoryWindow& openHistory() {
        auto* action = window().findChild<QAction*>(QStringLiteral("actHistorico"));
        if (!action) throw std::runtime_error("no Histórico… under Exibir");
        action->trigger();
        auto* shown = window().findChild<HistoryWindow*>(QStringLiteral("frmHistorico"));
        if (!shown) throw std::runtime_error("no history window");
        return *shown;
    }
    // Finds a widget of the history window by class and object name together; a widget with the
    // right name but another class counts as absent.
    template <typename W>
    W& in(HistoryWindow& h, const char* name) {
        auto* found = h.findChild<W*>(QString::fromLatin1(name));
        if (!found) throw std::runtime_error(std::string("no ") + name);
        return *found;
    }
    static QStringList lines(const QListWidget& list) {
        QStringList all;
        for (int i = 0; i < list.count(); ++i) all << list.item(i)->text();
        return all;
    }

    // Declared before the history so that it is destroyed after it: the WindowHistory goes first,
    // then the folder with its file.
    QTemporaryDir folder;
    std::unique_ptr<WindowHistory> history;
};

// Twelve periods are two more than the table's last ten, which makes the index of the whole
// history differ from the table's.
TEST_F(HistoryWindowTest, ShowsTheRecordedPeriodsAndTheirIndex) {
    useHistory(folder.filePath("historico.db"));
    capture(12);
    HistoryWindow& h = openHistory();
    // The model is kept by reference, so the row count at the end is read from the same open
    // window without opening it again.
    const QAbstractItemModel& list = *in<QTableView>(h, "grdHistorico").model();
    ASSERT_EQ(list.rowCount(), 12);
    EXPECT_EQ(list.index(0, 1).data().toString(), QStringLiteral("à mão"));
    // Column 3 is the period and Vs stands four columns after it, the same order as in the
    // exported header. The last capture typed 6.5, so row 0 shows 6.500.
    EXPECT_EQ(list.index(0, 3 + 4).data().toString(), QStringLiteral("6.500"));  // the newest first: Vs
    EXPECT_EQ(list.index(11, 3 + 4).data().toString(), QStringLiteral("1.000"));

    // All twelve, not the table's ten, by the table's rule.
    const auto values = history->reader()->setIndexValues(window().form().installation, {});
    // The expected index is worked out here from the values read back from the history, then
    // compared with the title and the lines on screen.
    const HistorySetIndex all = historySetIndex(values, window().form());
    EXPECT_EQ(in<QLabel>(h, "lblVORNtHistorico").text().toStdString(), periodsTitle(12, all.index.VORNt, '.'));
    QStringList expected;
    for (const auto& l : all.lines) expected << QString::fromStdString(l);
    EXPECT_EQ(lines(in<QListWidget>(h, "lbxVORNtHistorico")), expected);
    // Without this difference the checks above could pass even if the window showed the table's
    // index.
    EXPECT_NE(all.index.VORNt, form().state().VORNt);  // the table's is of its last ten

    // A period recorded while the window is open shows there.
    capture(1);
    // Waiting runs the event loop, which gives the open window time to take in the new period.
    QTest::qWait(700);
    EXPECT_EQ(list.rowCount(), 13);
}

// The export is given its path directly, so no file dialog opens; the removal does ask, and a
// timer answers.
TEST_F(HistoryWindowTest, ExportsAndRemovesTheRange) {
    useHistory(folder.filePath("historico.db"));
    capture(3);
    HistoryWindow& h = openHistory();
    h.exportTo(folder.filePath("historico.csv"));
    std::ifstream csv(folder.filePath("historico.csv").toStdString());
    std::string header, line;
    std::getline(csv, header);
    // Searched for rather than compared whole, so text before or after these columns does not
    // matter.
    EXPECT_NE(header.find("Data e hora,Origem,Rótulo,Período,Vf,Ve,Qe,Vs,Qs,Vd,Qr,Vr,Qd,VORNi"), std::string::npos) << header;
    // Counts the lines whose origin is "à mão" and whose label is empty, the two commas in a row;
    // each match adds one.
    int rows = 0;
    while (std::getline(csv, line)) rows += line.find(",à mão,,") != std::string::npos;
    EXPECT_EQ(rows, 3);
    h.exportTo(folder.filePath("historico.xlsx"));
    EXPECT_GT(QFile(folder.filePath("historico.xlsx")).size(), 0);

    // The question answered "No" keeps the periods, "Yes" removes them.
    for (const auto& [answer, left] : {std::pair{QMessageBox::No, 3}, std::pair{QMessageBox::Yes, 0}}) {
        // Queued before removeRange, because the question holds that call until it is answered.
        // The answer is copied into the lambda by an init-capture, as C++17 does not let a
        // structured binding be captured by name.
        QTimer::singleShot(0, [answer = answer] {
            for (auto* box : QApplication::topLevelWidgets())
                if (auto* question = qobject_cast<QMessageBox*>(box); question && question->isVisible())
                    question->button(answer)->click();
        });
        h.removeRange();
        // The order of the answers matters: "No" must come first, while there are still three
        // periods to keep.
        EXPECT_EQ(in<QTableView>(h, "grdHistorico").model()->rowCount(), left);
    }
    EXPECT_EQ(periods().periodCount(), 3);  // the table keeps its own
}

// Three periods are added so that a message for each one would show up as three boxes.
TEST_F(HistoryWindowTest, AHistoryThatFailsIsToldOnceAndTheTableGoesOn) {
    QFile garbage(folder.filePath("historico.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Filled with one repeated letter, the file exists and has a size but is not a database.
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    useHistory(folder.filePath("historico.db"));
    capture(3);
    // The writer is flushed and the events are run before the boxes are counted, so that a failure
    // met while writing has been told by then.
    history->writer().flush();
    QApplication::processEvents();
    QApplication::processEvents();
    int boxes = 0;
    // Looks among all the window's descendants by object name, so a box counts whether or not it
    // is visible.
    for (auto* box : window().findChildren<QMessageBox*>(QStringLiteral("boxHistorico"))) {
        ++boxes;
        EXPECT_NE(box->text().indexOf(QStringLiteral("está corrompido")), -1) << box->text().toStdString();
        EXPECT_NE(box->text().indexOf(QStringLiteral("O programa continua sem histórico")), -1);
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(periods().periodCount(), 3);
}

}  // namespace
}  // namespace vorn::ui::testing
