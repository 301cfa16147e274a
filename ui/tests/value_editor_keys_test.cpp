// Key sequences in a value editor, as the keyboard delivers them: what the line edit shows after
// them, and how many change events (each a recalculation) they raised in the form.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <vector>

#include "value_editor_widget.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

// One key press with the text the keyboard gives it.
struct Press {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Press typed(char c) {
    return {static_cast<Qt::Key>(QChar::fromLatin1(c).toUpper().unicode()), QString(QChar::fromLatin1(c))};
}
Press key(Qt::Key k) { return {k, {}}; }
// Ctrl with a letter: the text is the control character, as under X.
Press ctrl(char letter) {
    return {static_cast<Qt::Key>(letter), QString(QChar(letter - 'A' + 1)), Qt::ControlModifier};
}
// The keypad's decimal key: its text comes from the keyboard's layout, not from the locale.
Press keypadDecimal(char layoutText) {
    return {layoutText == '.' ? Qt::Key_Period : Qt::Key_Comma, QString(QChar::fromLatin1(layoutText)),
            Qt::KeypadModifier};
}
const Press kSelectAll = ctrl('A'), kPaste = ctrl('V'), kHome = key(Qt::Key_Home), kEnd = key(Qt::Key_End);

struct Case {
    const char* what;
    char separator;
    const char* start;      // the editor's text before the keys
    const char* clipboard;  // for a paste; nullptr leaves it alone
    std::vector<Press> keys;
    const char* shown;
    int changes;
};

TEST(ValueEditorKeys, TextAndChangeEventsAfterEachSequence) {
    const Case cases[] = {
        {"a refused key over a selection", '.', "5", nullptr, {kSelectAll, typed('x')}, "5", 0},
        {"refused keys over a selection", '.', "20", nullptr, {kSelectAll, typed('a'), typed('b'), typed('c')}, "20", 0},
        {"a refused key mid-text keeps the cursor", ',', "20", nullptr, {kHome, key(Qt::Key_Right), typed('x'), typed('5')}, "250", 1},
        {"a point under a comma separator", ',', "6", nullptr, {kEnd, typed('.'), typed('5')}, "6,5", 2},
        {"a comma under a point separator", '.', "6", nullptr, {kEnd, typed(','), typed('5')}, "6.5", 2},
        {"a point mid-text keeps the cursor", ',', "65", nullptr, {kHome, key(Qt::Key_Right), typed('.'), typed('0')}, "6,05", 2},
        {"an accepted key over a selection", '.', "20", nullptr, {kSelectAll, typed('7')}, "7", 1},
        {"a paste of mixed text over a selection", '.', "20", "3x4.5 mg", {kSelectAll, kPaste}, "34.5", 1},
        {"a paste of mixed text at the cursor", ',', "20", "1.5 l", {kEnd, kPaste}, "201,5", 1},
        {"the keypad's point under a point separator", '.', "5", nullptr, {kSelectAll, typed('6'), keypadDecimal('.'), typed('5')}, "6.5", 3},
        {"the keypad's point under a comma separator", ',', "5", nullptr, {kSelectAll, typed('6'), keypadDecimal('.'), typed('5')}, "6,5", 3},
        {"the keypad's comma under a point separator", '.', "5", nullptr, {kSelectAll, typed('6'), keypadDecimal(','), typed('5')}, "6.5", 3},
        {"the keypad's comma under a comma separator", ',', "5", nullptr, {kSelectAll, typed('6'), keypadDecimal(','), typed('5')}, "6,5", 3},
        {"Backspace at the start", '.', "20", nullptr, {kHome, key(Qt::Key_Backspace)}, "20", 0},
        {"Delete at the end", '.', "20", nullptr, {kEnd, key(Qt::Key_Delete)}, "20", 0},
        {"Backspace at the end", '.', "20", nullptr, {kEnd, key(Qt::Key_Backspace)}, "2", 1},
        {"Delete at the start", '.', "20", nullptr, {kHome, key(Qt::Key_Delete)}, "0", 1},
        {"Backspace over a selection", '.', "20", nullptr, {kSelectAll, key(Qt::Key_Backspace)}, "", 1},
        {"a minus typed mid-text", '.', "20", nullptr, {kHome, key(Qt::Key_Right), typed('-')}, "2-0", 1},
        {"a plus typed mid-text", ',', "20", nullptr, {kHome, key(Qt::Key_Right), typed('+')}, "2+0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmPrincipal window(c.separator);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The entry free variable: enabled at start, 0 to 100.
        vorn::ValueEditor& editor = window.form().form.slot(10).editor;
        QLineEdit& edit = *window.findChild<ValueEditorWidget*>(QString::fromStdString(editor.name()))->lineEdit();
        window.actions().run([&] { editor.type(c.start); });
        if (c.clipboard) QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        edit.setFocus();

        int changes = 0;
        editor.onChange = [&, cycle = editor.onChange] {
            ++changes;
            cycle();
        };
        for (const Press& p : c.keys) QTest::sendKeyEvent(QTest::Click, &edit, p.key, p.text, p.modifiers);
        EXPECT_EQ(edit.text().toStdString(), c.shown);
        EXPECT_EQ(editor.text(), c.shown);
        EXPECT_EQ(changes, c.changes);
    }
}

}  // namespace

}  // namespace vorn::ui::testing
