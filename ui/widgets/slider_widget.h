// The slider of a slot, flow or setting. It shows the form slider's range and position (at the
// nearer bound while the form holds a position outside the range, which a change of a bound can
// leave behind) and sends only the user's moves to the form.
#pragma once

#include <QSlider>

#include "action_runner.h"
#include "controls.h"

namespace vorn::ui {

class SliderWidget : public QSlider {
    Q_OBJECT
public:
    SliderWidget(vorn::Slider& slider, ActionRunner& actions, QWidget* parent = nullptr);

private:
    void slideTo(int position);  // the user's move
    void showForm();

    vorn::Slider& slider_;
    ActionRunner& actions_;
    vorn::Subscription subscription_;
};

}  // namespace vorn::ui
