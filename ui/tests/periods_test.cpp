// The periods page, the error box and the capture timers.
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QTimerEvent>
#include <vector>

#include "numbers.h"
#include "value_editor_widget.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

class Periods : public WindowTest {
protected:
    QTableWidget& grid() { return widget<QTableWidget>("grdPeriodos"); }
    QPushButton& addButton() { return widget<QPushButton>("btnAdicionaIntervalo"); }
    QPushButton& deleteButton() { return widget<QPushButton>("btnExcluir"); }
    // A timer falling due, at once: the event its running timer delivers.
    static void fire(QTimer& timer) {
        QTimerEvent due(timer.timerId());
        QCoreApplication::sendEvent(&timer, &due);
    }
    int errorBoxes() {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible()) ++count;
        return count;
    }
    void TearDown() override {
        if (QMessageBox* box = window().actions().openErrorBox()) box->close();
    }
};

TEST_F(Periods, AppendShowsTheHeaderAndDeleteRemovesTheRow) {
    openPage("lblMnuIntervalos");
    EXPECT_FALSE(grid().horizontalHeader()->isVisible());
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_FALSE(deleteButton().isEnabled());

    ASSERT_TRUE(addButton().isEnabled());
    QTest::mouseClick(&addButton(), Qt::LeftButton);
    QTest::mouseClick(&addButton(), Qt::LeftButton);
    EXPECT_TRUE(grid().horizontalHeader()->isVisible());
    EXPECT_EQ(grid().horizontalHeaderItem(0)->text(), "Período");
    EXPECT_EQ(grid().horizontalHeaderItem(10)->text(), "VORNi");
    ASSERT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().item(1, 0)->text(), "2");
    for (int c = 0; c < vorn::kGridColumns; ++c)
        EXPECT_EQ(grid().item(0, c)->text().toStdString(), periods().grdPeriodos.cell(c, 1)) << c;
    EXPECT_TRUE(deleteButton().isEnabled());
    EXPECT_TRUE(widget<QWidget>("lblTitulo2").property("text").toString().startsWith("Períodos: 2. VORNt: "));

    // The user selects the first period and deletes it; the second keeps its number.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, grid().visualItemRect(grid().item(0, 3)).center());
    EXPECT_EQ(periods().grdPeriodos.selectedRow(), 1);
    QTest::mouseClick(&deleteButton(), Qt::LeftButton);
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().item(0, 0)->text(), "2");

    // Deleting the last period leaves the header texts as a plain row.
    QTest::mouseClick(&deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(grid().horizontalHeader()->isVisible());
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().item(0, 0)->text(), "Período");
    EXPECT_FALSE(deleteButton().isEnabled());
}

// With no period nothing is drawn as selected: not the blank row at start, not the row of header
// texts that the last delete leaves; a click on it selects nothing, and the columns keep the
// widths that the periods gave them.
TEST_F(Periods, TheEmptyTableDrawsNothingAsSelected) {
    openPage("lblMnuIntervalos");
    QTableWidget& g = grid();
    // The background at the right end of each cell of the one row, away from its text.
    const auto rowBackgrounds = [&g] {
        const QImage shown = g.viewport()->grab().toImage();
        std::vector<QColor> colours;
        for (int c = 0; c < vorn::kGridColumns; ++c) {
            const QRect cell = g.visualRect(g.model()->index(0, c));
            colours.push_back(shown.pixelColor(cell.right() - 3, cell.center().y()));
        }
        return colours;
    };
    const std::vector<QColor> white(vorn::kGridColumns, QColor(Qt::white));
    const auto clickTheRow = [&g] {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.visualRect(g.model()->index(0, 4)).center());
    };
    EXPECT_FALSE(g.selectionModel()->hasSelection());
    EXPECT_EQ(rowBackgrounds(), white);
    clickTheRow();
    EXPECT_FALSE(g.selectionModel()->hasSelection());
    EXPECT_EQ(rowBackgrounds(), white);

    QTest::mouseClick(&addButton(), Qt::LeftButton);
    QTest::mouseClick(&addButton(), Qt::LeftButton);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_NE(rowBackgrounds(), white);
    std::vector<int> widths;
    for (int c = 0; c < vorn::kGridColumns; ++c) widths.push_back(g.columnWidth(c));
    ASSERT_GT(widths[1], 53);  // "1000.000"

    QTest::mouseClick(&deleteButton(), Qt::LeftButton);
    QTest::mouseClick(&deleteButton(), Qt::LeftButton);
    ASSERT_EQ(g.item(0, 0)->text(), "Período");
    EXPECT_FALSE(g.selectionModel()->hasSelection());
    EXPECT_EQ(rowBackgrounds(), white);
    clickTheRow();
    EXPECT_FALSE(g.selectionModel()->hasSelection());
    for (int c = 0; c < vorn::kGridColumns; ++c) EXPECT_EQ(g.columnWidth(c), widths[static_cast<std::size_t>(c)]) << c;

    // A new period selects its row again, and the columns follow their contents.
    QTest::mouseClick(&addButton(), Qt::LeftButton);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(g.columnWidth(1), widths[1]);
}

