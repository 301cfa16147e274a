#include "slider_widget.h"

#include <QSignalBlocker>

#include "binders.h"

namespace vorn::ui {

SliderWidget::SliderWidget(vorn::Slider& slider, ActionRunner& actions, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), slider_(slider), actions_(actions) {
    setObjectName(QString::fromStdString(slider.name()));
    setFocusPolicy(Qt::StrongFocus);
    // Only the user moves the thumb with signals on; the form's writes are made with them blocked.
    connect(this, &QSlider::valueChanged, this, [this](int position) { slideTo(position); });
    // The thumb let go where it is shown, at the bound, while the form holds a position beyond
    // the bound (a bound moved under it): the user has put the slider there, which the value,
    // unchanged, does not tell.
    connect(this, &QSlider::sliderReleased, this, [this] {
        if (value() != slider_.position()) slideTo(value());
    });
    subscription_ = slider_.addObserver([this] { showForm(); });
    showForm();
}

void SliderWidget::slideTo(int position) {
    actions_.input([&](vorn::UserInput& input) { return input.slide(slider_, position); });
    showForm();
}

void SliderWidget::showForm() {
    const QSignalBlocker block(this);
    if (minimum() != slider_.minValue() || maximum() != slider_.maxValue())
        setRange(slider_.minValue(), slider_.maxValue());
    setValue(slider_.position());  // QSlider clamps into its range
    showState(slider_, *this);
}

}  // namespace vorn::ui
