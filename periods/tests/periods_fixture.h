// A whole headless window with helpers that put a period's values where the append reads them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "form_test_access.h"
#include "main_form.h"
#include "worked_example.h"

namespace vorn {

// Period k of a series: its entry quality 0.5 + k/100 tells it apart.
inline PeriodValues numbered(int k) { return {10, (50 + k) / 100.0L, 8, 0.5L}; }
inline std::string qeText(int k) { return "0." + std::to_string(50 + k) + "0"; }

class PeriodsFixture : public testing::Test {
protected:
    PeriodsFixture() {
        setFlow(Flow::Vf, 1000);
        setFlow(Flow::Vd, 1000);
        setFlow(Flow::Qd, 1);
        setFlow(Flow::Vr, 0.8);
    }

    Form& form() { return window_.form; }
    PeriodsPage& page() { return window_.periods; }
    StringGrid& grid() { return window_.periods.grdPeriodos; }

    void setFlow(Flow f, double v) { form().flow(f).editor.setValue(v); }

    // The flows into their editors, the qualities into the state, as a recalculation leaves them.
    void prepare(const PeriodValues& p) {
        setFlow(Flow::Ve, static_cast<double>(p.Ve));
        setFlow(Flow::Vs, static_cast<double>(p.Vs));
        SimulationState& state = FormTestAccess::state(form());
        state.Qe = p.Qe;
        state.Qs = p.Qs;
        state.Qr = 0.9L;
        state.VORNi = 0.454L;
    }

    void record(const PeriodValues& p) {
        prepare(p);
        page().btnAdicionaIntervaloClick();
    }

    // The locale changes its separator: the flow editors show their values anew with it, the
    // cells keep the texts they were written with.
    void setSeparator(char c) {
        constexpr std::array flows{Flow::Qd, Flow::Vd, Flow::Vf, Flow::Ve, Flow::Vs, Flow::Vr};
        std::array<double, flows.size()> values{};
        for (std::size_t i = 0; i < flows.size(); ++i) values[i] = form().flow(flows[i]).editor.value();
        form().setDecimalSeparator(c);
        for (std::size_t i = 0; i < flows.size(); ++i) setFlow(flows[i], values[i]);
    }

private:
    MainForm window_;
};

}  // namespace vorn