// A click reaches the form once, by the view's press; whatever the view's own handling of the
// press does to its selection, it shows the form's row: a Ctrl+click, which in a view deselects
// the row, selects it as a plain click does.
TEST_F(Periods, ClickedRowIsTheFormsSelectionWithOrWithoutCtrl) {
    for (int i = 0; i < 3; ++i) QTest::mouseClick(&addButton(), Qt::LeftButton);
    openPage("lblMnuIntervalos");
    const auto clickRow = [&](int row, Qt::KeyboardModifiers keys) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, keys, grid().visualItemRect(grid().item(row, 3)).center());
    };
    const auto shownRows = [&] {
        std::vector<int> rows;
        for (const QModelIndex& index : grid().selectionModel()->selectedRows()) rows.push_back(index.row());
        return rows;
    };
    struct Click {
        int row;
        Qt::KeyboardModifiers keys;
    };
    for (const Click click : {Click{1, Qt::NoModifier}, Click{2, Qt::ControlModifier}, Click{2, Qt::ControlModifier},
                              Click{0, Qt::NoModifier}, Click{0, Qt::ControlModifier}}) {
        SCOPED_TRACE(::testing::Message() << "row " << click.row << (click.keys ? " with Ctrl" : ""));
        clickRow(click.row, click.keys);
        EXPECT_EQ(periods().grdPeriodos.selectedRow(), click.row + 1);  // the header is row 0
        EXPECT_EQ(shownRows(), std::vector<int>{click.row});
    }
}

TEST_F(Periods, EveryColumnShowsItsCellsWholeText) {
    // The longest numbers within the editors' ranges: flows of 100000 l/s, an entry flow of 400.
    typeInto("edtVf", "100000");
    typeInto("edtVd", "100000");
    typeInto("edtV_E", "400");
    QTest::mouseClick(&addButton(), Qt::LeftButton);
    QTest::mouseClick(&addButton(), Qt::LeftButton);
    openPage("lblMnuIntervalos");
    QTableWidget& g = grid();
    ASSERT_EQ(g.item(0, 1)->text(), "100000.000");
    for (int c = 0; c < vorn::kGridColumns; ++c) {
        SCOPED_TRACE(c);
        const int width = g.columnWidth(c);
        EXPECT_GE(width, 53);
        EXPECT_GE(width, g.horizontalHeader()->sectionSizeHint(c));
        for (int r = 0; r < g.rowCount(); ++r) EXPECT_GE(width, g.sizeHintForIndex(g.model()->index(r, c)).width());
    }
    // All of them within the grid, which needs no horizontal bar; beside the last one the header
    // is as white as the grid.
    EXPECT_LE(g.horizontalHeader()->length(), g.viewport()->width());
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
    const QImage header = g.horizontalHeader()->grab().toImage();
    EXPECT_EQ(header.pixelColor(header.width() - 2, header.height() / 2), QColor(Qt::white));
}

