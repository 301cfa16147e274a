#include "report.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <functional>

#include "binders.h"
#include "chart_picture.h"
#include "look.h"
#include "pages.h"
#include "periods_chart_painter.h"

namespace vorn::ui {

namespace {

constexpr int kResolution = 96;       // dots per inch: one dot is one pixel of the screen
constexpr qreal kMarginMm = 15;
constexpr double kChartScale = 1.5;   // the chart is drawn half as large again as on screen
constexpr int kGap = 12;              // pixels before a heading
// Font sizes in pixels.
constexpr int kTitleSize = 19, kHeadingSize = 16, kBodySize = 13, kPeriodsSize = 10;
// The report's own headings; the window's texts keep the window's colours.
const vorn::Colour kHeadingColour = vorn::kNavy;
constexpr const char* kLanguage = "pt-BR";

// Letters drawn one by one, without ligatures, so that the text copied or searched in the PDF
// is the text written.
QFont textFont(int pixelSize, bool bold = false) {
    QFont font = verdana(pixelSize, bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

std::string trimmed(const std::string& text) { return toQString(text).trimmed().toStdString(); }

// The Z label reads "Z: " and the value.
std::string zOf(const std::string& caption) {
    const std::string prefix = "Z:";
    return trimmed(caption.rfind(prefix, 0) == 0 ? caption.substr(prefix.size()) : caption);
}

ReportContent::Text shownText(const vorn::Label& label) { return {trimmed(label.caption()), label.colour()}; }

// Lays the report out from the top of the first page down, opening a new page for what does not
// fit on the current one.
class PageFlow {
public:
    PageFlow(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

    int width() const { return painter_.device()->width(); }

    // Runs `block` where it fits whole: on the current page, or at the top of the next one. A
    // block taller than a page breaks where it must.
    void keepTogether(const std::function<void()>& block) {
        const int start = y_;
        measuring_ = true;
        block();
        measuring_ = false;
        const int height = y_ - start;
        y_ = start;
        if (y_ > 0 && y_ + height > pageHeight() && height <= pageHeight()) newPage();
        block();
    }

    void heading(const QString& text) {
        y_ += y_ > 0 ? kGap : 0;
        line(text, textFont(kHeadingSize, true), toQColor(kHeadingColour));
    }

    // A paragraph, wrapped at the page's width.
    void line(const QString& text, const QFont& font = textFont(kBodySize), const QColor& colour = Qt::black) {
        constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const int height = QFontMetrics(font).boundingRect(QRect(0, 0, width(), 1 << 20), flags, text).height();
        room(height);
        if (!measuring_) {
            painter_.setFont(font);
            painter_.setPen(colour);
            painter_.drawText(QRect(0, y_, width(), height), flags, text);
        }
        y_ += height;
    }
    void line(const ReportContent::Text& text, const QFont& font = textFont(kBodySize)) {
        line(toQString(text.text), font, toQColor(text.colour));
    }

    // Rows of cells under columns of the given widths (fractions of the page's width); the first
    // row in bold, with a rule under it.
    void table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& widths, int pixelSize,
               Qt::Alignment alignment) {
        const QFont plain = textFont(pixelSize), bold = textFont(pixelSize, true);
        const int rowHeight = QFontMetrics(bold).height() + 4;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            room(rowHeight);
            if (!measuring_) drawRow(rows[r], widths, r == 0 ? bold : plain, rowHeight, alignment, r == 0);
            y_ += rowHeight;
        }
    }

    // A picture of `size` pixels of the screen, drawn half as large again (or as large as the
    // page's width allows) and centred across the page by `paint`, which draws it with its top
    // left corner at the painter's origin.
    void picture(QSize size, const std::function<void(QPainter&)>& paint) {
        const double scale = std::min(kChartScale, static_cast<double>(width()) / size.width());
        const QSize scaled = size * scale;
        room(scaled.height());
        if (!measuring_) {
            painter_.save();
            painter_.translate((width() - scaled.width()) / 2, y_);
            painter_.scale(scale, scale);
            paint(painter_);
            painter_.restore();
        }
        y_ += scaled.height();
    }

private:
    int pageHeight() const { return painter_.device()->height(); }

    void newPage() {
        writer_.newPage();
        y_ = 0;
    }

    // While a block is measured nothing moves to another page.
    void room(int height) {
        if (!measuring_ && y_ > 0 && y_ + height > pageHeight()) newPage();
    }

    void drawRow(const std::vector<QString>& cells, const std::vector<double>& widths, const QFont& font,
                 int rowHeight, Qt::Alignment alignment, bool ruled) {
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        int x = 0;
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
            const int w = static_cast<int>(widths[c] * width());
            painter_.drawText(QRect(x + 2, y_, w - 4, rowHeight), alignment | Qt::AlignVCenter, cells[c]);
            x += w;
        }
        if (ruled) painter_.drawLine(0, y_ + rowHeight - 1, x, y_ + rowHeight - 1);
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    int y_ = 0;
    bool measuring_ = false;
};

// What the sections draw from: the texts of the window and its form (for the chart).
struct ReportSource {
    const ReportContent& content;
    const vorn::Form& form;
};

// The sections of the report, top to bottom; each keeps its blocks together on a page.
void titlesSection(const ReportSource& source, PageFlow& flow) {
    const ReportContent& content = source.content;
    flow.keepTogether([&] {
        flow.line(content.title1, textFont(kTitleSize, true));
        if (!content.title2.text.empty()) flow.line(content.title2, textFont(kTitleSize, true));
        flow.line(QStringLiteral("Relatório de ") + toQString(content.when));
        if (!content.session.empty()) flow.line(QStringLiteral("Sessão: ") + toQString(content.session));
    });
}

void streamsSection(const ReportSource& source, PageFlow& flow) {
    for (const auto& stream : source.content.streams) {
        flow.keepTogether([&] {
            flow.heading(toQString(stream.heading));
            if (stream.parameters.empty()) {
                flow.line(QStringLiteral("Nenhum parâmetro habilitado."));
            } else {
                std::vector<std::vector<QString>> rows{
                    {QStringLiteral("Parâmetro"), QStringLiteral("Valor"), QStringLiteral("Z")}};
                for (const auto& p : stream.parameters) rows.push_back({toQString(p.name), toQString(p.value), toQString(p.z)});
                flow.table(rows, {0.6, 0.2, 0.2}, kBodySize, Qt::AlignLeft);
            }
            flow.line(stream.quality);
            flow.line(stream.flow);
        });
    }
}

void settingsSection(const ReportSource& source, PageFlow& flow) {
    flow.keepTogether([&] {
        flow.heading(QStringLiteral("Configuração"));
        for (const auto& setting : source.content.settings)
            flow.line(toQString(setting.name) + QStringLiteral(" ") + toQString(setting.value));
    });
}

// A results list as the window shows it, in its colour.
void resultsList(PageFlow& flow, const QString& heading, const std::vector<std::string>& lines,
                 const std::string& note = {}) {
    flow.keepTogether([&] {
        flow.heading(heading);
        if (!note.empty()) flow.line(toQString(note));
        if (lines.empty()) flow.line(QStringLiteral("Nenhum resultado."));  // the calculation failed
        for (const auto& line : lines) flow.line(toQString(line), textFont(kBodySize), toQColor(kResultsTextColour));
    });
}

void instantSection(const ReportSource& source, PageFlow& flow) {
    resultsList(flow, QStringLiteral("Resultados instantâneos"), source.content.instant);
}

void periodsTableSection(const ReportSource& source, PageFlow& flow) {
    const auto& periods = source.content.periods;
    flow.keepTogether([&] {
        flow.heading(QStringLiteral("Períodos"));
        if (periods.empty()) {
            flow.line(QStringLiteral("Nenhum período registrado."));
            return;
        }
        std::vector<std::vector<QString>> rows;
        for (const auto& row : periods) {
            std::vector<QString> cells;
            for (const auto& cell : row) cells.push_back(toQString(cell));
            rows.push_back(std::move(cells));
        }
        flow.table(rows, std::vector<double>(vorn::kGridColumns, 1.0 / vorn::kGridColumns), kPeriodsSize, Qt::AlignRight);
    });
}

// The chart of the periods beside their table, as the results page shows it.
void periodsChartSection(const ReportSource& source, PageFlow& flow) {
    const auto& points = source.content.periodPoints;
    if (points.empty()) return;
    flow.keepTogether([&] {
        flow.heading(QStringLiteral("Gráfico dos períodos"));
        flow.picture(periodsChartSize(), [&](QPainter& painter) {
            PeriodsChartPainter(points, source.form.decimalSeparator()).paint(painter, periodsChartSize());
        });
    });
}

void periodSetSection(const ReportSource& source, PageFlow& flow) {
    // Without periods the window's list is empty: there is nothing to show.
    if (!source.content.periodSet.empty())
        resultsList(flow, QStringLiteral("Resultados dos períodos"), source.content.periodSet,
                    source.content.periodSetNote);
}

void chartSection(const ReportSource& source, PageFlow& flow) {
    if (!source.content.chart) return;
    const ChartPicture chart(source.form);
    flow.keepTogether([&] {
        flow.heading(QStringLiteral("Gráfico"));
        flow.line(chartSubject(source.form));  // the picture's own title is the curve's short name
        flow.picture(chart.size(), [&](QPainter& painter) { chart.paint(painter, kVectorColumnWidth); });
    });
}

using Section = void (*)(const ReportSource&, PageFlow&);
constexpr Section kSections[] = {&titlesSection,       &streamsSection,      &settingsSection,
                                 &instantSection,      &periodsTableSection, &periodsChartSection,
                                 &periodSetSection,    &chartSection};

// Qt's PDF writer has no entry for the document's language: it goes into the XMP metadata, with
// the title that the document information also holds.
QByteArray xmpMetadata(const QString& title) {
    const QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:language><rdf:Bag><rdf:li>%2</rdf:li></rdf:Bag></dc:language>\n"
        "<xmp:CreatorTool>VORN</xmp:CreatorTool>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end='w'?>");
    return xmp.arg(title.toHtmlEscaped(), QLatin1String(kLanguage)).toUtf8();
}

}  // namespace

ReportContent reportContent(const vorn::MainForm& main, const std::string& session, const QDateTime& when) {
    const vorn::Form& form = main.form;
    ReportContent content;
    content.session = session;
    content.title1 = shownText(form.lblTitulo1());
    content.title2 = shownText(form.lblTitulo2());
    content.when = when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString();
    for (const auto& streamRow : vorn::kStreams) {
        const vorn::Stream which = streamRow.stream;
        if (which == vorn::Stream::Reuse && !form.chkReuso().checked()) continue;
        ReportContent::Stream stream{streamRow.name, {}, shownText(form.qualityLabel(which)),
                                     shownText(form.flowLabel(which))};
        for (const auto& row : vorn::slotsOf(which)) {
            const vorn::SlotControls& slot = form.slot(row.code);
            if (slot.enabledBox.checked())
                stream.parameters.push_back({trimmed(slot.group.caption()), slot.editor.text(), zOf(slot.zLabel.caption())});
        }
        content.streams.push_back(std::move(stream));
    }
    for (const auto& row : kSettingRows)
        content.settings.push_back({row.label, form.flow(row.flow).editor.text()});
    content.instant = form.lbxVORNi().lines();
    if (main.periods.periodCount() > 0)
        for (int r = 0; r < main.periods.grdPeriodos.rowCount(); ++r)
            content.periods.push_back(main.periods.grdPeriodos.row(r));
    content.periodPoints = vorn::periodSeries(main.periods.grdPeriodos, form.numberFormat());
    content.periodSet = main.periods.lbxVORNt.lines();
    content.periodSetNote = form.state().staleSet;
    content.chart = form.chartShowsCurve();
    return content;
}

QString reportTitle(const std::string& session) {
    const QString title = QStringLiteral("Relatório VORN");
    return session.empty() ? title : title + QStringLiteral(": ") + toQString(session);
}

QByteArray reportPdf(const vorn::MainForm& main, const std::string& session, const QDateTime& when) {
    const ReportContent content = reportContent(main, session, when);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const QString title = reportTitle(session);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("VORN"));
    writer.setDocumentXmpMetadata(xmpMetadata(title));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter(&writer);
    PageFlow flow(writer, painter);
    const ReportSource source{content, main.form};
    for (const Section section : kSections) section(source, flow);
    painter.end();
    return bytes;
}

}  // namespace vorn::ui
