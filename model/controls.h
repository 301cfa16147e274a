// Plain controls of the headless window. Each holds what its widget shows and raises its events
// synchronously; every view attached through `addObserver` is told after each change of what it
// shows, while it holds the subscription.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "observers.h"
#include "text.h"

namespace vorn {

// Colours as 0xRRGGBB.
using Colour = std::uint32_t;
inline constexpr Colour kSkyBlue = 0xA6CAF0, kWhite = 0xFFFFFF, kBlue = 0x0000FF, kBlack = 0x000000,
                        kGreen = 0x008000, kRed = 0xFF0000, kNavy = 0x000080, kCream = 0xFFFBF0,
                        kMoneyGreen = 0xC0DCC0;

struct Geometry {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Geometry&) const = default;
};

class Control {
public:
    explicit Control(std::string name) : name_(std::move(name)) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    const Geometry& geometry() const { return geometry_; }
    void setGeometry(const Geometry& g);
    std::int32_t tag() const { return tag_; }
    void setTag(std::int32_t tag) { tag_ = tag; }

    // A view's hook; called after each change of a shown property while the view holds it.
    Subscription addObserver(Event observer) { return observers_.add(std::move(observer)); }
    // The keyboard focus's hook while the control holds it; called when the control is disabled,
    // before the views hear of it.
    void setDisabledHook(Event hook) { disabledHook_ = std::move(hook); }

protected:
    void changed() const { observers_.notify(); }

private:
    std::string name_;
    bool enabled_ = true;
    bool visible_ = true;
    Geometry geometry_;
    std::int32_t tag_ = 0;
    Observers observers_;
    Event disabledHook_;
};

// Labels, group boxes, panels, the window's caption: a caption and two colours.
class Label : public Control {
public:
    Label(std::string name, std::string caption = {}, Colour font = kBlack, Colour background = kWhite)
        : Control(std::move(name)), caption_(std::move(caption)), font_(font), background_(background) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    Colour colour() const { return font_; }  // the text's colour
    void setColour(Colour c);
    Colour background() const { return background_; }
    void setBackground(Colour c);

private:
    std::string caption_;
    Colour font_, background_;
};

class Button : public Control {
public:
    Button(std::string name, std::string caption) : Control(std::move(name)), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    Event onClick;
    // The user's click: nothing while disabled.
    void click();

private:
    std::string caption_;
};

class CheckBox : public Control {
public:
    CheckBox(std::string name, std::string caption) : Control(std::move(name)), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    bool checked() const { return checked_; }
    // From code: raises no click.
    void setChecked(bool on);
    Event onClick;  // sees the new state
    // The user's click: toggles, then raises onClick; nothing while disabled.
    void click();

private:
    std::string caption_;
    bool checked_ = false;
};

// What a value editor takes from the keyboard: digits, the signs and the decimal separator.
bool editorAccepts(char c, char separator);

// The text an editor with the range from `minValue` to `maxValue` holds once it has left: text
// that reads as a number within the range stays as typed; anything else is clamped into the range
// and written with two decimals, which may lie just past a bound with more decimals ("1.11" for a
// maximum of 1.107). The texts an editor can hold at rest are those this keeps as they are.
std::string leftText(const std::string& text, double minValue, double maxValue, const NumberFormat& format);

// The floating-point spin editor: the value is its text.
class ValueEditor : public Control {
public:
    ValueEditor(std::string name, const NumberFormat& format, double minValue, double maxValue, double increment)
        : Control(std::move(name)), format_(format), min_(minValue), max_(maxValue), increment_(increment) {}

    const std::string& text() const { return text_; }
    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    double increment() const { return increment_; }
    // Bounds that would cross the other one are ignored; neither moves the value.
    void setMinValue(double v);
    void setMaxValue(double v);

    // The text parsed; text that does not parse reads as the minimum.
    double value() const;
    // Clamps into the range and writes two decimals ("0.00" for zero of either sign); raises
    // onChange when the text changes.
    void setValue(double v);
    Event onChange;

    // Whether a typed character is taken into the text: digits, '+', '-', the separator.
    // (Control keys such as backspace edit the text; the widget handles them.) A key that types
    // a refused character changes nothing, not even a selection it is typed over.
    bool accepts(char c) const;
    // The decimal separator the text is written and read with.
    char separator() const { return format_.decimalSeparator(); }
    // The character that a key typing `c` puts into the text: the other decimal separator of the
    // two, point and comma, types the separator (so does the keypad's decimal key, whatever
    // character the keyboard's layout gives it); every other character is itself.
    char typedAs(char c) const;
    // The user's edits; nothing while disabled.
    // Replaces the whole text, each character as it types (typedAs), refused characters dropped.
    void type(std::string_view text);
    void stepUp();
    void stepDown();
    // Focus lost: a value outside the range, or text that does not parse, is clamped; then
    // onSettled (with replacement() telling what the leave replaced, if anything), then onLeave.
    void leave();
    Event onSettled;
    Event onLeave;
    // What the last leave replaced: the text as typed and the text the editor holds instead.
    struct Replacement {
        std::string typed, used;
    };
    const std::optional<Replacement>& replacement() const { return replacement_; }
    // The text came from the keyboard and the editor has not left since; any write of the value
    // (the program's, the step buttons') ends it.
    bool holdsTypedText() const { return typed_; }

private:
    void setText(std::string text);

    const NumberFormat& format_;
    double min_, max_, increment_;
    std::string text_;
    bool typed_ = false;
    std::optional<Replacement> replacement_;
};

class Slider : public Control {
public:
    Slider(std::string name, int minValue, int maxValue);
    int position() const { return position_; }
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    // Clamps into the range; raises onChange only when the position changes.
    void setPosition(std::int64_t position);
    // A new minimum is taken only below the maximum, a new maximum only above the minimum.
    void setMinValue(int v);
    void setMaxValue(int v);
    Event onChange;
    // The user's move; nothing while disabled.
    void slide(std::int64_t position);
    // Puts back the position a saved window held, as it was, past a range that has narrowed since
    // included; raises no onChange, so the editor beside it keeps its text.
    void restorePosition(int position);

private:
    int min_, max_;
    int position_ = 0;
};

class ListBox : public Control {
public:
    using Control::Control;
    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(std::vector<std::string> lines);
    void clear();

private:
    std::vector<std::string> lines_;
};

// A label of the left-hand menu.
class MenuLabel : public Label {
public:
    using Label::Label;
    bool hoverHighlight() const { return hoverHighlight_; }
    void setHoverHighlight(bool on);
    // The mouse over the label (bold, italic, underlined, blue) or off it (bold alone).
    bool hovered() const { return hovered_; }
    void setHovered(bool on);
    Event onClick;
    void click();

private:
    bool hoverHighlight_ = false;
    bool hovered_ = false;
};

// The page control: pages by index, tabs that can be hidden.
class PageControl : public Control {
public:
    PageControl(std::string name, std::vector<std::string> pages) : Control(std::move(name)), pages_(std::move(pages)) {}
    const std::vector<std::string>& pages() const { return pages_; }
    int activeIndex() const { return active_; }  // -1: no page
    const std::string& activePage() const;
    void setActiveIndex(int index);  // outside 0 to count-1 shows no page
    bool tabsVisible() const { return tabsVisible_; }
    void setTabsVisible(bool on);

private:
    std::vector<std::string> pages_;
    int active_ = 0;
    bool tabsVisible_ = true;
};

}  // namespace vorn
