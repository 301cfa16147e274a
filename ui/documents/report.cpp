#include "report.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <functional>
#include <stdexcept>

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
constexpr int kGap = 12;              // pixels before a heading, and between two columns
constexpr double kTextShare = 0.45;   // of the page's width, for the text beside a chart or a list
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

// An editor's value as its editor writes it once set: two decimals, whatever was typed.
std::string twoDecimals(const vorn::Form& form, const vorn::ValueEditor& editor) {
    return form.numberFormat().format2(editor.value());
}

ReportContent::Text shownText(const vorn::Label& label) { return {trimmed(label.caption()), label.colour()}; }

// Lays the report out from the top of the first page down, opening a new page for what does not
// fit on the current one.
class PageFlow {
public:
    PageFlow(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

    // The width of the column being laid out: the page's, or one of two side by side.
    int width() const { return columnWidth_ > 0 ? columnWidth_ : painter_.device()->width(); }

    // Two blocks side by side, kept together: `left` in the given share of the width, `right`
    // beside it; the flow goes on under the taller of the two.
    void besideEachOther(const std::function<void()>& left, const std::function<void()>& right, double leftShare) {
        const int page = painter_.device()->width(), top = y_;
        const int leftWidth = static_cast<int>(page * leftShare);
        column(0, leftWidth - kGap, left);
        const int leftEnd = y_;
        y_ = top;
        column(leftWidth, page - leftWidth, right);
        y_ = std::max(leftEnd, y_);
    }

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
            painter_.drawText(QRect(x_, y_, width(), height), flags, text);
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
            painter_.translate(x_ + (width() - scaled.width()) / 2, y_);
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
        int x = x_;
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
            const int w = static_cast<int>(widths[c] * width());
            painter_.drawText(QRect(x + 2, y_, w - 4, rowHeight), alignment | Qt::AlignVCenter, cells[c]);
            x += w;
        }
        if (ruled) painter_.drawLine(x_, y_ + rowHeight - 1, x, y_ + rowHeight - 1);
    }

    void column(int x, int columnWidth, const std::function<void()>& block) {
        x_ = x;
        columnWidth_ = columnWidth;
        block();
        x_ = 0;
        columnWidth_ = 0;
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    int x_ = 0, columnWidth_ = 0;  // of the column laid out; 0: the page's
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
        flow.line(QStringLiteral("Instalação: ") + toQString(content.installation));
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

void settingsBody(const ReportSource& source, PageFlow& flow) {
    flow.heading(QStringLiteral("Configuração"));
    for (const auto& setting : source.content.settings)
        flow.line(toQString(setting.name) + QStringLiteral(" ") + toQString(setting.value));
}

// A results list as the window shows it, in its colour.
void resultsList(PageFlow& flow, const QString& heading, const std::vector<std::string>& lines,
                 const std::string& note = {}) {
    flow.heading(heading);
    if (!note.empty()) flow.line(toQString(note));
    if (lines.empty()) flow.line(QStringLiteral("Nenhum resultado."));  // the calculation failed
    for (const auto& line : lines) flow.line(toQString(line), textFont(kBodySize), toQColor(kResultsTextColour));
}

void instantBody(const ReportSource& source, PageFlow& flow) {
    resultsList(flow, QStringLiteral("Resultados instantâneos"), source.content.instant);
}

void periodSetBody(const ReportSource& source, PageFlow& flow) {
    resultsList(flow, QStringLiteral("Resultados dos períodos"), source.content.periodSet,
                source.content.periodSetNote);
}

void chartBody(const ReportSource& source, PageFlow& flow) {
    const ChartPicture chart(source.form);
    flow.heading(QStringLiteral("Gráfico"));
    flow.line(chartSubject(source.form));  // the picture's own title is the curve's short name
    flow.picture(chart.size(), [&](QPainter& painter) { chart.paint(painter, kVectorColumnWidth); });
}

// The settings and the instant results at the left; beside them, so that no page is left with a
// narrow list or a chart alone, the current chart while the window shows it, or else the results
// of the periods (without periods there are none).
void settingsSection(const ReportSource& source, PageFlow& flow) {
    const ReportContent& content = source.content;
    const auto left = [&] {
        settingsBody(source, flow);
        instantBody(source, flow);
    };
    flow.keepTogether([&] {
        if (content.chart)
            flow.besideEachOther(left, [&] { chartBody(source, flow); }, kTextShare);
        else if (!content.periodSet.empty())
            flow.besideEachOther(left, [&] { periodSetBody(source, flow); }, kTextShare);
        else
            left();
    });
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

// The results of the periods under their chart, where the current chart took the place beside the
// settings.
void periodSetSection(const ReportSource& source, PageFlow& flow) {
    if (source.content.chart && !source.content.periodSet.empty())
        flow.keepTogether([&] { periodSetBody(source, flow); });
}

using Section = void (*)(const ReportSource&, PageFlow&);
constexpr Section kSections[] = {&titlesSection,       &streamsSection,      &settingsSection,
                                 &periodsTableSection, &periodsChartSection, &periodSetSection};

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
    content.installation = form.installation();
    content.when = when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString();
    for (const auto& streamRow : vorn::kStreams) {
        const vorn::Stream which = streamRow.stream;
        if (which == vorn::Stream::Reuse && !form.chkReuso().checked()) continue;
        ReportContent::Stream stream{streamRow.name, {}, shownText(form.qualityLabel(which)),
                                     shownText(form.flowLabel(which))};
        for (const vorn::SlotRow* row : vorn::slotsInWindowOrder(which)) {
            const vorn::SlotControls& slot = form.slot(row->code);
            if (slot.enabledBox.checked())
                stream.parameters.push_back({trimmed(slot.group.caption()), twoDecimals(form, slot.editor),
                                             zOf(slot.zLabel.caption())});
        }
        content.streams.push_back(std::move(stream));
    }
    for (const auto& row : kSettingRows)
        content.settings.push_back({row.label, twoDecimals(form, form.flow(row.flow).editor)});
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

QString reportTitle(const vorn::Form& form, const std::string& session) {
    const QString title = documentTitle("Relatório", form);
    return session.empty() ? title : title + QStringLiteral(": ") + toQString(session);
}

namespace {

// Qt could not lay the PDF out (no memory for its buffer, a painter that would not start).
[[noreturn]] void cannotCompose() { throw std::runtime_error("Não foi possível compor o relatório."); }

}  // namespace

QByteArray reportPdf(const vorn::MainForm& main, const std::string& session, const QDateTime& when) {
    const ReportContent content = reportContent(main, session, when);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) cannotCompose();
    QPdfWriter writer(&buffer);
    const QString title = reportTitle(main.form, session);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("VORN"));
    writer.setDocumentXmpMetadata(xmpMetadata(title));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter(&writer);
    if (!painter.isActive()) cannotCompose();
    PageFlow flow(writer, painter);
    const ReportSource source{content, main.form};
    for (const Section section : kSections) section(source, flow);
    if (!painter.end() || bytes.isEmpty()) cannotCompose();
    return bytes;
}

}  // namespace vorn::ui
