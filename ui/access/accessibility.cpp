/*
 * Gives assistive tools a view of the form's widgets through Qt's accessibility interfaces. Qt
 * calls interfaceFor for a widget, which picks an interface by the mark the widget carries or else
 * by its class. The marks are dynamic properties set by the markAs functions and makeReadingStop,
 * and setting one drops the interface Qt may already hold. The interfaces keep no copy of values
 * or texts: they read the widget at each query. A change of page is announced through
 * tellOpenPage.
 */
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "menu_label_widget.h"
#include "slider_widget.h"
#include "text.h"
#include "uPrincipal.h"
#include "value_editor_widget.h"

namespace vorn::ui {

namespace {

// What a marked widget is, kept as a property of the widget.
enum class Kind { None, Page, PageTabs, Picture, Notice };
const char* const kKindProperty = "vornAccessibleKind";
const char* const kReadingStopProperty = "vornReadingStop";

// A widget that was never marked has no such property, and the invalid QVariant reads as None.
Kind kindOf(const QObject& object) {
    const QVariant kind = object.property(kKindProperty);
    return kind.isValid() ? static_cast<Kind>(kind.toInt()) : Kind::None;
}

// The decimal separator of the form that the widget shows.
char separatorOf(const QWidget& widget) {
    // A widget whose window is not the main form, such as one not yet placed in it, gets a point.
    auto* window = qobject_cast<TfrmPrincipal*>(widget.window());
    return window ? window->form().form.numberFormat().decimalSeparator() : '.';
}

// A number with two decimals as an editor writes it.
QString shown(double value, const QWidget& widget) {
    return QString::fromStdString(vorn::format2(value, separatorOf(widget)));
}

// A slider moves in hundredths of the value its editor shows.
constexpr double kSliderScale = 100.0;

// The slider holds whole positions and the tool sees values: position 725 is read as 7.25, and
// 7.25 is set as 725.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(QSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    // Each interface is a separate base at its own place in the object, so the cast must come
    // before the pointer turns into void*.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? shown(slider()->value() / kSliderScale, *slider()) : QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value() / kSliderScale; }
    // A value set by the assistive tool moves the thumb as the user would.
    void setCurrentValue(const QVariant& value) override {
        // Rounded, not cut: 0.29 × 100 comes out just below 29 in binary and would land on 28.
        // QSlider keeps the position within its range.
        slider()->setValue(qRound(value.toDouble() * kSliderScale));
    }
    QVariant maximumValue() const override { return slider()->maximum() / kSliderScale; }
    QVariant minimumValue() const override { return slider()->minimum() / kSliderScale; }
    QVariant minimumStepSize() const override { return slider()->singleStep() / kSliderScale; }

private:
    // The cast holds because the constructor accepts nothing but a QSlider.
    QSlider* slider() const { return static_cast<QSlider*>(widget()); }
};

// The line edit of a value editor: a spin button whose value and range are the form editor's, and
// whose text is the line edit's.
class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleValueInterface {
public:
    EditorAccessible(QLineEdit* edit, ValueEditorWidget* box)
        : QAccessibleWidget(edit, QAccessible::SpinBox), box_(box) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // The box can be destroyed while a tool still holds this object. The QPointer then turns null
    // and the interface reports itself invalid, which matters because the value methods use box_
    // unchecked.
    bool isValid() const override { return QAccessibleWidget::isValid() && box_; }
    QString text(QAccessible::Text t) const override {
        // The text as it stands, even half typed; currentValue gives the number the editor makes
        // of it.
        if (t == QAccessible::Value) return edit()->text();
        // The help is the editor's, given to its box.
        if (t == QAccessible::Description && edit()->accessibleDescription().isEmpty())
            return box_->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        return s;
    }

    // The value as the editor reads its text; text that does not parse reads as the minimum.
    QVariant currentValue() const override { return box_->control().value(); }
    // A value set by the assistive tool is typed, as the user would type it.
    void setCurrentValue(const QVariant& value) override {
        const QString text = shown(value.toDouble(), *edit());
        edit()->setText(text);
        // setText does not emit textEdited, so it is emitted by hand to make the editor take the
        // text as typed input.
        Q_EMIT edit()->textEdited(text);
    }
    QVariant maximumValue() const override { return box_->control().maxValue(); }
    QVariant minimumValue() const override { return box_->control().minValue(); }
    QVariant minimumStepSize() const override { return box_->control().increment(); }

