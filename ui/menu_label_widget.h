// A label of the left-hand menu. It shows the form's menu label (caption, colours, place, enabled
// state, the hover style) and sends clicks, mouse moves and the mouse leaving to the form.
#pragma once

#include "action_runner.h"
#include "form.h"
#include "styled_label.h"

namespace vorn::ui {

class MenuLabelWidget : public StyledLabel {
    Q_OBJECT
public:
    MenuLabelWidget(vorn::MenuLabel& label, vorn::Form& form, ActionRunner& actions, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showForm();

    vorn::MenuLabel& label_;
    vorn::Form& form_;
    ActionRunner& actions_;
};

}  // namespace vorn::ui
