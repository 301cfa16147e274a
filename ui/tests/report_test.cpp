// The PDF report read back as a reader lays it out (poppler's pdftohtml -xml): every text with its
// page, its place and its colour.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>
#include <map>
#include <set>

#include "actions.h"
#include "file_commands.h"
#include "report.h"
#include "session_file.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

struct PdfText {
    int page;
    QString text;
    QRect box;       // in the reader's pixels, from the page's top left corner
    QString colour;  // "#rrggbb"
};

struct PdfPages {
    QSize page;  // every page is A4
    std::vector<PdfText> texts;  // in reading order, page by page

    std::vector<QString> lines() const {
        std::vector<QString> out;
        for (const auto& t : texts) out.push_back(t.text);
        return out;
    }
    // The first text that begins with `start`; nullptr for none.
    const PdfText* find(const QString& start) const {
        for (const auto& t : texts)
            if (t.text.startsWith(start)) return &t;
        return nullptr;
    }
    // The texts after the whole line `heading`, up to the next whole line among `headings`.
    std::vector<PdfText> under(const QString& heading, const std::set<QString>& headings) const {
        std::vector<PdfText> out;
        bool inside = false;
        for (const auto& t : texts) {
            if (headings.count(t.text)) {
                inside = t.text == heading;
                if (inside) out.push_back(t);
            } else if (inside) {
                out.push_back(t);
            }
        }
        return out;
    }
};

// The report's own headings, as whole lines.
const std::set<QString> kHeadings{"Entrada", "Saída", "Reuso", "Configuração", "Resultados instantâneos",
                                  "Períodos", "Gráfico dos períodos", "Resultados dos períodos", "Gráfico"};

PdfPages readPdf(const QString& file) {
    QProcess reader;
    reader.start(QStringLiteral("pdftohtml"), {"-xml", "-i", "-q", "-stdout", file});
    PdfPages pages;
    if (!reader.waitForFinished(20000) || reader.exitCode() != 0) return pages;
    QXmlStreamReader xml(reader.readAllStandardOutput());
    std::map<QString, QString> colours;  // of each font id
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        const auto number = [&](const char* name) { return a.value(QLatin1String(name)).toInt(); };
        if (xml.name() == QLatin1String("page")) {
            page = number("number");
            pages.page = QSize(number("width"), number("height"));
        } else if (xml.name() == QLatin1String("fontspec")) {
            colours[a.value("id").toString()] = a.value("color").toString();
        } else if (xml.name() == QLatin1String("text")) {
            const QRect box(number("left"), number("top"), number("width"), number("height"));
            const QString colour = colours[a.value("font").toString()];
            pages.texts.push_back({page, xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(), box, colour});
        }
    }
    return pages;
}

// The headings of the report, in order.
std::vector<std::string> headingsOf(const PdfPages& pdf) {
    std::vector<std::string> out;
    for (const auto& t : pdf.texts)
        if (kHeadings.count(t.text)) out.push_back(t.text.toStdString());
    return out;
}

// Every text lies inside the page's margins (15 mm of 210 mm), give or take a pixel of rounding.
std::string textsOutsideTheMargins(const PdfPages& pdf) {
    const int margin = pdf.page.width() * 15 / 210 - 2;
    const QRect printable(margin, margin, pdf.page.width() - 2 * margin, pdf.page.height() - 2 * margin);
    std::string out;
    for (const auto& t : pdf.texts)
        if (!printable.contains(t.box)) out += t.text.toStdString() + " ";
    return out;
}

// The pages but the last whose texts end above the middle of the page.
std::string halfEmptyPages(const PdfPages& pdf) {
    std::map<int, int> bottom;  // of each page's lowest text
    for (const auto& t : pdf.texts) bottom[t.page] = std::max(bottom[t.page], t.box.bottom());
    std::string out;
    for (const auto& [page, y] : bottom)
        if (page != bottom.rbegin()->first && y < pdf.page.height() / 2) out += std::to_string(page) + " ";
    return out;
}

class ReportTest : public WindowTest {
protected:
    ReportTest() : WindowTest(',') {}
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }

    QString file(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // The report of a headless window, as the window's command writes it.
    PdfPages reportOf(const vorn::MainForm& main, const std::string& session = {}) {
        const QString pdf = file("r.pdf");
        QFile out(pdf);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reportPdf(main, session));
        out.close();
        return readPdf(pdf);
    }
    // The report that the window's "Exportar relatório" writes.
    PdfPages windowReport() {
        const QString pdf = file("janela.pdf");
        EXPECT_TRUE(window().files().exportReportTo(pdf));
        return readPdf(pdf);
    }

    QTemporaryDir folder_;
};

