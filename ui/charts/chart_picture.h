// The chart as a picture outside the window: the chart and the label `lblGrafico` under it, as
// the chart panel shows them, at their laid-out size (whether or not the window has laid out its
// widgets yet), painted by the chart painter; and its export as PNG (at twice the size on screen)
// or SVG.
#pragma once

#include <QSize>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <stdexcept>

#include "chart_painter.h"
#include "main_form.h"

namespace vorn::ui {

// The width of a column of the curve in a vector picture (SVG, PDF), in pixels of the screen: finer
// than the screen's, since a vector picture keeps the detail.
inline constexpr double kVectorColumnWidth = 0.25;

class ChartPicture {
public:
    explicit ChartPicture(const vorn::Form& form);

    QSize size() const { return {chartSize_.width(), chartSize_.height() + labelHeight()}; }
    // Paints the picture with its top left corner at the painter's origin, in pixels of the
    // screen; `columnWidth` as for the chart painter.
    void paint(QPainter& painter, double columnWidth) const;

private:
    int labelHeight() const { return form_.lblGrafico().geometry().height; }

    const vorn::Form& form_;
    ChartPainter painter_;
    QSize chartSize_;
};

// A name whose extension is neither .png nor .svg; the message is for the error box.
struct ChartFormatError : std::runtime_error {
    ChartFormatError();
};

// What the chart shows, as a user names it: the parameter and its stream ("PH da Água, Entrada").
QString chartSubject(const vorn::Form& form);

// The image as the bytes of a PNG file; an image that cannot be encoded (a null one, for which no
// memory could be had) is a runtime_error whose message names the file, instead of an empty file.
QByteArray pngFile(const QImage& image, const QString& fileName);

// Paints a picture with its top left corner at the painter's origin, in pixels of the screen;
// `columnWidth` as for the chart painter.
using PaintPicture = std::function<void(QPainter& painter, double columnWidth)>;
// The bytes of a picture of `size` pixels of the screen as a file of the kind that the name's
// extension (any case) names: a PNG at twice the size, or an SVG drawing with this title.
QByteArray pictureFile(QSize size, const PaintPicture& paint, const QString& title, const QString& fileName);

// The bytes of the chart's picture, and of the chart of the periods, as such a file.
// A document's title: "Gráfico VORN", and the installation's name where it is given
// ("Gráfico VORN (Estação Norte)").
QString documentTitle(const char* kind, const vorn::Form& form);
QByteArray chartFile(const vorn::Form& form, const QString& fileName);
QByteArray periodsChartFile(const vorn::MainForm& main, const QString& fileName);

}  // namespace vorn::ui
