// A label with the looks that the layout asks for: a single border or a raised or lowered edge,
// and "raised" text (a light copy one pixel down and right, under the text).
#pragma once

#include <QLabel>

namespace vorn::ui {

enum class Border { None, Single, Raised, Lowered };

class StyledLabel : public QLabel {
    Q_OBJECT
public:
    explicit StyledLabel(QWidget* parent = nullptr);

    void setBorder(Border border);
    Border border() const { return border_; }
    void setRaisedText(bool on);
    void setTextColour(const QColor& colour);
    QColor textColour() const { return text_; }
    void setBackground(const QColor& colour);  // invalid: transparent
    QColor background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Border border_ = Border::None;
    bool raisedText_ = false;
    QColor text_ = Qt::black;
    QColor background_;
};

}  // namespace vorn::ui
