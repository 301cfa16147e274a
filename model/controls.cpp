/*
 * Changes the controls' state through setters that compare first, then store, then notify, so a
 * write of the value already held wakes no view. The editor and the slider raise onChange after
 * the views are told, on the caller's stack, so a handler sees the new state. Typing, stepping and
 * sliding check that the control is usable and then go through the same private or public setters
 * as the program. An editor stores only its text: value() parses it at each call, and the range is
 * imposed by setValue and leave, not while the user types.
 */
#include "controls.h"

#include <algorithm>


namespace vorn {

void Control::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on && disabledHook_) {
        // Called through a copy: replacing disabledHook_ from inside the hook would otherwise
        // destroy the function while it runs.
        const Event hook = disabledHook_;  // the hook removes itself
        hook();
    }
    changed();
}

void Control::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    changed();
}

void Control::setReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    changed();
}

void Control::setGeometry(const Geometry& g) {
    if (geometry_ == g) return;
    geometry_ = g;
    changed();
}

void Label::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    changed();
}

void Label::setColour(Colour c) {
    if (font_ == c) return;
    font_ = c;
    changed();
}

void Label::setBackground(Colour c) {
    if (background_ == c) return;
    background_ = c;
    changed();
}

void Button::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    changed();
}

void Button::click() {
    if (enabled() && onClick) onClick();
}

void CheckBox::setChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    changed();
}

void CheckBox::click() {
    if (!enabled()) return;
    setChecked(!checked_);
    if (onClick) onClick();
}

void ValueEditor::setMinValue(double v) {
    // Equal bounds are allowed here, giving a range of one value. The text is left alone, so it
    // may lie outside the new range until the next setValue or leave.
    if (v > max_ || v == min_) return;
    min_ = v;
    changed();
}

void ValueEditor::setMaxValue(double v) {
    if (v < min_ || v == max_) return;
    max_ = v;
    changed();
}

namespace {

// Two decimals of the value clamped into the range; "0.00" for zero of either sign.
std::string clampedText(double v, double minValue, double maxValue, const NumberFormat& format) {
    const double clamped = std::clamp(v, minValue, maxValue);
    // -0.0 == 0 holds, so negative zero is replaced by plain zero before formatting.
    return format.format2(clamped == 0 ? 0.0 : clamped);
}

}  // namespace

std::string leftText(const std::string& text, double minValue, double maxValue, const NumberFormat& format) {
    const auto typed = format.parseDouble(text);
    if (typed && *typed >= minValue && *typed <= maxValue) return text;
    // With a range of 2 to 12, "7" stays "7", "15" becomes 12 with two decimals, and empty text
    // takes the minimum.
    return clampedText(typed.value_or(minValue), minValue, maxValue, format);
}

// Not clamped: "99" typed into a range of 2 to 12 reads as 99 until the editor leaves.
double ValueEditor::value() const { return format_.parseDouble(text_).value_or(min_); }

void ValueEditor::setValue(double v) {
    typed_ = false;
    setText(clampedText(v, min_, max_, format_));
}

void ValueEditor::setText(std::string text) {
    // Stops the echo when two controls write each other from their onChange handlers.
    if (text == text_) return;
    text_ = std::move(text);
    changed();
    if (onChange) onChange();
}

bool editorAccepts(char c, char separator) {
    // Judges one character at a time, so "+-" passes; whether the whole text is a number is
    // decided when it is parsed.
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == separator;
}

bool ValueEditor::accepts(char c) const { return editorAccepts(c, format_.decimalSeparator()); }

char ValueEditor::typedAs(char c) const {
    const char separator = format_.decimalSeparator();
    const char other = separator == ',' ? '.' : ',';
    return c == other ? separator : c;
}

// With a comma as separator, "1.5a" becomes "1,5". Text with no accepted character empties the
// editor, which then reads as its minimum.
void ValueEditor::type(std::string_view text) {
    if (!editable()) return;
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (const char typed = typedAs(c); accepts(typed)) kept += typed;
    if (kept == text_) return;
    typed_ = true;  // before the change event, whose recalculation asks
    setText(std::move(kept));
}

void ValueEditor::stepUp() {
    // At the maximum the clamped text comes out the same, so no onChange follows.
    if (editable()) setValue(value() + increment_);
}

void ValueEditor::stepDown() {
    if (editable()) setValue(value() - increment_);
}

void ValueEditor::leave() {
    if (!enabled()) return;
    typed_ = false;
    std::string left = leftText(text_, min_, max_, format_);
    replacement_.reset();
    // Recorded before setText overwrites the typed text. For a maximum of 1.107, "1.11" is clamped
    // and written as "1.11" again, so it counts as no replacement.
    if (left != text_) replacement_ = Replacement{text_, left};
    setText(std::move(left));
    if (onSettled) onSettled();
    if (onLeave) onLeave();
}

Slider::Slider(std::string name, int minValue, int maxValue)
    : Control(std::move(name)), min_(minValue), max_(maxValue), position_(std::clamp(0, minValue, maxValue)) {}

void Slider::setPosition(std::int64_t position) {
    // Clamped in 64 bits before narrowing, so a huge position lands on a bound instead of
    // wrapping.
    const int clamped = static_cast<int>(std::clamp<std::int64_t>(position, min_, max_));
    if (clamped == position_) return;
    position_ = clamped;
    changed();
    if (onChange) onChange();
}

void Slider::setMinValue(int v) {
    // Unlike the editor's, equal bounds are refused. The position does not follow the new bound;
    // the next setPosition clamps it.
    if (v >= max_ || v == min_) return;
    min_ = v;
    changed();
}

void Slider::setMaxValue(int v) {
    if (v <= min_ || v == max_) return;
    max_ = v;
    changed();
}

void Slider::slide(std::int64_t position) {
    if (editable()) setPosition(position);
}

void Slider::restorePosition(int position) {
    if (position == position_) return;
    position_ = position;
    changed();
}

void ListBox::setLines(std::vector<std::string> lines) {
    if (lines == lines_) return;
    lines_ = std::move(lines);
    changed();
}

void ListBox::clear() { setLines({}); }

void MenuLabel::setHoverHighlight(bool on) {
    if (hoverHighlight_ == on) return;
    hoverHighlight_ = on;
    changed();
}

void MenuLabel::setHovered(bool on) {
    if (hovered_ == on) return;
    hovered_ = on;
    changed();
}

void MenuLabel::click() {
    if (enabled() && onClick) onClick();
}

const std::string& PageControl::activePage() const {
    // Static, so the returned reference stays valid when no page is active or the control has no
    // pages.
    static const std::string none;
    return active_ >= 0 && active_ < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(active_)] : none;
}

void PageControl::setActiveIndex(int index) {
    // Made -1 before the comparison, so two different invalid indices in a row notify once.
    if (index < 0 || index >= static_cast<int>(pages_.size())) index = -1;
    if (index == active_) return;
    active_ = index;
    changed();
}

void PageControl::setTabsVisible(bool on) {
    if (tabsVisible_ == on) return;
    tabsVisible_ = on;
    changed();
}

}  // namespace vorn
