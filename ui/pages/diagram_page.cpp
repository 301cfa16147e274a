// The diagram page: the picture of the water circuit, 874 × 385 pixels, centred on the page.
// It is an SVG drawing, so that it stays sharp at any screen scale.
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include "accessibility.h"
#include "pages.h"

namespace vorn::ui {

namespace {

// The picture's place: a stop of the tab order, so that a screen reader reads its text
// alternative, framed while it holds the focus.
class DiagramPicture : public QWidget {
public:
    explicit DiagramPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Image1"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        markAsPicture(*this, QStringLiteral("Diagrama do circuito de água"),
                      QStringLiteral("Um rio corre do alto à esquerda para baixo à direita (Vf, Qf). A captação (Ve, Qe) "
                                     "passa por uma unidade de tratamento IETA e entra na instalação VORN (Ve1, Qe1), "
                                     "cujos VN1 e QN1 são definidos pela 1ª unidade. O efluente (Vs1, Qs1) passa por "
                                     "uma segunda unidade IETA (Ve2, Qe2 na entrada, Vs2, Qs2 na saída) e volta ao rio "
                                     "(Vsfinal, Qsfinal). Uma linha de reuso leva VR (% de Vs1) da segunda unidade à "
                                     "captação da instalação. Sob o conjunto, uma chave da captação ao lançamento marca "
                                     "o VORN."));
        makeReadingStop(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 2, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

class DiagramView : public QWidget {
public:
    explicit DiagramView(QWidget* parent)
        : QWidget(parent), picture_(QStringLiteral(":/vorn/diagram.svg"), this) {
        setObjectName(QStringLiteral("tabDiagrama"));
        paintBackground(*this, vorn::kWhite);
        image_ = new DiagramPicture(this);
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
