// The properties that a scenario prints, one "NAME.PROPERTY = VALUE" line each (several for
// lists, the chart's curve and the periods grid's cells).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main_form.h"

namespace vorn::scenario {

// What a window shows of its controls, read where the printer finds it. This one reads the
// headless window's controls; a view of the Qt window reads its widgets instead. Everything
// else that a scenario prints (state, tags, bounds, visibility, colours, geometry) is the form's.
class ShownValues {
public:
    virtual ~ShownValues() = default;
    virtual std::string caption(const Label& label) const { return label.caption(); }
    virtual std::string caption(const Button& button) const { return button.caption(); }
    virtual std::string caption(const CheckBox& box) const { return box.caption(); }
    virtual bool checked(const CheckBox& box) const { return box.checked(); }
    virtual bool enabled(const Control& control) const { return control.enabled(); }
    virtual std::string text(const ValueEditor& editor) const { return editor.text(); }
    virtual int position(const Slider& slider) const { return slider.position(); }
    virtual std::vector<std::string> lines(const ListBox& list) const { return list.lines(); }
    virtual std::vector<StringGrid::Row> cells(const StringGrid& grid) const;
    virtual std::vector<std::string> titles(const Chart& chart) const { return chart.titles(); }
    virtual std::size_t points(const Chart& chart) const { return chart.series().points.size(); }
};

// Texts between double quotes exactly as held; doubles "%.17g", extended "%.21Lg", always with a
// point; booleans true/false; colours #RRGGBB. A ScriptError for an unknown name or property.
std::vector<std::string> printProperty(const MainForm& window, std::string_view name, std::string_view property,
                                       const ShownValues& shown = ShownValues());

// Every property of every control and of the state, in name order: the window as a whole, for
// comparing two windows.
std::vector<std::string> printWindow(const MainForm& window);

}  // namespace vorn::scenario
