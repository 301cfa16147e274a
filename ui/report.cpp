#include "report.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "chart_picture.h"
#include "look.h"
#include "pages.h"

namespace vorn::ui {

namespace {

constexpr int kResolution = 96;       // dots per inch: one dot is one pixel of the screen
constexpr qreal kMarginMm = 15;
constexpr double kChartScale = 1.5;   // the chart is drawn half as large again as on screen
constexpr int kGap = 12;              // pixels before a heading
// Font sizes in pixels.
constexpr int kTitleSize = 19, kHeadingSize = 16, kBodySize = 13, kPeriodsSize = 10;
const char* const kStreamHeadings[] = {"Entrada", "Saída", "Reuso"};

// Letters drawn one by one, without ligatures, so that the text copied or searched in the PDF
// is the text written.
QFont textFont(int pixelSize, bool bold = false) {
    QFont font = verdana(pixelSize, bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

std::string trimmed(const std::string& text) { return q(text).trimmed().toStdString(); }

// The Z label reads "Z: " and the value.
std::string zOf(const std::string& caption) {
    const std::string prefix = "Z:";
    return trimmed(caption.rfind(prefix, 0) == 0 ? caption.substr(prefix.size()) : caption);
}

// Lays the report out from the top of the first page down, opening a new page for a block that
// does not fit on the current one.
class PageFlow {
public:
    PageFlow(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

    int width() const { return painter_.device()->width(); }

    // A heading, on the same page as the first `following` pixels of what it heads.
    void heading(const QString& text, int following = QFontMetrics(textFont(kBodySize)).height()) {
        const QFont font = textFont(kHeadingSize, true);
        room(kGap + QFontMetrics(font).height() + following);
        y_ += y_ > 0 ? kGap : 0;
        line(text, font, toQColor(vorn::kNavy));
    }

    // A paragraph, wrapped at the page's width.
    void line(const QString& text, const QFont& font = textFont(kBodySize), const QColor& colour = Qt::black) {
        constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const int height = QFontMetrics(font).boundingRect(QRect(0, 0, width(), 1 << 20), flags, text).height();
        room(height);
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(QRect(0, y_, width(), height), flags, text);
        y_ += height;
    }

    // Rows of cells under columns of the given widths (fractions of the page's width); the first
    // row in bold, with a rule under it.
    void table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& widths, int pixelSize,
               Qt::Alignment alignment) {
        const QFont plain = textFont(pixelSize), bold = textFont(pixelSize, true);
        const int rowHeight = QFontMetrics(bold).height() + 4;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            room(rowHeight);
            painter_.setFont(r == 0 ? bold : plain);
            painter_.setPen(Qt::black);
            int x = 0;
            for (std::size_t c = 0; c < rows[r].size() && c < widths.size(); ++c) {
                const int w = static_cast<int>(widths[c] * width());
                painter_.drawText(QRect(x + 2, y_, w - 4, rowHeight), alignment | Qt::AlignVCenter, rows[r][c]);
                x += w;
            }
            y_ += rowHeight;
            if (r == 0) painter_.drawLine(0, y_ - 1, x, y_ - 1);
        }
    }

    void picture(const ChartPicture& chart) {
        const QSize size = chart.size() * kChartScale;
        room(size.height());
        // Centred across the page.
        const int left = (width() - size.width()) / 2;
        painter_.save();
        painter_.translate(left, y_);
        painter_.scale(kChartScale, kChartScale);
        chart.paint(painter_, kVectorColumnWidth);
        painter_.restore();
        y_ += size.height();
    }

private:
    void room(int height) {
        if (y_ > 0 && y_ + height > painter_.device()->height()) {
            writer_.newPage();
            y_ = 0;
        }
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    int y_ = 0;
};

void drawReport(const ReportContent& content, const vorn::Form& form, QSize chartSize, QPdfWriter& writer,
                QPainter& painter) {
    PageFlow flow(writer, painter);
    const QColor titleColour = toQColor(vorn::kGreen);
    flow.line(q(content.title1), textFont(kTitleSize, true), titleColour);
    if (!content.title2.empty()) flow.line(q(content.title2), textFont(kTitleSize, true), titleColour);
    flow.line(QStringLiteral("Relatório de ") + q(content.when));

    for (const auto& stream : content.streams) {
        flow.heading(q(stream.heading));
        if (stream.parameters.empty()) {
            flow.line(QStringLiteral("Nenhum parâmetro habilitado."));
        } else {
            std::vector<std::vector<QString>> rows{{QStringLiteral("Parâmetro"), QStringLiteral("Valor"),
                                                    QStringLiteral("Z")}};
            for (const auto& p : stream.parameters) rows.push_back({q(p.name), q(p.value), q(p.z)});
            flow.table(rows, {0.6, 0.2, 0.2}, kBodySize, Qt::AlignLeft);
        }
        flow.line(q(stream.quality));
        flow.line(q(stream.flow));
    }

    flow.heading(QStringLiteral("Configuração"));
    for (const auto& setting : content.settings) flow.line(q(setting.name) + QStringLiteral(" ") + q(setting.value));

    flow.heading(QStringLiteral("Resultados instantâneos"));
    if (content.instant.empty()) flow.line(QStringLiteral("Nenhum resultado."));  // the calculation failed
    for (const auto& line : content.instant) flow.line(q(line));

    flow.heading(QStringLiteral("Períodos"));
    if (content.periods.empty()) {
        flow.line(QStringLiteral("Nenhum período registrado."));
    } else {
        std::vector<std::vector<QString>> rows;
        for (const auto& row : content.periods) {
            std::vector<QString> cells;
            for (const auto& cell : row) cells.push_back(q(cell));
            rows.push_back(std::move(cells));
        }
        flow.table(rows, std::vector<double>(vorn::kGridColumns, 1.0 / vorn::kGridColumns), kPeriodsSize, Qt::AlignRight);
    }
    if (!content.periodSet.empty()) {
        flow.heading(QStringLiteral("Resultados dos períodos"));
        for (const auto& line : content.periodSet) flow.line(q(line));
    }

    if (!form.tc().series().points.empty()) {
        const ChartPicture chart(form, chartSize);
        flow.heading(QStringLiteral("Gráfico"), static_cast<int>(chart.size().height() * kChartScale));
        flow.picture(chart);
    }
}

}  // namespace

ReportContent reportContent(const vorn::MainForm& main, const QDateTime& when) {
    const vorn::Form& form = main.form;
    ReportContent content;
    content.title1 = trimmed(form.lblTitulo1().caption());
    content.title2 = trimmed(form.lblTitulo2().caption());
    content.when = when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString();
    for (const auto& streamRow : vorn::kStreams) {
        const vorn::Stream which = streamRow.stream;
        if (which == vorn::Stream::Reuse && !form.chkReuso().checked()) continue;
        ReportContent::Stream stream{kStreamHeadings[static_cast<int>(which)], {}, {}, {}};
        for (const auto& row : vorn::slotsOf(which)) {
            const vorn::SlotControls& slot = form.slot(row.code);
            if (slot.enabledBox.checked())
                stream.parameters.push_back({trimmed(slot.group.caption()), slot.editor.text(), zOf(slot.zLabel.caption())});
        }
        stream.quality = trimmed(form.qualityLabel(which).caption());
        stream.flow = trimmed(form.flowLabel(which).caption());
        content.streams.push_back(std::move(stream));
    }
    for (const auto& row : kSettingRows)
        content.settings.push_back({row.label, form.flow(row.flow).editor.text()});
    content.instant = form.lbxVORNi().lines();
    if (main.periods.periodCount() > 0)
        for (int r = 0; r < main.periods.grdPeriodos.rowCount(); ++r)
            content.periods.push_back(main.periods.grdPeriodos.row(r));
    content.periodSet = main.periods.lbxVORNt.lines();
    return content;
}

QByteArray reportPdf(const vorn::MainForm& main, QSize chartSize, const QDateTime& when) {
    const ReportContent content = reportContent(main, when);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Relatório VORN"));
    writer.setCreator(QStringLiteral("VORN"));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter(&writer);
    drawReport(content, main.form, chartSize, writer, painter);
    painter.end();
    return bytes;
}

}  // namespace vorn::ui