    // Both results are written before any return, so the caller gets 0 and 0 when nothing is
    // selected.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // A line edit has one selection at most, so adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        // QLineEdit wants a length, not an end: 2 to 5 becomes start 2, length 3.
        if (index == 0) edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int offset) const override {
        // The line edit shows its whole text from the left margin: the value never outgrows it.
        const QFontMetrics metrics(edit()->font());
        const QString text = edit()->text();
        const QRect contents = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        // The character starts where the text before it ends: for offset 2 in "7.50" that is the
        // width of "7." from the left edge.
        const int left = contents.left() + metrics.horizontalAdvance(text.left(offset));
        // An offset at the end has no character to measure and gets a width of one pixel, as a
        // place for the cursor.
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        return QRect(edit()->mapToGlobal(QPoint(left, contents.top())), QSize(width, contents.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // The line edit scrolls to keep its cursor in view, so moving the cursor there is enough.
    void scrollToSubstring(int, int end) override { edit()->setCursorPosition(end); }
    // The whole text is reported as one run with no attributes.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    QPointer<ValueEditorWidget> box_;
};

// A value editor's box: the line edit, its focus proxy, holds the focus; the box only groups it
// with its step buttons and is never the focused object itself.
class EditorBoxAccessible : public QAccessibleWidget {
public:
    explicit EditorBoxAccessible(ValueEditorWidget* box) : QAccessibleWidget(box, QAccessible::Client) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // QWidget::hasFocus follows the focus proxy, so without this line both the box and its
        // line edit would report the focus.
        s.focused = false;
        return s;
    }
};

// A menu entry: the page tab of its page, selected while the page is open.
class MenuEntryAccessible : public QAccessibleWidget {
public:
    explicit MenuEntryAccessible(MenuLabelWidget* entry) : QAccessibleWidget(entry, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? pageName(entry()->text().toStdString()) : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        // Asked afresh at each query, so tellOpenPage only has to announce that the state may have
        // changed.
        s.selected = entry()->opensShownPage();
        return s;
    }

private:
    MenuLabelWidget* entry() const { return static_cast<MenuLabelWidget*>(widget()); }
};

// A results list: its lines can be read, never chosen, and are hidden with their page.
class ResultsListAccessible;

class ResultsLineAccessible : public QAccessibleInterface {
public:
    // Tied to a row number and not to an item, so the line goes on reading whatever the list holds
    // at that row.
    ResultsLineAccessible(QListWidget* list, int row) : list_(list), row_(row) {}

    // The list may shrink or be destroyed while a tool holds the line. The methods that fetch the
    // item check this first, because item() gives null for a missing row.
    bool isValid() const override { return list_ && row_ < list_->count(); }
    // A line has no QObject of its own, so Qt cannot find it by object: the list registers it and
    // finds it again by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? list_->item(row_)->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // visualItemRect is in the viewport's coordinates, so the viewport, not the list, maps it
        // to the screen.
        const QRect place = list_->visualItemRect(list_->item(row_));
        return QRect(list_->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        // isVisible is also false when a parent is hidden, so the lines disappear along with their
        // page.
        if (!isValid() || !list_->isVisible()) {
            s.invisible = true;
            return s;
        }
        s.focused = list_->hasFocus() && list_->currentRow() == row_;
        return s;
    }

private:
    QPointer<QListWidget> list_;
    int row_;
};

class ResultsListAccessible : public QAccessibleWidget {
public:
    explicit ResultsListAccessible(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ResultsListAccessible() override {
        // The lines are registered with Qt under their own ids and do not go with the list's
        // interface, so they are removed here.
        for (const QAccessible::Id id : lines_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->count(); }
    // Keeps the rule that lines_[i] stands for row i: asking for row 4 first makes rows 0 to 4.
    // Lines past the end of a shortened list stay registered but invalid, and serve again when the
    // list grows.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list()->count()) return nullptr;
        // Made on first reading and kept: a line keeps its identity while its text changes.
        while (static_cast<int>(lines_.size()) <= index)
            lines_.push_back(QAccessible::registerAccessibleInterface(
                new ResultsLineAccessible(list(), static_cast<int>(lines_.size()))));
        return QAccessible::accessibleInterface(lines_[static_cast<std::size_t>(index)]);
    }
    // A search by identity that makes no lines: an interface this list did not hand out gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (QAccessible::accessibleInterface(lines_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
    }
    // The point comes in screen coordinates. Below the last line there is no item, and the answer
    // is null.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QListWidgetItem* item = list()->itemAt(at);
        return item ? child(list()->row(item)) : nullptr;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

private:
    QListWidget* list() const { return static_cast<QListWidget*>(widget()); }
    // Mutable because child, const in Qt's interface, fills it on demand.
    mutable std::vector<QAccessible::Id> lines_;
};

QAccessibleInterface* markedInterface(QWidget* widget) {
    switch (kindOf(*widget)) {
        case Kind::Page: return new QAccessibleWidget(widget, QAccessible::Pane);
        case Kind::PageTabs: return new QAccessibleWidget(widget, QAccessible::PageTabList);
        case Kind::Picture: return new QAccessibleWidget(widget, QAccessible::Graphic);
        case Kind::Notice: return new QAccessibleWidget(widget, QAccessible::Notification);
        case Kind::None: break;
    }
    return nullptr;
}

// Qt asks for each class of the object's, the most derived first; the first answer is kept.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Only the call with the object's own class name is answered, since the casts below already
    // cover base classes. When the answer is null, Qt goes on to the base classes and their
    // standard interfaces.
    if (!widget || className != QLatin1String(object->metaObject()->className())) return nullptr;
    // The mark comes before the class, so a marked widget takes the role of its mark whatever it
    // is.
    if (QAccessibleInterface* marked = markedInterface(widget)) return marked;
    if (auto* slider = qobject_cast<SliderWidget*>(widget)) return new SliderAccessible(slider);
    if (auto* entry = qobject_cast<MenuLabelWidget*>(widget)) return new MenuEntryAccessible(entry);
    if (auto* box = qobject_cast<ValueEditorWidget*>(widget)) return new EditorBoxAccessible(box);
    // Only a line edit placed directly in a value editor gets this interface; others keep Qt's
    // own.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        if (auto* box = qobject_cast<ValueEditorWidget*>(widget->parentWidget())) return new EditorAccessible(edit, box);
    // Only lists marked by makeReadingStop are shown as read-only results; another list stays
    // Qt's.
    if (auto* list = qobject_cast<QListWidget*>(widget); list && isReadingStop(*list))
        return new ResultsListAccessible(list);
    return nullptr;
}

// Drops an interface that Qt may have made before the widget was marked (for an event raised while
// it was built): the next query asks the factory again.
void remake(QWidget& widget) {
    // The query makes an interface when there is none, so one is deleted in either case and
    // nothing stays cached. A pointer to the widget's interface taken earlier is dangling after
    // this.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void mark(QWidget& widget, Kind kind) {
    // The property is set before the old interface is dropped, so that whatever Qt makes next
    // already sees the new kind.
    widget.setProperty(kKindProperty, static_cast<int>(kind));
    remake(widget);
}

}  // namespace

