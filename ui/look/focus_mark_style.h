// The window's style: Fusion, with a focus mark that stands out in both views. Fusion marks a
// focused check box with a faint dotted frame and a focused button with a light-blue edge (1.6 to
// 1.8:1 against the unfocused look); here both get a solid near-black frame two pixels wide,
// 17:1 on white and 10:1 on the buttons' grey.
#pragma once

#include <QProxyStyle>

namespace vorn::ui {

class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit FocusMarkStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace vorn::ui
