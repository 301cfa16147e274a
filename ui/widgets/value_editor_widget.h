// The floating-point spin editor: a line edit with up and down buttons that shows the text of a
// form editor. Typing, pasting, the buttons and the arrow keys go to the form (leaving the field is a
// move of the window's focus, which the form follows); the form's text comes back through the
// editor's observer.
#pragma once

#include <QWidget>

#include "action_runner.h"
#include "controls.h"

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace vorn::ui {

class ValueEditorWidget : public QWidget {
    Q_OBJECT
public:
    ValueEditorWidget(vorn::ValueEditor& editor, ActionRunner& actions, QWidget* parent = nullptr);

    const vorn::ValueEditor& control() const { return editor_; }
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    void setAccessibleLabel(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showForm();
    bool accepted(QChar c) const;
    // A key press before the line edit sees it: true when it is dealt with here.
    bool keyPressed(QKeyEvent& key);
    void typed(const QString& text);
    void step(bool up);

    vorn::ValueEditor& editor_;
    ActionRunner& actions_;
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    vorn::Subscription subscription_;
};

}  // namespace vorn::ui
