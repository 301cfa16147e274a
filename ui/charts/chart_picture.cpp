/*
 * Turns a chart into the bytes of a PNG or SVG file. chartFile() and periodsChartFile() supply a
 * size, a title and a painting callback; pictureFile() chooses the format from the file name,
 * prepares the paint device and runs the callback once. The callback works in screen pixels for
 * both formats, and the device does the scaling. The file name serves for the format and the error
 * text: the bytes go back to the caller, and failures are thrown as exceptions.
 */
#include "chart_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>

#include "periods_chart_painter.h"
#include "slots.h"

namespace vorn::ui {

namespace {

constexpr int kPngScale = 2;             // the PNG has twice the pixels of the screen
constexpr int kScreenResolution = 96;    // dots per inch of the screen and of the SVG's stated size
constexpr double kMetresPerInch = 0.0254;

// The PNG states the resolution of its pixels, so that it prints at the size it has on screen.
void setPrintedResolution(QImage& image, int dotsPerInch) {
    // The image stores whole dots per metre: 192 dots per inch / 0.0254 = 7559.06, rounded to
    // 7559.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
}

// Every font of the SVG drawing ends in the generic family, so that a viewer lacking it still
// draws a sans-serif face rather than its default serif one.
QByteArray withGenericFontFallback(const QByteArray& svg) {
    // Rewrites font-family="Verdana" as font-family="Verdana, sans-serif". The pattern is static,
    // so it is built once.
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    return QString::fromUtf8(svg).replace(family, QStringLiteral("font-family=\"\\1, sans-serif\"")).toUtf8();
}

QSize laidOutSize(const vorn::Form& form) {
    const vorn::Geometry& g = form.tc().geometry();
    return {g.width, g.height};
}

}  // namespace

// The chart's size is copied here, while the label's height and caption are read from the form at
// each use, so the form must outlive the picture.
ChartPicture::ChartPicture(const vorn::Form& form) : form_(form), painter_(form), chartSize_(laidOutSize(form)) {}

void ChartPicture::paint(QPainter& painter, double columnWidth) const {
    painter.save();
    // The guides start where x = 0 lies, which may be left of the chart: on screen the chart's
    // edge cuts them, here the picture's.
    painter.setClipRect(QRect(QPoint(0, 0), size()), Qt::IntersectClip);
    // The fill covers the label's strip too, and it is needed: a new QImage starts with undefined
    // pixels.
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    // One layout serves both calls, which keeps the marker on the curve.
    const ChartAxes axes = painter_.layout(chartSize_);
    painter_.paintCurve(painter, chartSize_, axes, columnWidth);
    painter_.paintMarker(painter, axes);
    painter.setFont(ChartPainter::labelFont());
    painter.setPen(ChartPainter::labelColour());
    painter.drawText(QRect(0, chartSize_.height(), chartSize_.width(), labelHeight()), Qt::AlignCenter,
                     QString::fromStdString(form_.lblGrafico().caption()));
    painter.restore();
}

ChartFormatError::ChartFormatError()
    : std::runtime_error("O gráfico é exportado como PNG ou SVG: o nome do arquivo deve terminar em .png ou .svg.") {}

QString chartSubject(const vorn::Form& form) {
    const vorn::SlotRow* slot = vorn::findSlot(form.tc().shownCode());
    // An empty subject makes chartFile() leave out the colon and what follows it.
    if (slot == nullptr) return {};
    // simplified() turns line breaks and runs of blanks in a caption into single spaces, as a
    // title needs.
    return QString::fromUtf8(slot->caption).simplified() + QStringLiteral(", ") +
           QString::fromUtf8(vorn::kStreams[static_cast<std::size_t>(slot->stream())].name);
}

QByteArray pngFile(const QImage& image, const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("Não foi possível gravar “" + QFileInfo(fileName).fileName().toStdString() +
                                 "”: a imagem não pôde ser codificada.");
    return bytes;
}

QByteArray pictureFile(QSize size, const PaintPicture& paint, const QString& title, const QString& fileName) {
    // The suffix is what follows the last dot, so "curva.v2.PNG" gives "png"; a name without a dot
    // gives an empty suffix and ends in the exception below.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        // A size of 400 x 300 gives 800 x 600 pixels; with the ratio of 2 set next, the callback
        // still draws in coordinates of 400 x 300.
        QImage image(size * kPngScale, QImage::Format_RGB32);
        image.setDevicePixelRatio(kPngScale);
        setPrintedResolution(image, kScreenResolution * kPngScale);
        QPainter painter(&image);
        // Half a screen pixel is one pixel of the image, so the curve is reduced to the image's
        // own columns.
        paint(painter, 1.0 / kPngScale);
        painter.end();
        return pngFile(image, fileName);
    }
    if (suffix == QLatin1String("svg")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(kScreenResolution);
        svg.setSize(size);
        // The SVG states its size in millimetres, worked out from the resolution (96 pixels are
        // 25.4 mm), while the view box keeps the drawing's units equal to screen pixels.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(title);
        QPainter painter(&svg);
        paint(painter, kVectorColumnWidth);
        // The generator writes its document to the buffer when the painter ends; before that the
        // bytes are incomplete.
        painter.end();
        return withGenericFontFallback(bytes);
    }
    throw ChartFormatError();
}

QString documentTitle(const char* kind, const vorn::Form& form) {
    const QString title = QString::fromUtf8(kind) + QStringLiteral(" VORN");
    const std::string& name = form.edtInstalacao().text();
    // The sample installation's name is left out of the title. The shown form of the name is
    // compared, not the raw text of the field.
    if (vorn::shownInstallation(name) == vorn::kSampleInstallation) return title;
    return title + QStringLiteral(" (") + QString::fromStdString(vorn::shownInstallation(name)) + QStringLiteral(")");
}

QByteArray chartFile(const vorn::Form& form, const QString& fileName) {
    const ChartPicture picture(form);
    const QString subject = chartSubject(form);
    // The result reads, for example, "Gráfico VORN (Estação Norte): PH da Água, Entrada".
    const QString title = documentTitle("Gráfico", form) + (subject.isEmpty() ? QString() : QStringLiteral(": ") + subject);
    return pictureFile(
        picture.size(), [&](QPainter& painter, double columnWidth) { picture.paint(painter, columnWidth); }, title,
        fileName);
}

QByteArray periodsChartFile(const vorn::MainForm& main, const QString& fileName) {
    const auto points = vorn::periodSeries(main.periods.grdPeriodos, main.form.numberFormat());
    // The painter holds just a span over `points`, which must therefore live until pictureFile()
    // has run the callback. The column width is ignored there, since these lines are not reduced.
    const PeriodsChartPainter chart(points, main.form.decimalSeparator());
    return pictureFile(
        periodsChartSize(), [&](QPainter& painter, double) { chart.paint(painter, periodsChartSize()); },
        documentTitle("Gráfico", main.form) + QStringLiteral(": ") + QString::fromUtf8(PeriodsChartPainter::title()), fileName);
}

}  // namespace vorn::ui
