/*
 * Turns a window's controls and simulation state into lines of text. printProperty answers one
 * name and property: it settles the names state and pnlGrafico itself and looks up others as
 * controls, trying the list properties before the single-valued ones. printWindow runs the same
 * helpers over every control with fixed tables of property names and leaves out what a control
 * lacks. Values that a view may show differently go through ShownValues; the rest is read from the
 * form. An empty optional means that the property does not exist, which printProperty turns into a
 * ScriptError.
 */
#include "printer.h"

#include <cstdio>
#include <functional>

#include "actions.h"

namespace vorn::scenario {

namespace {

std::string quoted(const std::string& text) { return '"' + text + '"'; }
std::string boolean(bool b) { return b ? "true" : "false"; }

// Seventeen significant digits keep any two different finite doubles apart in print; the price is
// that 0.1 prints as 0.10000000000000001.
std::string number(double d) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

// The L in the format requires a long double argument, so Extended has to be that type.
std::string extended(Extended x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", x);
    return buffer;
}

// The buffer holds exactly the #, six digits and the closing null, so a colour has to stay within
// 0xFFFFFF. Leading zeros are kept: 0xFF80 prints as #00FF80.
std::string colour(Colour c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(c));
    return buffer;
}

// The separator goes before every part but the first, so empty parts keep their place: a, an empty
// text and b joined with | give a||b. No parts give an empty text.
std::string joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(between) : std::string()) + parts[i];
    return out;
}

// The value of a property of one kind of control, or nothing when the kind lacks it.
template <typename T>
using Getter = std::function<std::string(const T&)>;

// Looks a property up for one kind of control. The cast fails for a control of another kind, which
// sends the caller on to its next table, so one name can serve several kinds, as min and max do
// for editors and sliders. The getters may capture the caller's locals by reference because the
// table lives only for the call.
template <typename T>
std::optional<std::string> propertyOf(const Control& c, std::string_view property,
                                      std::initializer_list<std::pair<std::string_view, Getter<T>>> table) {
    const T* t = dynamic_cast<const T*>(&c);
    if (!t) return std::nullopt;
    for (const auto& [name, get] : table)
        if (name == property) return get(*t);
    return std::nullopt;
}

// The chart's tag is the code of the curve it shows, as the window's design keeps it.
std::int32_t tagOf(const Control& c) {
    const auto* chart = dynamic_cast<const Chart*>(&c);
    return chart ? chart->shownCode() : c.tag();
}

