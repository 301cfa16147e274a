// A push button whose caption wraps onto more lines, with its accelerator letter underlined.
#pragma once

#include <QPushButton>

namespace vorn::ui {

class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorn::ui
