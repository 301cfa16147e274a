// A label of the left-hand menu. It shows the form's menu label (caption, colours, place, enabled
// state, the hover style) and sends clicks, mouse moves and the mouse leaving to the form.
// Keyboard users reach it with Tab and open its page with Space or Enter, which puts the focus on
// the page's first control, and move between the entries with the arrow keys; a mouse click does not take the focus, so that it never counts as
// leaving an editor, and leaves it on the window.
#pragma once

#include "action_runner.h"
#include "form.h"
#include "styled_label.h"

namespace vorn::ui {

class MenuLabelWidget : public StyledLabel {
    Q_OBJECT
public:
    MenuLabelWidget(vorn::MenuLabel& label, vorn::Form& form, ActionRunner& actions, QWidget* parent = nullptr);

    // Whether the page this entry opens is the one shown.
    bool opensShownPage() const { return form_.pgControle().activeIndex() == label_.tag(); }
    // Opens the entry's page as Space on it does: the page takes the focus at its first stop.
    void openFromKeyboard();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showForm();

    vorn::MenuLabel& label_;
    vorn::Form& form_;
    ActionRunner& actions_;
    vorn::Subscription subscription_;
};

}  // namespace vorn::ui
