// The chart's model: what the curve lookup has it show, and the click on the chart.
#include "chart.h"

#include "form.h"
#include "text.h"

namespace vorn {

namespace {
constexpr double kZAxisMaximum = 1.1;  // a little above the largest Z
}

Chart::Chart(const CurveState& curves, Label& label, const NumberFormat& format)
    : Control("tc"), curves_(curves), label_(label), format_(format) {}

void Chart::resetView() {
    titles_.clear();
    changed();
}

void Chart::showCurve(const std::string& title) {
    titles_ = {title};
    axisMaximum_ = kZAxisMaximum;
    changed();
}

void Chart::revealView() {
    setVisible(true);
    label_.setVisible(true);
    repaint();
}

void Chart::markPoint(std::size_t index, Extended value, Extended z) {
    repaint();
    marker_ = Marker{index, value, z};
    label_.setCaption(" X: " + format_.format2(value) + " Z: " + format_.format3(z));
    changed();
}

void Chart::hide() {
    setVisible(false);
    label_.setVisible(false);
}

void Chart::repaint() {
    marker_.reset();  // drawn once over a painting, never stored
    changed();
}

void Form::tcMouseDown(double xValue) {
    // The clicked value cut to hundredths toward zero: 7.2149 gives 7.21, -3.456 gives -3.45.
    const Extended v = truncate(static_cast<Extended>(xValue) * 100) / 100;
    const GroupCode code = curves_.shownCode();
    curves_.PlotaGraficoY(code, v);
    // A slot that follows a live source takes no value from the user's click.
    if (findSlot(code) && !slot(code).editor.readOnly()) slot(code).editor.setValue(static_cast<double>(v));
}

}  // namespace vorn
