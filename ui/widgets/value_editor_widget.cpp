#include "value_editor_widget.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "binders.h"

namespace vorn::ui {

namespace {

constexpr int kButtonWidth = 13;  // pixels

QToolButton* makeStepButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A click on a button takes no focus of its own: the step gives the focus to the editor's line
    // edit, as the form moves it there.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(6, 6));
    return button;
}

}  // namespace

ValueEditorWidget::ValueEditorWidget(vorn::ValueEditor& editor, ActionRunner& actions, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      actions_(actions),
      edit_(new QLineEdit(this)),
      up_(makeStepButton(Qt::UpArrow, this)),
      down_(makeStepButton(Qt::DownArrow, this)) {
    setObjectName(QString::fromStdString(editor.name()));
    // The line edit alone takes the focus (the box itself keeps no focus policy), so that the
    // editor is one stop of the tab order.
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    edit_->setTextMargins(1, 0, 0, 0);
    connect(edit_, &QLineEdit::textEdited, this, &ValueEditorWidget::typed);
    connect(up_, &QToolButton::clicked, this, [this] { step(true); });
    connect(down_, &QToolButton::clicked, this, [this] { step(false); });
    subscription_ = editor_.addObserver([this] { showForm(); });
    showForm();
}

void ValueEditorWidget::setAccessibleLabel(const QString& name) {
    setAccessibleName(name);
    edit_->setAccessibleName(name);
    up_->setAccessibleName(name + QStringLiteral(": mais"));
    down_->setAccessibleName(name + QStringLiteral(": menos"));
}

void ValueEditorWidget::showForm() {
    const QSignalBlocker block(edit_);
    const QString text = QString::fromStdString(editor_.text());
    if (edit_->text() != text) {
        edit_->setText(text);
        // A screen reader speaks the new value of the editor it is on (a step, a clamp).
        QAccessibleValueChangeEvent changed(edit_, editor_.value());
        QAccessible::updateAccessibility(&changed);
    }
    showState(editor_, *this);
}

bool ValueEditorWidget::accepted(QChar c) const {
    return c.unicode() < 0x80 && editor_.accepts(editor_.typedAs(static_cast<char>(c.unicode())));
}

bool ValueEditorWidget::keyPressed(QKeyEvent& key) {
    if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
        step(key.key() == Qt::Key_Up);
        return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        actions_.input([this](vorn::UserInput& input) { return input.enter(editor_); });
        return true;
    }
    // A key that types another character than its own (the other decimal separator, the keypad's
    // decimal key whatever the layout gives it) reaches the line edit as that character.
    if (const QString text = key.text(); text.size() == 1 && text.at(0).unicode() < 0x80) {
        const char own = static_cast<char>(text.at(0).unicode());
        if (const char typed = editor_.typedAs(own); typed != own) {
            QKeyEvent asTyped(key.type(), key.key(), key.modifiers(), QString(QChar::fromLatin1(typed)),
                              key.isAutoRepeat());
            QCoreApplication::sendEvent(edit_, &asTyped);
            return true;
        }
    }
    // A key that would type a refused character is dropped before the line edit replaces its
    // selection with it. With Ctrl held a key is a shortcut (select all, paste), which types
    // nothing of its own; pasted text reaches the form whole, which drops what it refuses.
    if (key.modifiers() & Qt::ControlModifier) return false;
    const QString text = key.text();
    const bool typesText = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    return typesText && !std::all_of(text.begin(), text.end(), [this](QChar c) { return accepted(c); });
}

void ValueEditorWidget::typed(const QString& text) {
    // Refused characters are dropped by the form; the cursor stays after the last kept character.
    int kept = 0;
    const int cursor = edit_->cursorPosition();
    for (int i = 0; i < cursor && i < text.size(); ++i)
        if (accepted(text.at(i))) ++kept;
    actions_.input([&](vorn::UserInput& input) { return input.type(editor_, text.toStdString()); });
    showForm();
    edit_->setCursorPosition(kept);
}

void ValueEditorWidget::step(bool up) {
    actions_.input([&](vorn::UserInput& input) { return input.step(editor_, up); });
}

bool ValueEditorWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress && keyPressed(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ValueEditorWidget::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    const int half = h / 2;
    edit_->setGeometry(0, 0, w - kButtonWidth, h);
    up_->setGeometry(w - kButtonWidth, 0, kButtonWidth, half);
    down_->setGeometry(w - kButtonWidth, half, kButtonWidth, h - half);
}

}  // namespace vorn::ui
