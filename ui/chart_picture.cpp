/*
 * Renders the chart, its marker and the label text below it into the bytes of a PNG or SVG file.
 * chartFile picks the format from the file name's suffix, sets up the matching paint device over a
 * memory buffer and hands a painter to ChartPicture::paint, which draws the same content for
 * either. The file itself is not written here: the caller gets the bytes.
 */
#include "chart_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>


namespace vorn::ui {

namespace {

constexpr int kPngScale = 2;             // the PNG has twice the pixels of the screen
constexpr int kScreenResolution = 96;    // dots per inch of the SVG's stated size

}  // namespace

ChartPicture::ChartPicture(const vorn::Form& form, QSize chartSize)
    : form_(form), painter_(form), chartSize_(chartSize) {}

void ChartPicture::paint(QPainter& painter, double columnWidth) const {
    painter.save();
    // The guides start where x = 0 lies, which may be left of the chart: on screen the chart's
    // edge cuts them, here the picture's.
    painter.setClipRect(QRect(QPoint(0, 0), size()), Qt::IntersectClip);
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    const ChartAxes axes = painter_.layout(chartSize_);
    painter_.paintCurve(painter, chartSize_, axes, columnWidth);
    // paintCurve sets a clip of its own but restores the one above, so the marker's guides are
    // still cut at the picture's edge.
    painter_.paintMarker(painter, axes);
    painter.setFont(ChartPainter::labelFont());
    painter.setPen(ChartPainter::labelColour());
    painter.drawText(QRect(0, chartSize_.height(), chartSize_.width(), labelHeight()), Qt::AlignCenter,
                     QString::fromStdString(form_.lblGrafico().caption()));
    painter.restore();
}

ChartFormatError::ChartFormatError()
    : std::runtime_error("O gráfico é exportado como PNG ou SVG: o nome do arquivo deve terminar em .png ou .svg.") {}

QByteArray chartFile(const vorn::Form& form, QSize chartSize, const QString& fileName) {
    const ChartPicture picture(form, chartSize);
    // Only the last suffix counts, in upper or lower case: "a.PNG" gives png, while "a.svg.txt" is
    // refused.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("png")) {
        QImage image(picture.size() * kPngScale, QImage::Format_RGB32);
        image.setDevicePixelRatio(kPngScale);
        QPainter painter(&image);
        // With two image pixels per chart pixel, columns half a pixel wide reduce the curve to the
        // image's own pixel columns.
        picture.paint(painter, 1.0 / kPngScale);
        painter.end();
        image.save(&buffer, "PNG");
    } else if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(kScreenResolution);
        svg.setSize(picture.size());
        svg.setViewBox(QRect(QPoint(0, 0), picture.size()));
        svg.setTitle(QStringLiteral("Gráfico VORN"));
        // The SVG is completed when this painter ends. Declared after `svg`, it is destroyed
        // first, while generator and buffer still exist.
        QPainter painter(&svg);
        picture.paint(painter, kVectorColumnWidth);
    } else {
        throw ChartFormatError();
    }
    return bytes;
}

}  // namespace vorn::ui
