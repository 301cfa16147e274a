// The curve chart `tc` and its label `lblGrafico` as the window holds them: title lines,
// the current curve (the first series), visibility, and the point last marked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls.h"
#include "curves.h"

namespace vorn {

class Chart : public Control, public CurveView {
public:
    Chart(const CurveState& curves, Label& label, const NumberFormat& format);

    // The code of the curve shown, the curve state's; the window's design keeps it as the
    // chart's tag, which is why the scenario runner prints it as `tc.tag`.
    GroupCode shownCode() const { return curves_.shownCode(); }
    const std::vector<std::string>& titles() const { return titles_; }
    // The first series: the current resampled curve.
    const ResampledCurve& series() const { return curves_.current(); }
    double axisMaximum() const { return axisMaximum_; }  // 1.1 once a curve was shown; 0 = automatic

    struct Marker {
        std::size_t index;  // into series().points
        Extended value;     // as requested
        Extended z;         // before the clamp
    };
    // The point marked by the last repaint, drawn once over it; cleared by the next repaint.
    const std::optional<Marker>& marker() const { return marker_; }

    // CurveView
    void resetView() override;
    void showCurve(const std::string& title) override;
    void revealView() override;
    void markPoint(std::size_t index, Extended value, Extended z) override;

    // Hides chart and label (a page switch).
    void hide();

private:
    void repaint();

    const CurveState& curves_;
    Label& label_;
    const NumberFormat& format_;
    std::vector<std::string> titles_{"Teste de Gráfico"};
    double axisMaximum_ = 0;
    std::optional<Marker> marker_;
};

}  // namespace vorn