// Needed before a tool first asks about the widgets: Qt caches what it made, and sliders, menu
// entries and editors are not remade later as marked widgets are.
void installAccessibleInterfaces() { QAccessible::installFactory(interfaceFor); }

void markAsPage(QWidget& page, const QString& name) {
    page.setAccessibleName(name);
    mark(page, Kind::Page);
}

void markAsPageTabs(QWidget& column, const QString& name) {
    column.setAccessibleName(name);
    mark(column, Kind::PageTabs);
}

void markAsNotice(QWidget& widget) { mark(widget, Kind::Notice); }

void markAsPicture(QWidget& widget, const QString& name, const QString& description) {
    widget.setAccessibleName(name);
    widget.setAccessibleDescription(description);
    mark(widget, Kind::Picture);
}

// Call it once the new page is showing, since a tool that gets the event reads the selected state
// back from the entry. All entries are told, because the tab that was left changes as well as the
// one opened.
void tellOpenPage(QWidget& window) {
    // With no assistive tool listening, the search through the window's children is spared.
    if (!QAccessible::isActive()) return;
    QAccessible::State selection;
    selection.selected = true;
    for (MenuLabelWidget* entry : window.findChildren<MenuLabelWidget*>()) {
        QAccessibleStateChangeEvent event(entry, selection);
        QAccessible::updateAccessibility(&event);
    }
}

void makeReadingStop(QWidget& widget) {
    // Focus comes by the Tab key only, so a click on the widget does not take the focus away from
    // an editor.
    widget.setFocusPolicy(Qt::TabFocus);
    widget.setProperty(kReadingStopProperty, true);
    remake(widget);
}

// A widget without the property reads as false.
bool isReadingStop(const QWidget& widget) { return widget.property(kReadingStopProperty).toBool(); }

// Drops the menu's leading ".:" and tidies the blanks, so ".:  Nome   da página" becomes "Nome da
// página". A caption without that mark only has its blanks tidied.
QString pageName(const std::string& menuCaption) {
    QString name = QString::fromStdString(menuCaption).simplified();
    if (name.startsWith(QStringLiteral(".:"))) name = name.mid(2).trimmed();
    return name;
}

}  // namespace vorn::ui