// A headless window with the comma for the separator, shown.
std::unique_ptr<vorn::MainForm> shownForm() {
    auto main = std::make_unique<vorn::MainForm>(',', "1.2.3");
    vorn::scenario::Actions(*main).show();
    return main;
}

// The report holds the chart exactly while the window shows it, and its texts stay inside the
// margins whatever the window's widgets have been through: at start, after "Novo", after "Abrir",
// with the curve shown, and after a page switch.
TEST_F(ReportTest, TheChartFollowsTheWindowAndEveryTextStaysOnThePage) {
    const QString session = file("caso.vorn");
    {
        auto saved = shownForm();
        vorn::scenario::Actions a(*saved);
        a.click("lblMnuEntrada");
        a.click("chkQ_QH_E");
        vorn::saveSession(*saved, session.toStdString());
    }
    const auto curveShown = [&] {
        openPage("lblMnuEntrada");
        QTest::keyClick(&widget<QWidget>("trkQ_V_Q"), Qt::Key_Right);
    };
    const struct {
        const char* what;
        std::function<void()> steps;
        bool chart;
    } cases[] = {
        {"at start", [] {}, false},
        {"after Novo", [&] { window().files().newSession(); }, false},
        {"after Abrir", [&] { window().files().openFile(session); }, false},
        {"with the curve shown", curveShown, true},
        {"after a page switch", [&] { curveShown(); openPage("lblMnuSaida"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.steps();
        ASSERT_EQ(form().chartShowsCurve(), c.chart);
        const PdfPages pdf = windowReport();
        ASSERT_FALSE(pdf.texts.empty()) << "pdftohtml (poppler-utils) read nothing";
        EXPECT_EQ(textsOutsideTheMargins(pdf), "");
        EXPECT_EQ(halfEmptyPages(pdf), "");
        EXPECT_EQ(pdf.find("Gráfico") != nullptr, c.chart);
        EXPECT_EQ(pdf.find(QString::fromStdString(form().lblGrafico().caption()).trimmed()) != nullptr, c.chart);
    }
}

// A form shown in the window just before its report, its widgets not yet laid out (as right after
// opening a session): the chart takes its size from the layout. The pH curve's axis labels run
// from 0,0 to 1,1, each whole and on the page.
TEST_F(ReportTest, TheChartOfAFormNotYetLaidOutHasTheLayoutsSize) {
    auto main = shownForm();
    vorn::scenario::Actions a(*main);
    a.click("lblMnuEntrada");
    a.click("chkQ_QH_E");
    window().replaceForm(std::move(main));
    ASSERT_TRUE(form().chartShowsCurve());
    const PdfPages pdf = windowReport();
    EXPECT_EQ(textsOutsideTheMargins(pdf), "");
    const std::vector<QString> lines = pdf.lines();
    for (const char* label : {"PH da Água, Entrada", "0,0", "0,5", "1,1", "2", "12", "PH"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), QString::fromUtf8(label)), lines.end()) << label;
}

// Every text has the colour the window gives it: the index title green, or red with an error, the
// entry's labels blue and the exit's red, the results lists navy; the tables black.
TEST_F(ReportTest, EveryTextHasTheWindowsColour) {
    const QString green = "#008000", red = "#ff0000", blue = "#0000ff", navy = "#000080", black = "#000000";
    const struct {
        const char* what;
        const char* entryPh;  // a low pH spoils the entry below the exit: an error
        std::vector<std::pair<QString, QString>> colours;  // a text's start and its colour
    } cases[] = {
        {"a valid index",
         "7",
         {{"Sistema de Exemplo. VORNi: 0,", green}, {"Períodos: 1. VORNt:", green},
          {"Qualidade Entrada", blue}, {"Vazão de Entrada", blue}, {"Qualidade Saída", red},
          {"Vazão de Saída", red}, {"CAD:", navy}, {"VORN:", navy}, {"VORNt:", navy}, {"Qd: 1,00", black},
          {"PH da Água", black}, {"1000,000", black}}},
        {"an error",
         "3",
         {{"Sistema de Exemplo. VORNi: Erro: Qualidade de saída maior", red}, {"que Q de entrada.", red},
          {"Períodos: 1. VORNt:", green}, {"Qualidade Entrada", blue}, {"Qualidade Saída", red},
          {"VORNt:", navy}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto main = shownForm();
        vorn::scenario::Actions a(*main);
        a.click("btnAdicionaIntervalo");
        a.click("chkQ_QH_E");
        a.type("edtQ_PH_E", c.entryPh);
        a.leave("edtQ_PH_E");
        const PdfPages pdf = reportOf(*main);
        for (const auto& [start, colour] : c.colours) {
            const PdfText* text = pdf.find(start);
            ASSERT_NE(text, nullptr) << start.toStdString();
            EXPECT_EQ(text->colour, colour) << start.toStdString();
        }
    }
}

// Whole lines, section by section: the headings in order, only the enabled parameters, a stream
// with none and a table with no period say so.
TEST_F(ReportTest, SectionsHoldTheEnabledParametersAndSayWhatIsEmpty) {
    auto main = shownForm();
    vorn::scenario::Actions a(*main);
    a.click("chkQ_QH_E");  // pH on, then the free variable off
    a.type("edtQ_PH_E", "7,5");
    a.click("dxCheckbox32");  // the entry's free variable
    a.click("dxCheckbox25");  // the exit's: the exit keeps none
    a.click("chkQ_DBO_E");  // on and off again
    a.click("chkQ_DBO_E");
    const PdfPages pdf = reportOf(*main);
    EXPECT_EQ(headingsOf(pdf), (std::vector<std::string>{"Entrada", "Saída", "Configuração", "Resultados instantâneos",
                                                          "Períodos"}));
    const auto linesUnder = [&](const char* heading) {
        std::vector<std::string> out;
        for (const auto& t : pdf.under(QString::fromUtf8(heading), kHeadings)) out.push_back(t.text.toStdString());
        return out;
    };
    const auto& f = main->form;
    const auto label = [](const vorn::Label& l) { return QString::fromStdString(l.caption()).trimmed().toStdString(); };
    EXPECT_EQ(linesUnder("Entrada"),
              (std::vector<std::string>{"Entrada", "Parâmetro", "Valor", "Z", "PH da Água", "7,50", "0,983",
                                    label(f.qualityLabel(vorn::Stream::Entry)), label(f.flowLabel(vorn::Stream::Entry))}));
    EXPECT_EQ(linesUnder("Saída"),
              (std::vector<std::string>{"Saída", "Nenhum parâmetro habilitado.", label(f.qualityLabel(vorn::Stream::Exit)),
                                    label(f.flowLabel(vorn::Stream::Exit))}));
    EXPECT_EQ(linesUnder("Períodos"), (std::vector<std::string>{"Períodos", "Nenhum período registrado."}));
}

// After a fault of the set index the results listed are those of the table before: a note above
// them says so, until a computation for the table succeeds again.
TEST_F(ReportTest, PeriodSetResultsKeptFromBeforeAreMarked) {
    auto main = shownForm();
    vorn::scenario::Actions a(*main);
    a.type("rmFloatSpinEdit8", "50");
    a.click("btnAdicionaIntervalo");
    a.click("btnAdicionaIntervalo");
    a.type("rmFloatSpinEdit8", "90");
    a.type("edtQd", "0,3");
    EXPECT_EQ(a.click("btnAdicionaIntervalo").size(), 1u);
    const auto under = [&](const PdfPages& pdf) {
        const auto texts = pdf.under(QStringLiteral("Resultados dos períodos"), kHeadings);
        return texts.size() > 1 ? texts[1].text.toStdString() : std::string();
    };
    const std::string note = main->form.state().staleSet;
    ASSERT_FALSE(note.empty());
    EXPECT_EQ(under(reportOf(*main)).substr(0, 40), note.substr(0, 40));
    a.type("edtQd", "1");
    a.click("btnAdicionaIntervalo");
    EXPECT_EQ(under(reportOf(*main)), "Cálculo do VORN de do conjunto de períodos:");
}

// With the reuse on, more and more parameters of the entry and the reuse enabled (the exit's would
// spoil the index) and a full table, the report takes pages; each section (a stream, a results
// list, the table) stays on one page, and no page but the last is less than half full.
TEST_F(ReportTest, ASectionThatFitsOnAPageIsNotSplit) {
    for (const int enabled : {0, 4, 7, 10}) {
        SCOPED_TRACE(enabled);
        auto main = shownForm();
        vorn::scenario::Actions a(*main);
        a.click("chkReuso");
        for (const vorn::Stream stream : {vorn::Stream::Entry, vorn::Stream::Reuse})
            for (const auto& row : vorn::slotsOf(stream))
                if (row.order <= enabled && !main->form.slot(row.code).enabledBox.checked()) a.click(row.enabledBox);
        for (int i = 0; i < vorn::kMaxPeriods; ++i) a.click("btnAdicionaIntervalo");
        const PdfPages pdf = reportOf(*main);
        // The results of the periods beside the instant ones, as the results page shows them.
        EXPECT_EQ(headingsOf(pdf), (std::vector<std::string>{"Entrada", "Saída", "Reuso", "Configuração",
                                                              "Resultados instantâneos", "Resultados dos períodos",
                                                              "Períodos", "Gráfico dos períodos"}));
        for (const QString& heading : kHeadings) {
            const auto section = pdf.under(heading, kHeadings);
            for (const auto& t : section)
                EXPECT_EQ(t.page, section.front().page) << heading.toStdString() << ": " << t.text.toStdString();
        }
        EXPECT_EQ(halfEmptyPages(pdf), "");
    }
}

// The report as a document: the installation's name and the date at the top, each stream's
// parameters as its page shows them from the top (the entry's residues above its nitrogen, the
// exit's free variable last), each value with the editor's two decimals whatever was typed.
TEST_F(ReportTest, NamesTheInstallationAndListsTheValuesAsThePagesShowThem) {
    auto main = shownForm();
    vorn::scenario::Actions a(*main);
    main->form.edtInstalacao().type("Estação Norte");
    for (const char* box : {"chkQ_QH_E", "chkQ_N_E", "chkQ_RT_E", "dxCheckbox1", "dxCheckbox27"}) a.click(box);
    a.type("edtQ_PH_E", "7");
    a.type("edtQ_N_E", "1");
    a.type("edtQ_RT_E", "49,5");
    a.type("rmFloatSpinEdit1", "6,5");
    a.leave("rmFloatSpinEdit1");
    a.type("edtVd", "2000");
    a.leave("edtVd");
    const PdfPages pdf = reportOf(*main);
    ASSERT_NE(pdf.find("Estação Norte. VORNi: 0,"), nullptr);
    ASSERT_NE(pdf.find("Instalação: Estação Norte"), nullptr);
    const PdfText* date = pdf.find("Relatório de ");
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Relatório de \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(date->text).hasMatch())
        << date->text.toStdString();
    // A parameter's name and the value beside it, in the order of the section.
    const auto valuesUnder = [&](const char* heading) {
        std::vector<std::string> out;
        const auto texts = pdf.under(QString::fromUtf8(heading), kHeadings);
        for (std::size_t i = 4; i + 4 < texts.size(); i += 3)  // between the table's header and the two labels
            out.push_back(texts[i].text.simplified().toStdString() + " = " + texts[i + 1].text.toStdString());
        return out;
    };
    EXPECT_EQ(valuesUnder("Entrada"), (std::vector<std::string>{"PH da Água = 7,00", "Resíduos totais (mg/l) = 49,50",
                                                                "Nitrogênio Total (mg/l) = 1,00", "Variável Qualquer = 0,00"}));
    EXPECT_EQ(valuesUnder("Saída"), (std::vector<std::string>{"PH da Água = 6,50", "Resíduos totais (mg/l) = 50,00",
                                                              "Variável qualquer = 10,00"}));
    EXPECT_NE(pdf.find("Vd (l/s): 2000,00"), nullptr);
}

// The document's metadata: a title that names the session file, the language.
TEST_F(ReportTest, TheDocumentNamesItsSessionAndLanguage) {
    const auto main = shownForm();
    const struct {
        std::string session;
        const char* installation;
        const char* title;
    } cases[] = {{"caso.vorn", "", "Relatório VORN: caso.vorn"},
                 {"", "", "Relatório VORN"},
                 {"caso.vorn", "Estação Norte", "Relatório VORN (Estação Norte): caso.vorn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        main->form.edtInstalacao().type(c.installation);
        const QString pdf = file("meta.pdf");
        QFile out(pdf);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reportPdf(*main, c.session));
        out.close();
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {"-meta", pdf});
        ASSERT_TRUE(info.waitForFinished(20000));
        const QString meta = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li xml:lang=\"x-default\">%1</rdf:li>").arg(QString::fromUtf8(c.title))))
            << meta.toStdString();
        EXPECT_TRUE(meta.contains("<dc:language><rdf:Bag><rdf:li>pt-BR</rdf:li></rdf:Bag></dc:language>"));
        info.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished(20000));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Title:           %1\n").arg(QString::fromUtf8(c.title))));
        const PdfPages read = readPdf(pdf);
        EXPECT_EQ(read.find("Sessão:") != nullptr, !c.session.empty());
    }
}

}  // namespace

}  // namespace vorn::ui::testing
