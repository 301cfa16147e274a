// What the Qt window's widgets show of the form's controls, read from the widgets themselves:
// texts, captions, check states, enabled states, slider positions, list lines, grid cells, and
// the chart's title and point count as its last picture has them.
#pragma once

#include <QObject>
#include <stdexcept>

#include "printer.h"

namespace vorn::ui {

class TfrmPrincipal;

class WidgetView : public vorn::scenario::ShownValues {
public:
    explicit WidgetView(TfrmPrincipal& window) : window_(window) {}

    std::string caption(const vorn::Label& label) const override;
    std::string caption(const vorn::Button& button) const override;
    std::string caption(const vorn::CheckBox& box) const override;
    bool checked(const vorn::CheckBox& box) const override;
    bool enabled(const vorn::Control& control) const override;
    std::string text(const vorn::ValueEditor& editor) const override;
    int position(const vorn::Slider& slider) const override;
    std::vector<std::string> lines(const vorn::ListBox& list) const override;
    std::vector<vorn::StringGrid::Row> cells(const vorn::StringGrid& grid) const override;
    std::vector<std::string> titles(const vorn::Chart& chart) const override;
    std::size_t points(const vorn::Chart& chart) const override;

    // The widget (or, for a timer, the object) bound to a control: the window itself for the
    // window's caption. A control that no widget shows is a fault of the window.
    template <typename T>
    T& widgetOf(const vorn::Control& control) const {
        if (T* widget = qobject_cast<T*>(boundTo(control))) return *widget;
        throw std::logic_error("the widget of '" + control.name() + "' is no " + T::staticMetaObject.className());
    }

private:
    QObject* boundTo(const vorn::Control& control) const;

    TfrmPrincipal& window_;
};

}  // namespace vorn::ui
