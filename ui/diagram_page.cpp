// The diagram page: the picture of the water circuit, 874 × 385 pixels, centred on the page.
// It is an SVG drawing, so that it stays sharp at any screen scale.
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include "pages.h"

namespace vorn::ui {

namespace {

class DiagramView : public QWidget {
public:
    explicit DiagramView(QWidget* parent)
        : QWidget(parent), picture_(QStringLiteral(":/vorn/diagram.svg"), this) {
        setObjectName(QStringLiteral("tabDiagrama"));
        paintBackground(*this, vorn::kWhite);
        auto* image = new QWidget(this);  // Image1: the picture's place, for the accessibility tree
        image->setObjectName(QStringLiteral("Image1"));
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setAccessibleName(QStringLiteral("Diagrama do circuito de água"));
        image_ = image;
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const QSize size = picture_.defaultSize();
        image_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setClipRect(image_->geometry());  // nothing of the drawing strays onto the page
        picture_.render(&painter, QRectF(image_->geometry()));
    }

private:
    QSvgRenderer picture_;
    QWidget* image_ = nullptr;
};

}  // namespace

QWidget* buildDiagramPage(QWidget* parent) { return new DiagramView(parent); }

}  // namespace vorn::ui