// A property that holds one value.
std::optional<std::string> singleValue(const Control& c, std::string_view p, const ShownValues& shown) {
    // The tables are tried in turn and the first hit wins. The properties of Control itself come
    // first, so they answer for every control and would hide a later entry of the same name.
    if (auto v = propertyOf<Control>(c, p,
                                     {{"enabled", [&](const Control& x) { return boolean(shown.enabled(x)); }},
                                      {"visible", [](const Control& x) { return boolean(x.visible()); }},
                                      {"tag", [](const Control& x) { return std::to_string(tagOf(x)); }},
                                      {"left", [](const Control& x) { return std::to_string(x.geometry().left); }},
                                      {"top", [](const Control& x) { return std::to_string(x.geometry().top); }},
                                      {"width", [](const Control& x) { return std::to_string(x.geometry().width); }},
                                      {"height", [](const Control& x) { return std::to_string(x.geometry().height); }}}))
        return v;
    if (auto v = propertyOf<MenuLabel>(c, p,
                                       {{"highlight", [](const MenuLabel& x) { return boolean(x.hoverHighlight()); }},
                                        {"hovered", [](const MenuLabel& x) { return boolean(x.hovered()); }}}))
        return v;
    if (auto v = propertyOf<Label>(c, p,
                                   {{"caption", [&](const Label& x) { return quoted(shown.caption(x)); }},
                                    {"color", [](const Label& x) { return colour(x.colour()); }},
                                    {"background", [](const Label& x) { return colour(x.background()); }}}))
        return v;
    if (auto v = propertyOf<Button>(c, p, {{"caption", [&](const Button& x) { return quoted(shown.caption(x)); }}}))
        return v;
    if (auto v = propertyOf<CheckBox>(c, p,
                                      {{"caption", [&](const CheckBox& x) { return quoted(shown.caption(x)); }},
                                       {"checked", [&](const CheckBox& x) { return boolean(shown.checked(x)); }}}))
        return v;
    if (auto v = propertyOf<ValueEditor>(c, p,
                                         {{"text", [&](const ValueEditor& x) { return quoted(shown.text(x)); }},
                                          {"min", [](const ValueEditor& x) { return number(x.minValue()); }},
                                          {"max", [](const ValueEditor& x) { return number(x.maxValue()); }}}))
        return v;
    if (auto v = propertyOf<Slider>(c, p,
                                    {{"position", [&](const Slider& x) { return std::to_string(shown.position(x)); }},
                                     {"min", [](const Slider& x) { return std::to_string(x.minValue()); }},
                                     {"max", [](const Slider& x) { return std::to_string(x.maxValue()); }}}))
        return v;
    if (auto v = propertyOf<PageControl>(c, p,
                                         {{"page", [](const PageControl& x) { return x.activePage(); }},
                                          {"tabs", [](const PageControl& x) { return boolean(x.tabsVisible()); }}}))
        return v;
    // The titles become one quoted text, so A and B print as "A|B". Here points is only a count;
    // the coordinates come from the curve property in listValue.
    if (auto v = propertyOf<Chart>(c, p,
                                   {{"title", [&](const Chart& x) { return quoted(joined(shown.titles(x), "|")); }},
                                    {"points", [&](const Chart& x) { return std::to_string(shown.points(x)); }},
                                    {"marked", [](const Chart& x) { return boolean(x.marker().has_value()); }}}))
        return v;
    if (auto v = propertyOf<StringGrid>(c, p,
                                        {{"rows", [](const StringGrid& x) { return std::to_string(x.rowCount()); }},
                                         {"fixed", [](const StringGrid& x) { return std::to_string(x.fixedRows()); }},
                                         {"selected", [](const StringGrid& x) { return std::to_string(x.selectedRow()); }}}))
        return v;
    return propertyOf<Timer>(c, p, {{"interval", [](const Timer& x) { return std::to_string(x.interval()); }}});
}

// A property that holds a list: one line per item, each with its own index.
std::optional<std::vector<std::string>> listValue(const Control& c, std::string_view name, std::string_view p,
                                                  const ShownValues& shown) {
    std::vector<std::string> lines;
    const std::string prefix(name);
    if (const auto* list = dynamic_cast<const ListBox*>(&c); list && p == "lines") {
        const auto items = shown.lines(*list);
        for (std::size_t i = 0; i < items.size(); ++i)
            lines.push_back(prefix + ".lines[" + std::to_string(i) + "] = " + quoted(items[i]));
        // An empty list box still gives one line, without an index, so the output shows that the
        // property was read.
        if (lines.empty()) lines.push_back(prefix + ".lines = ");
        return lines;
    }
    if (const auto* chart = dynamic_cast<const Chart*>(&c); chart && p == "curve") {
        const auto& points = chart->series().points;
        for (std::size_t i = 0; i < points.size(); ++i)
            lines.push_back(prefix + ".curve[" + std::to_string(i) + "] = " + number(points[i].x) + " " +
                            number(points[i].y));
        if (lines.empty()) lines.push_back(prefix + ".curve = ");
        return lines;
    }
    if (const auto* grid = dynamic_cast<const StringGrid*>(&c); grid && p == "cells") {
        const auto rows = shown.cells(*grid);
        for (std::size_t r = 0; r < rows.size(); ++r)
            lines.push_back(prefix + ".row[" + std::to_string(r) + "] = " +
                            joined(std::vector<std::string>(rows[r].begin(), rows[r].end()), "|"));
        // A grid without rows returns an empty list and prints no line, yet it still counts as
        // having the property.
        return lines;
    }
    // Nothing, unlike an empty list, tells the caller to go on to singleValue.
    return std::nullopt;
}

