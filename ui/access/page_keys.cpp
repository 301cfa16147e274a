/*
 * Turns window shortcuts into moves over the menu entries. The open page's index is read from the
 * form when a key is pressed, so no copy of it is kept here. An index becomes a widget in two
 * steps: the form gives that page's label, and the label's name finds the widget.
 */
#include "page_keys.h"

#include <QKeySequence>
#include <QShortcut>

#include "menu_label_widget.h"
#include "uPrincipal.h"

namespace vorn::ui {

namespace {

MenuLabelWidget* entryOf(TfrmPrincipal& window, int page) {
    const vorn::MenuLabel& label = window.form().form.menuLabel(static_cast<vorn::Page>(page));
    // Rests on the widget's object name being equal to the label's name; where they differ this
    // gives nullptr and the key does nothing.
    return window.findChild<MenuLabelWidget*>(QString::fromStdString(label.name()));
}

void shortcut(TfrmPrincipal& window, const char* name, const QKeySequence& keys, void (*run)(TfrmPrincipal&)) {
    auto* s = new QShortcut(keys, &window);
    s->setObjectName(QString::fromLatin1(name));
    s->setAutoRepeat(false);
    QObject::connect(s, &QShortcut::activated, &window, [&window, run] { run(window); });
}

void openNeighbour(TfrmPrincipal& window, int step) {
    if (MenuLabelWidget* entry = neighbourEntry(window, window.form().form.pgControle().activeIndex(), step))
        entry->openFromKeyboard();
}

}  // namespace

MenuLabelWidget* neighbourEntry(TfrmPrincipal& window, int page, int step) {
    // With a step of ±1 the last round returns to `page` itself, so a sole enabled entry is its
    // own neighbour.
    for (int k = 1; k <= vorn::kMenuCount; ++k) {
        // C++ remainders keep the sign, hence the second one: with five entries, page 0 and step
        // -1 give -1, then 4, the last.
        const int p = ((page + step * k) % vorn::kMenuCount + vorn::kMenuCount) % vorn::kMenuCount;
        if (window.form().form.menuLabel(static_cast<vorn::Page>(p)).enabled()) return entryOf(window, p);
    }
    return nullptr;
}

MenuLabelWidget* openEntry(TfrmPrincipal& window) {
    const int page = window.form().form.pgControle().activeIndex();
    return page >= 0 && page < vorn::kMenuCount ? entryOf(window, page) : nullptr;
}

void installPageKeys(TfrmPrincipal& window) {
    shortcut(window, "scProximaPagina", QKeySequence(Qt::CTRL | Qt::Key_Tab), [](TfrmPrincipal& w) { openNeighbour(w, 1); });
    // Shift+Tab arrives as Backtab; either name of it opens the page before.
    for (const auto& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)})
        shortcut(window, "scPaginaAnterior", keys, [](TfrmPrincipal& w) { openNeighbour(w, -1); });
    shortcut(window, "scMenu", QKeySequence(Qt::Key_F6), [](TfrmPrincipal& w) {
        if (MenuLabelWidget* entry = openEntry(w)) entry->setFocus(Qt::ShortcutFocusReason);
    });
}

}  // namespace vorn::ui