TEST_F(Periods, AcceleratorLettersPressTheButtons) {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // A shortcut presses its button visibly: the click follows a moment later.
    QTest::keyClick(window().windowHandle(), Qt::Key_D, Qt::AltModifier);  // "A&dicionar Resultado aos Períodos"
    EXPECT_TRUE(QTest::qWaitFor([&] { return periods().periodCount() == 1; }));
    openPage("lblMnuIntervalos");
    QTest::keyClick(window().windowHandle(), Qt::Key_X, Qt::AltModifier);  // "E&xcluir"
    EXPECT_TRUE(QTest::qWaitFor([&] { return periods().periodCount() == 0; }));
}

TEST_F(Periods, FaultOfTheSetIndexShowsOneErrorBoxAtATime) {
    // Two periods with the exit quality of the free variable at 10 (Qs = 0.9)...
    QTest::mouseClick(&addButton(), Qt::LeftButton);
    QTest::mouseClick(&addButton(), Qt::LeftButton);
    // ...then a lower exit quality lets Qd go below the periods' mean exit quality.
    openPage("lblMnuSaida");
    typeInto("rmFloatSpinEdit8", "50");
    openPage("lblMnuConfigurar");
    typeInto("edtQd", "0.6");
    openPage("lblMnuIntervalos");
    QTest::mouseClick(&deleteButton(), Qt::LeftButton);

    QMessageBox* box = window().actions().openErrorBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    // The fault's text, then why in Portuguese.
    const QString text = box->text();
    EXPECT_TRUE(text.startsWith(QString(vorn::kInvalidOperation) + '\n')) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(": CAIs não pode ser calculado."))) << text.toStdString();
    EXPECT_EQ(periods().periodCount(), 1);  // the delete itself stays

    // Further faults while the box is open (as the capture timer raises them) open none.
    deleteButton().click();
    EXPECT_EQ(periods().periodCount(), 0);
    window().actions().run([] { throw vorn::ArithmeticFault(vorn::kDivisionByZero); });
    EXPECT_EQ(window().actions().openErrorBox(), box);
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(errorBoxes(), 1);

    // Once it is closed, the next fault has a box of its own, and the window goes on.
    box->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(window().actions().openErrorBox(), nullptr);
    window().actions().run([] { throw vorn::ArithmeticFault(vorn::kDivisionByZero); });
    ASSERT_NE(window().actions().openErrorBox(), nullptr);
    EXPECT_EQ(window().actions().openErrorBox()->text(), vorn::kDivisionByZero);
}

TEST_F(Periods, CaptureTimersFollowTheForm) {
    auto& capture = widget<QTimer>("tmrIntervalos");
    auto& countdown = widget<QTimer>("tmrControle");
    EXPECT_FALSE(capture.isActive());
    openPage("lblMnuConfigurar");
    QTest::mouseClick(&widget<QCheckBox>("chkIntervalos"), Qt::LeftButton);
    typeInto("edtTimer", "2.7");
    QTest::mouseClick(&widget<QPushButton>("btnIniciaTimer"), Qt::LeftButton);
    EXPECT_EQ(widget<QPushButton>("btnIniciaTimer").text(), "Parar");
    EXPECT_TRUE(capture.isActive());
    EXPECT_EQ(capture.interval(), 2700);
    EXPECT_TRUE(countdown.isActive());
    EXPECT_EQ(countdown.interval(), 1000);

    // A tick of each timer reaches the form's handler: the countdown falls from 1 to 0, the
    // capture records a period.
    const auto title = [&] { return widget<QWidget>("lblTitulo2").property("text").toString(); };
    EXPECT_TRUE(title().endsWith("Próxima coleta: 1 seg.")) << title().toStdString();
    fire(countdown);
    EXPECT_TRUE(title().endsWith("Próxima coleta: 0 seg.")) << title().toStdString();
    fire(capture);
    EXPECT_TRUE(title().startsWith("Períodos: 1. ")) << title().toStdString();

    QTest::mouseClick(&widget<QCheckBox>("chkIntervalos"), Qt::LeftButton);
    EXPECT_FALSE(capture.isActive());
    EXPECT_FALSE(countdown.isActive());
}

}  // namespace

}  // namespace vorn::ui::testing