// The names that printWindow tries on each control, in the order of its lines. They repeat the
// names in singleValue's tables: one added there but not here can be printed by itself, yet stays
// out of the print of the whole window.
constexpr std::string_view kSingleProperties[] = {
    "enabled", "visible", "tag",  "left",     "top",      "width", "height", "highlight", "hovered", "caption",
    "color",   "background", "checked", "text", "min", "max", "position", "page", "tabs", "title",
    "points",  "marked", "rows", "fixed", "selected", "interval"};
constexpr std::string_view kListProperties[] = {"lines", "curve", "cells"};
// Each name needs an entry in stateValue, because printWindow dereferences the result without a
// check.
constexpr std::string_view kStateFields[] = {"Qe", "Qs", "Qr", "VORNi", "VORNt", "busy", "error", "reason", "staleSet", "replaced"};

std::optional<std::string> stateValue(const SimulationState& s, std::string_view p) {
    // The getters refer to the state and run only on a matching name, so just the field asked for
    // is formatted.
    const std::pair<std::string_view, std::function<std::string()>> table[] = {
        {"Qe", [&] { return extended(s.Qe); }},          {"Qs", [&] { return extended(s.Qs); }},
        {"Qr", [&] { return extended(s.Qr); }},          {"VORNi", [&] { return extended(s.VORNi); }},
        {"VORNt", [&] { return extended(s.VORNt); }},    {"busy", [&] { return boolean(s.busy); }},
        {"error", [&] { return quoted(s.error); }},         {"reason", [&] { return quoted(s.reason); }},
        {"staleSet", [&] { return quoted(s.staleSet); }},   {"replaced", [&] { return quoted(s.replaced); }},
    };
    for (const auto& [name, get] : table)
        if (name == p) return get();
    return std::nullopt;
}

}  // namespace

// Copies the grid's rows from 0 to rowCount() - 1; a derived view overrides this to give the rows
// its widget shows.
std::vector<StringGrid::Row> ShownValues::cells(const StringGrid& grid) const {
    std::vector<StringGrid::Row> rows;
    for (int r = 0; r < grid.rowCount(); ++r) rows.push_back(grid.row(r));
    return rows;
}

std::vector<std::string> printProperty(const MainForm& window, std::string_view name, std::string_view property,
                                       const ShownValues& shown) {
    // Serves the single-valued cases only; listValue builds whole lines with their own indexes,
    // and those are returned as they are.
    const std::string line = std::string(name) + "." + std::string(property) + " = ";
    std::optional<std::string> value;
    if (name == "state" && property == "focus") {  // the control that holds the focus, or nothing
        // No holder gives an empty text rather than no value, so state.focus prints nothing after
        // the equals sign instead of raising an error.
        const Control* holder = window.form.focus().holder();
        value = holder ? holder->name() : std::string();
    } else if (name == "state") {
        value = stateValue(window.form.state(), property);
    } else if (name == "pnlGrafico") {  // the chart panel: only the page that holds it
        if (property == "page") value = window.form.pnlGraficoPage();
    } else {
        const Control& c = controlAs<Control>(window.form, name, "control");
        if (auto lines = listValue(c, name, property, shown)) return *lines;
        value = singleValue(c, property, shown);
    }
    if (!value) throw ScriptError("'" + std::string(name) + "' has no property '" + std::string(property) + "'");
    return {line + *value};
}

std::vector<std::string> printWindow(const MainForm& window) {
    const ShownValues shown;
    std::vector<std::string> lines;
    for (const auto& [name, control] : window.form.controls()) {
        // For each control the single values come first, then the lists, each in the order of its
        // table. This fixed order is what lets the prints of two windows be compared line by line.
        for (const auto property : kSingleProperties)
            if (auto value = singleValue(*control, property, shown)) lines.push_back(name + "." + std::string(property) + " = " + *value);
        for (const auto property : kListProperties)
            if (auto list = listValue(*control, name, property, shown)) lines.insert(lines.end(), list->begin(), list->end());
    }
    for (const auto field : kStateFields) lines.push_back("state." + std::string(field) + " = " + *stateValue(window.form.state(), field));
    lines.push_back("pnlGrafico.page = " + window.form.pnlGraficoPage());
    return lines;
}

}  // namespace vorn::scenario
