// The menu "&Arquivo": its entries, a fresh start, session files and the exports through the
// window, with Qt's file dialog as the user fills it in.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <set>

#include "chart_picture.h"
#include "chart_view.h"
#include "application.h"
#include "command_line.h"
#include "file_commands.h"
#include "file_io.h"
#include "periods_csv.h"
#include "periods_page.h"
#include "session_file.h"
#include "styled_label.h"
#include "user_input.h"
#include "value_editor_widget.h"
#include "version.h"
#include "modal_answers.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything the window shows, by widget: what a user could tell two windows apart by.
std::map<std::string, std::string> shownState(TfrmPrincipal& window) {
    std::map<std::string, std::string> shown;
    auto put = [&](QWidget* w, const QString& what) {
        std::string key = w->objectName().toStdString();
        while (shown.count(key)) key += "'";
        shown[key] = (what + (w->isEnabled() ? "" : " (disabled)") + (w->isVisibleTo(&window) ? "" : " (hidden)"))
                         .toStdString();
    };
    shown["caption"] = window.windowTitle().toStdString();
    shown["page"] = std::to_string(window.pages().currentIndex());
    QWidget& content = *window.centralWidget();
    for (auto* w : content.findChildren<ValueEditorWidget*>()) put(w, w->lineEdit()->text());
    for (auto* w : content.findChildren<QSlider*>()) put(w, QString::number(w->value()));
    for (auto* w : content.findChildren<QCheckBox*>()) put(w, w->isChecked() ? "on" : "off");
    for (auto* w : content.findChildren<QPushButton*>()) put(w, w->text());
    for (auto* w : content.findChildren<StyledLabel*>()) put(w, w->text());
    for (auto* w : content.findChildren<QListWidget*>()) {
        QStringList lines;
        for (int i = 0; i < w->count(); ++i) lines << w->item(i)->text();
        put(w, lines.join('\n'));
    }
    for (auto* w : content.findChildren<QTableWidget*>()) {
        QStringList cells;
        for (int r = 0; r < w->rowCount(); ++r)
            for (int c = 0; c < w->columnCount(); ++c) cells << (w->item(r, c) ? w->item(r, c)->text() : "");
        put(w, cells.join('|'));
    }
    put(&window.chart(), QString::fromStdString(window.form().form.tc().titles().empty() ? ""
                                                    : window.form().form.tc().titles().front()));
    return shown;
}

// The entries in which two states differ, for a readable failure.
std::string differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [key, value] : a)
        if (!b.count(key) || b.at(key) != value) out += key + ": \"" + value + "\" / \"" + (b.count(key) ? b.at(key) : "-") + "\"\n";
    for (const auto& [key, value] : b)
        if (!a.count(key)) out += key + ": - / \"" + value + "\"\n";
    return out;
}

class FileMenu : public WindowTest {
protected:
    explicit FileMenu(char separator = '.') : WindowTest(separator) {}

    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }
    void TearDown() override {
        if (QMessageBox* box = window().actions().openErrorBox()) box->close();
    }

    QString file(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    QAction& entry(const char* name) { return *window().findChild<QAction*>(name); }
    QMenu& menu() { return window().files().menu(); }

    // Triggers the entry, then accepts the file dialog it opens with the given file.
    void chooseThrough(const char* entryName, const QString& path) {
        entry(entryName).trigger();
        auto* dialog = window().findChild<QFileDialog*>("fileDialog");
        ASSERT_NE(dialog, nullptr) << entryName << " opened no file dialog";
        ASSERT_TRUE(dialog->isVisible());
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // the Save or Open button
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void click(const char* name) { QTest::mouseClick(&widget<QWidget>(name), Qt::LeftButton); }

    // A session with something of everything: a slot switched on and set, reuse on, two periods.
    void setUpSession() {
        openPage("lblMnuEntrada");
        click("chkQ_QH_E");
        typeInto("edtQ_PH_E", "7");
        openPage("lblMnuConfigurar");
        click("chkReuso");
        click("btnAdicionaIntervalo");
        // The entry flow by its slider: typed digit by digit, its first digit alone would be a
        // flow that clamps the exit flow's editor.
        QTest::keyClick(&widget<QSlider>("trkV_E"), Qt::Key_PageUp);
        click("btnAdicionaIntervalo");
        openPage("lblMnuEntrada");
        QTest::keyClick(&widget<QSlider>("trkQ_V_Q"), Qt::Key_Right);
        ASSERT_TRUE(window().chart().isVisible());
        ASSERT_EQ(periods().periodCount(), 2);
    }

    QString errorText() {
        QMessageBox* box = window().actions().openErrorBox();
        return box ? box->text() : QString();
    }

    QTemporaryDir folder_;
};

TEST_F(FileMenu, EntriesInOrderWithTheirShortcutsAndDistinctAccelerators) {
    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const Entry expected[] = {
        {"Novo1", "&Novo", "Ctrl+N"},
        {"Abrir1", "&Abrir…", "Ctrl+O"},
        {"AbrirRecente1", "Abrir r&ecente", ""},
        {"Salvar1", "Sa&lvar", "Ctrl+S"},
        {"SalvarComo1", "Salvar &como…", "Ctrl+Shift+S"},
        {"ExportarPeriodos1", "Exportar &períodos (CSV, XLSX)…", ""},
        {"ExportarGrafico1", "Exportar &gráfico…", ""},
        {"ExportarGraficoPeriodos1", "Exportar gráfico dos perío&dos…", ""},
        {"ExportarRelatorio1", "Exportar &relatório (PDF)…", ""},
        {"ImportarMedicoes1", "&Importar medições…", ""},
        {"ExportarModelo1", "Exportar &modelo de medições…", ""},
        {"Sair1", "&Sair", "Ctrl+Q"},
    };
    // The file menu first; the view menu after it.
    ASSERT_EQ(window().menuBar()->actions().size(), 3);
    EXPECT_EQ(window().menuBar()->actions().at(0)->text(), "&Arquivo");
    EXPECT_EQ(window().menuBar()->actions().at(1)->text(), "&Exibir");
    EXPECT_EQ(window().menuBar()->actions().at(2)->text(), "Aj&uda");
    std::vector<QAction*> entries;
    for (QAction* a : menu().actions())
        if (!a->isSeparator()) entries.push_back(a);
    ASSERT_EQ(entries.size(), std::size(expected));
    std::set<QChar> letters;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i]->objectName(), expected[i].name);
        EXPECT_EQ(entries[i]->text(), QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(entries[i]->shortcut().toString(QKeySequence::PortableText), expected[i].shortcut);
        const QString text = entries[i]->text();
        const qsizetype amp = text.indexOf('&');
        ASSERT_GE(amp, 0);
        EXPECT_TRUE(letters.insert(text.at(amp + 1).toLower()).second) << "accelerator used twice";
    }
}

TEST_F(FileMenu, NovoReturnsToAFreshStartWithNothingLeftOver) {
    const auto fresh = shownState(window());
    const auto widgets = window().findChildren<QWidget*>().size();
    setUpSession();
    ASSERT_NE(shownState(window()), fresh);

    const ModalAnswers answers({ModalAnswers::Button{"Não salvar"}});
    QTest::keySequence(&window(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(answers.left(), 0u);
    EXPECT_EQ(differences(shownState(window()), fresh), "");
    EXPECT_TRUE(window().form().form.shown());
    EXPECT_FALSE(entry("ExportarGrafico1").isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window().findChildren<QWidget*>().size(), widgets);

    // The new widgets act on the new form.
    setUpSession();
    EXPECT_EQ(window().form().periods.periodCount(), 2);
    EXPECT_EQ(widget<QTableWidget>("grdPeriodos").rowCount(), 2);
}

TEST_F(FileMenu, MenuEntryCommitsTheEditInProgress) {
    openPage("lblMnuEntrada");
    click("chkQ_QH_E");
    typeInto("edtQ_PH_E", "99");  // above the range: the leave clamps it
    ASSERT_EQ(window().form().form.slot(1).editor.text(), "99");
    chooseThrough("ExportarRelatorio1", file("r.pdf"));
    EXPECT_EQ(window().form().form.slot(1).editor.text(), "12.00");
    EXPECT_EQ(widget<ValueEditorWidget>("edtQ_PH_E").lineEdit()->text(), "12.00");
}

TEST_F(FileMenu, SavedSessionOpensAsItWasSaved) {
    setUpSession();
    openPage("lblMnuDiagrama");  // an opened session shows the diagram page, the chart hidden
    auto saved = shownState(window());
    // "Salvar" with no file yet asks for one, as "Salvar como…" does.
    chooseThrough("Salvar1", file("caso.vorn"));
    EXPECT_EQ(window().files().sessionPath(), file("caso.vorn"));
    const QByteArray bytes = contentsOf(file("caso.vorn"));
    EXPECT_EQ(bytes.toStdString(), vorn::sessionText(window().form()));

    QTest::keySequence(&window(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(window().files().sessionPath(), "");
    chooseThrough("Abrir1", file("caso.vorn"));
    ASSERT_EQ(errorText(), "");
    EXPECT_EQ(window().files().sessionPath(), file("caso.vorn"));
    // The chart's label shows the point last marked, which the opening marks anew; the caption
    // names the file the session now has.
    auto opened = shownState(window());
    EXPECT_EQ(opened["caption"], saved["caption"] + " — caso.vorn[*]");
    for (auto* state : {&saved, &opened}) {
        state->erase("lblGrafico");
        state->erase("caption");
    }
    EXPECT_EQ(differences(opened, saved), "");

    // Now "Salvar" writes to that file at once.
    typeInto("edtVd", "2000");
    entry("Salvar1").trigger();
    EXPECT_EQ(window().findChild<QFileDialog*>("fileDialog"), nullptr);
    EXPECT_NE(contentsOf(file("caso.vorn")), bytes);
    EXPECT_EQ(contentsOf(file("caso.vorn")).toStdString(), vorn::sessionText(window().form()));
}

// Two windows, one file: "Salvar" over a file that another program saved since this window opened
// or saved it asks first, whether from the menu or from the question about unsaved work.
TEST_F(FileMenu, SavingOverAFileChangedElsewhereAsksFirst) {
    const QString own = file("caso.vorn");
    ASSERT_TRUE(window().files().saveTo(own));
    const QString question = "“caso.vorn” foi alterado por outro programa depois de aberto aqui.";
    const auto changedElsewhere = [&](const char* bytes) { vorn::writeFileAtomically(QFile::encodeName(own).toStdString(), bytes); };
    using B = ModalAnswers::Button;

    typeInto("edtVd", "2000");
    changedElsewhere("the other window's");
    {
        const ModalAnswers answers({B{"Cancelar"}});
        entry("Salvar1").trigger();
        EXPECT_EQ(answers.questions(), QStringList{question});
        EXPECT_EQ(contentsOf(own), "the other window's");
        EXPECT_TRUE(window().modified());
    }
    {
        const ModalAnswers answers({B{"Salvar como…"}, ModalAnswers::File{file("outro.vorn")}});
        entry("Salvar1").trigger();
        EXPECT_EQ(answers.left(), 0u);
        EXPECT_EQ(contentsOf(own), "the other window's");
        EXPECT_EQ(contentsOf(file("outro.vorn")).toStdString(), vorn::sessionText(window().form()));
        EXPECT_EQ(window().files().sessionPath(), file("outro.vorn"));
    }
    // Opened here, then saved elsewhere: "Salvar por cima" writes over it, and the next "Salvar"
    // of this window asks nothing.
    ASSERT_TRUE(window().files().saveTo(own));
    ASSERT_TRUE(window().files().openFile(own));
    typeInto("edtVd", "3000");
    changedElsewhere("again the other window's");
    {
        const ModalAnswers answers({B{"Salvar"}, B{"Salvar por cima"}});
        EXPECT_TRUE(window().files().settleUnsavedChanges());
        EXPECT_EQ(answers.questions(), (QStringList{"Salvar as alterações da sessão “caso.vorn”?", question}));
        EXPECT_EQ(contentsOf(own).toStdString(), vorn::sessionText(window().form()));
    }
    typeInto("edtVd", "4000");
    {
        const ModalAnswers answers({B{"Cancelar"}});
        entry("Salvar1").trigger();
        EXPECT_EQ(answers.left(), 1u);
        EXPECT_EQ(contentsOf(own).toStdString(), vorn::sessionText(window().form()));
    }
}

TEST_F(FileMenu, PeriodsExportAsTheHeadlessSideWritesThem) {
    setUpSession();
    chooseThrough("ExportarPeriodos1", file("periodos.csv"));
    const QByteArray csv = contentsOf(file("periodos.csv"));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBFPer\xC3\xADodo,"));
    EXPECT_EQ(csv.toStdString(), vorn::periodsCsv(window().form()));
}

// The same dialog offers the workbook: its filter gives a name typed without an ending ".xlsx".
TEST_F(FileMenu, PeriodsExportAsAWorkbookThroughItsFilter) {
    setUpSession();
    entry("ExportarPeriodos1").trigger();
    auto* dialog = window().findChild<QFileDialog*>("fileDialog");
    ASSERT_NE(dialog, nullptr);
    // The user picks the second filter in the dialog's list of file types.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_TRUE(dialog->selectedNameFilter().endsWith("(*.xlsx)")) << dialog->selectedNameFilter().toStdString();
    dialog->selectFile(file("periodos"));
    static_cast<QDialog*>(dialog)->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(contentsOf(file("periodos.xlsx")).startsWith("PK\x03\x04"));
    EXPECT_FALSE(QFile::exists(file("periodos")));
}

// Files that are no session, the odd and hostile among them, chosen in the window's dialog.
struct BadFile {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* message;  // after "Não foi possível abrir “ruim.vorn”: "
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const BadFile kBadFiles[] = {
    {"Malformed", [](const QString& path) { writeFile(path, "[1, 2"); },
     "o arquivo não é uma sessão do VORN: o texto JSON está incompleto ou malformado (linha 1, coluna 6)"},
    {"NestedTooDeep", [](const QString& path) { writeFile(path, "{\"a\": " + QByteArray(50000, '[') + QByteArray(50000, ']') + "}"); },
     "o texto JSON aninha listas e objetos em mais de 32 níveis (linha 1, coluna 38)"},
    {"DataAfterANul", [](const QString& path) { writeFile(path, QByteArray("[]\0{}", 5)); },
     "há dados depois do fim da sessão (linha 1, coluna 3)"},
    {"TooLarge", [](const QString& path) { writeFile(path, QByteArray((1 << 20) + 1, ' ')); },
     "o arquivo é grande demais (mais de 1 MiB)"},
    {"Pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     "é um pipe, não um arquivo"},
};

class FileMenuBadFile : public FileMenu, public ::testing::WithParamInterface<BadFile> {};

TEST_P(FileMenuBadFile, ShowsItsErrorAndLeavesTheWindowAsItWas) {
    setUpSession();
    const auto before = shownState(window());
    const vorn::MainForm* form = &window().form();
    const QString bad = file("ruim.vorn");
    GetParam().make(bad);
    const ModalAnswers answers({ModalAnswers::Button{"Não salvar"}});
    chooseThrough("Abrir1", bad);
    EXPECT_EQ(errorText().toStdString(), std::string("Não foi possível abrir “ruim.vorn”: ") + GetParam().message + ".");
    EXPECT_EQ(&window().form(), form);
    EXPECT_EQ(differences(shownState(window()), before), "");
    EXPECT_EQ(window().files().sessionPath(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, FileMenuBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// A message quotes the file's name as it is, markup and all.
TEST_F(FileMenu, ErrorBoxShowsPlainText) {
    EXPECT_FALSE(window().files().openFile(file("<b>x.vorn")));
    QMessageBox* box = window().actions().openErrorBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Não foi possível abrir “<b>x.vorn”: o arquivo ou a pasta não existe.");
    ASSERT_TRUE(Qt::mightBeRichText(box->text()));  // which Qt would otherwise show as HTML
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), box->text());
}

// Every way of saving commits the value being typed first: Vd typed as 5, below its minimum, is
// saved as the 10.00 that its leave clamps it to.
TEST_F(FileMenu, SavingCommitsTheEditInProgressOnEveryPath) {
    const auto typeVdBelowItsMinimum = [&] {
        openPage("lblMnuConfigurar");
        typeInto("edtVd", "5");
        ASSERT_EQ(form().flow(vorn::Flow::Vd).editor.text(), "5");
    };
    const QByteArray committed = "\"Vd\": \"10.00\"";

    typeVdBelowItsMinimum();
    ASSERT_TRUE(window().files().saveTo(file("a.vorn")));
    EXPECT_TRUE(contentsOf(file("a.vorn")).contains(committed)) << contentsOf(file("a.vorn")).toStdString();
    EXPECT_EQ(widget<ValueEditorWidget>("edtVd").lineEdit()->text(), "10.00");

    // Ctrl+S to the file the session has, with no dialog.
    typeInto("edtVf", "2000");
    typeVdBelowItsMinimum();
    QTest::keySequence(&window(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(window().findChild<QFileDialog*>("fileDialog"), nullptr);
    EXPECT_TRUE(contentsOf(file("a.vorn")).contains(committed)) << contentsOf(file("a.vorn")).toStdString();
    EXPECT_TRUE(contentsOf(file("a.vorn")).contains("\"Vf\": \"2000\""));

    // The report shows the committed value.
    typeVdBelowItsMinimum();
    ASSERT_TRUE(window().files().exportReportTo(file("r.pdf")));
    EXPECT_EQ(form().flow(vorn::Flow::Vd).editor.text(), "10.00");
}

// "Salvar como…" that fails gives the session no file: the next "Salvar" asks for one again.
TEST_F(FileMenu, FailedSaveAsLeavesTheSessionWithoutAFile) {
    chooseThrough("SalvarComo1", file("gone/a.vorn"));
    EXPECT_TRUE(errorText().startsWith("Não foi possível gravar “a.vorn”")) << errorText().toStdString();
    window().actions().openErrorBox()->close();
    EXPECT_EQ(window().files().sessionPath(), "");
    entry("Salvar1").trigger();
    auto* dialog = window().findChild<QFileDialog*>("fileDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
}

TEST_F(FileMenu, DialogsStartInTheFolderLastUsed) {
    setUpSession();
    QDir(folder_.path()).mkdir("sub");
    chooseThrough("ExportarRelatorio1", file("sub/a.pdf"));
    EXPECT_EQ(window().files().lastFolder(), file("sub"));
    entry("ExportarPeriodos1").trigger();
    auto* dialog = window().findChild<QFileDialog*>("fileDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->directory().absolutePath(), file("sub"));
    dialog->reject();
}

TEST_F(FileMenu, UnwritableTargetShowsAnError) {
    setUpSession();
    // A folder that is not there: no user can write into it.
    EXPECT_FALSE(window().files().exportReportTo(file("gone/r.pdf")));
    EXPECT_TRUE(errorText().startsWith("Não foi possível gravar")) << errorText().toStdString();
    EXPECT_FALSE(QFile::exists(file("gone")));
}

TEST_F(FileMenu, ChartExportsAsPngAtTwiceTheSizeAndAsSvg) {
    setUpSession();
    ASSERT_TRUE(entry("ExportarGrafico1").isEnabled());
    const QSize picture(window().chart().width(), window().chart().height() + form().lblGrafico().geometry().height);

    chooseThrough("ExportarGrafico1", file("grafico.png"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(contentsOf(file("grafico.png")), "PNG"));
    EXPECT_EQ(png.size(), picture * 2);
    // 192 dpi, twice the screen's 96: it prints at the size the SVG and the screen give it.
    EXPECT_EQ(png.dotsPerMeterX(), 7559);
    EXPECT_EQ(png.dotsPerMeterY(), 7559);
    // The curve is red, the marker blue, the label navy on white.
    std::set<QRgb> colours;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) colours.insert(png.pixel(x, y) & 0xFFFFFF);
    for (QRgb c : {0xFF0000u, 0x0000FFu, 0x008000u, 0x000080u, 0xFFFFFFu}) EXPECT_TRUE(colours.count(c)) << std::hex << c;

    ASSERT_TRUE(window().files().exportChartTo(file("grafico.SVG")));
    const QByteArray svg = contentsOf(file("grafico.SVG"));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), picture));
    EXPECT_TRUE(svg.contains(QByteArray::fromStdString(window().form().form.tc().titles().front())));
    EXPECT_TRUE(svg.contains(QByteArray::fromStdString(window().form().form.lblGrafico().caption()).trimmed()));
    // As other programs draw it: the grid's dots keep flat ends (square caps stretch them into
    // dashes), every font falls back on a generic family, the title names the curve.
    const QString svgText = QString::fromUtf8(svg);
    static const QRegularExpression dotted(QStringLiteral("<g [^>]*stroke-dasharray[^>]*>"));
    bool gridSeen = false;
    for (auto match = dotted.globalMatch(svgText); match.hasNext(); gridSeen = true)
        EXPECT_FALSE(match.next().captured().contains("stroke-linecap=\"square\""));
    EXPECT_TRUE(gridSeen);
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    for (auto match = family.globalMatch(svgText); match.hasNext();) {
        const QString families = match.next().captured(1);
        EXPECT_TRUE(families.endsWith(", sans-serif")) << families.toStdString();
    }
    EXPECT_TRUE(svgText.contains("<title>Gráfico VORN: Variável Qualquer, Entrada</title>"));

    EXPECT_FALSE(window().files().exportChartTo(file("grafico.bmp")));
    EXPECT_TRUE(errorText().contains(".png")) << errorText().toStdString();
    EXPECT_FALSE(QFile::exists(file("grafico.bmp")));
}

// The chart of the periods as the results page shows it: at twice its size as a PNG, as an SVG
// whose title names it; each period's three points in their colours.
TEST_F(FileMenu, PeriodsChartExportsAsTheResultsPageShowsIt) {
    setUpSession();
    const auto& onPage = widget<QWidget>("tcPeriodos");
    const QSize size = onPage.size();
    EXPECT_EQ(size, QSize(700, 290));

    chooseThrough("ExportarGraficoPeriodos1", file("periodos.png"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(contentsOf(file("periodos.png")), "PNG"));
    EXPECT_EQ(png.size(), size * 2);
    std::set<QRgb> colours;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) colours.insert(png.pixel(x, y) & 0xFFFFFF);
    for (QRgb c : {0x008000u, 0x0000FFu, 0xFF0000u}) EXPECT_TRUE(colours.count(c)) << std::hex << c;

    ASSERT_TRUE(window().files().exportPeriodsChartTo(file("periodos.svg")));
    const QByteArray svg = contentsOf(file("periodos.svg"));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), size));
    EXPECT_TRUE(QString::fromUtf8(svg).contains("<title>Gráfico VORN: VORNi, Qe e Qs dos períodos</title>"));
}

// The drawing of the periods chart as its SVG holds it: each group's colour with its lines' points
// and its texts with their places.
struct SvgGroup {
    QString stroke;
    std::vector<std::vector<QPointF>> lines;
    std::vector<std::pair<QPointF, QString>> texts;
};

std::vector<SvgGroup> svgGroups(const QString& svg) {
    std::vector<SvgGroup> groups;
    static const QRegularExpression group(QStringLiteral("<g [^>]*stroke=\"([^\"]*)\"[^>]*>(.*?)</g>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("<polyline [^>]*points=\"([^\"]*)\""));
    static const QRegularExpression text(QStringLiteral("<text [^>]*x=\"([^\"]*)\" y=\"([^\"]*)\"[^>]*>([^<]*)</text>"));
    for (auto g = group.globalMatch(svg); g.hasNext();) {
        const auto found = g.next();
        SvgGroup out{found.captured(1), {}, {}};
        for (auto l = line.globalMatch(found.captured(2)); l.hasNext();) {
            std::vector<QPointF> points;
            for (const QString& point : l.next().captured(1).split(u' ', Qt::SkipEmptyParts)) {
                const QStringList xy = point.split(u',');
                points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
            }
            out.lines.push_back(points);
        }
        for (auto t = text.globalMatch(found.captured(2)); t.hasNext();) {
            const auto m = t.next();
            out.texts.emplace_back(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()), m.captured(3).trimmed());
        }
        groups.push_back(std::move(out));
    }
    return groups;
}

// The red line is Qs of each period, at the height the value axis gives it, and the axis's
// numbers stand at their ticks: 0.0 to 1.0 in steps of 0.1, evenly spaced.
TEST_F(FileMenu, PeriodsChartSvgDrawsQsInRedAgainstARightAxis) {
    setUpSession();
    ASSERT_TRUE(window().files().exportPeriodsChartTo(file("periodos.svg")));
    const auto groups = svgGroups(QString::fromUtf8(contentsOf(file("periodos.svg"))));

    // The value axis: its ticks (short lines left of the plot), each with its number beside it.
    std::vector<double> tickRows;
    std::vector<std::pair<double, double>> labels;  // value, baseline
    for (const SvgGroup& g : groups) {
        for (const auto& l : g.lines)
            if (l.size() == 2 && l[0].y() == l[1].y() && l[1].x() - l[0].x() == 3) tickRows.push_back(l[0].y());
        for (const auto& [at, text] : g.texts)
            if (at.x() < 20) labels.emplace_back(text.toDouble(), at.y());
    }
    ASSERT_EQ(labels.size(), 11u);
    ASSERT_EQ(tickRows.size(), 11u);
    const double zero = tickRows.front(), one = tickRows.back();  // drawn from the bottom up
    ASSERT_GT(zero, one);
    const auto rowOf = [&](double v) { return zero - v * (zero - one); };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_DOUBLE_EQ(labels[i].first, static_cast<double>(i) / 10) << i;
        EXPECT_NEAR(tickRows[i], rowOf(labels[i].first), 1.0) << i;
        // The number is centred on its tick, its baseline below it.
        EXPECT_NEAR(labels[i].second - tickRows[i], labels[0].second - tickRows[0], 0.01) << i;
    }

    // The red line: as many points as periods, at the periods' Qs (which differ from their Qe).
    const vorn::StringGrid& grid = periods().grdPeriodos;
    const std::vector<QPointF>* red = nullptr;
    for (const SvgGroup& g : groups)
        for (const auto& l : g.lines)
            if (g.stroke == QLatin1String("#ff0000") && static_cast<int>(l.size()) == periods().periodCount()) red = &l;
    ASSERT_NE(red, nullptr);
    for (int r = 1; r <= periods().periodCount(); ++r) {
        const double qs = std::stod(grid.cell(vorn::kColumnQs, r)), qe = std::stod(grid.cell(vorn::kColumnQe, r));
        ASSERT_GT(std::abs(rowOf(qs) - rowOf(qe)), 2.0) << "the periods do not tell Qs from Qe";
        EXPECT_NEAR((*red)[static_cast<std::size_t>(r - 1)].y(), rowOf(qs), 0.5) << r;
    }
}

// An image that cannot be encoded (a null one, for which no memory could be had) is reported
// rather than written as an empty file.
TEST(ChartPng, ImageThatCannotBeEncodedIsReported) {
    try {
        pngFile(QImage(), QStringLiteral("/tmp/g.png"));
        ADD_FAILURE() << "a null image was encoded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Não foi possível gravar “g.png”: a imagem não pôde ser codificada.");
    }
}

TEST_F(FileMenu, ChartPictureDrawsNothingOutsideItself) {
    // The pH curve starts at 2, so its horizontal guide would start left of the chart.
    openPage("lblMnuEntrada");
    click("chkQ_QH_E");
    ASSERT_EQ(window().form().form.tc().titles().front(), "PH");
    const ChartPicture picture(window().form().form);
    constexpr int kMargin = 40;  // pixels of page around the picture, as in the report
    QImage page(picture.size() + QSize(2 * kMargin, 2 * kMargin), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(kMargin, kMargin);
    picture.paint(painter, 1.0);
    painter.end();
    const QRect inside(QPoint(kMargin, kMargin), picture.size());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (inside.contains(x, y)) continue;
            ASSERT_EQ(page.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
        }
}

TEST_F(FileMenu, ChartExportIsDisabledWithNoCurveShown) {
    EXPECT_FALSE(entry("ExportarGrafico1").isEnabled());  // at start the chart is hidden
    openPage("lblMnuEntrada");
    QTest::keyClick(&widget<QSlider>("trkQ_V_Q"), Qt::Key_Right);
    EXPECT_TRUE(entry("ExportarGrafico1").isEnabled());
    openPage("lblMnuSaida");  // a page switch hides the chart
    EXPECT_FALSE(entry("ExportarGrafico1").isEnabled());
    EXPECT_FALSE(window().files().exportChartTo(file("x.png")));
    EXPECT_FALSE(QFile::exists(file("x.png")));
}

// The report, read back as text.
class Report : public FileMenu {
protected:
    Report() : FileMenu(',') {}
    QString reportText(const QString& pdf) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0) return {};
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
};

TEST_F(Report, ShowsTheFiguresAsTheWindowDoes) {
    // The start values with a comma for the separator and one period; no chart is shown.
    click("btnAdicionaIntervalo");
    const QString pdf = file("relatório.pdf");
    chooseThrough("ExportarRelatorio1", pdf);
    ASSERT_EQ(errorText(), "");
    // Runs of blanks as one: the text is read back from where the letters stand.
    const QString text = reportText(pdf).simplified();
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    const QStringList expected{
        "Sistema de Exemplo. VORNi: 0,813",
        "Variável Qualquer 0,00 1,000", "Variável qualquer 10,00 0,900",
        "Qualidade Entrada, Q = 1,000 (1 fatores)",
        "Qualidade Saída, Q = 0,900 (1 fatores)",
        "Vazão de Entrada (l/s), V = 10,000",
        "Configuração", "Qd: 1,00", "Vd (l/s): 1000,00", "Vf (l/s): 1000,00",
        "CAD: 0,100", "CAIe: 0,347", "CAIs: 0,186", "VORN: 0,813",
        "Período Vf Ve Qe Vs Qs Vd Qr Vr Qd VORNi",
        "VORNt: 0,813",
    };
    for (const QString& figure : expected) EXPECT_TRUE(text.contains(figure)) << figure.toStdString();
    EXPECT_FALSE(text.contains("Reuso")) << "reuse is off";
    // The period title, every line of both results lists and every cell of the periods table, as
    // the window shows them.
    const auto& main = window().form();
    QStringList shown{QString::fromStdString(main.form.lblTitulo2().caption()).simplified()};
    for (const auto& line : main.form.lbxVORNi().lines()) shown << QString::fromStdString(line).simplified();
    for (const auto& line : main.periods.lbxVORNt.lines()) shown << QString::fromStdString(line).simplified();
    for (int c = 0; c < vorn::kGridColumns; ++c) shown << QString::fromStdString(main.periods.grdPeriodos.cell(c, 1));
    for (const QString& line : shown) EXPECT_TRUE(text.contains(line)) << line.toStdString();
}

TEST(CommandLine, OpensTheFileAfterStartUpOrShowsItsErrorOverAFreshWindow) {
    QTemporaryDir folder;
    const QString good = folder.filePath("caso.vorn"), bad = folder.filePath("ruim.vorn");
    {
        vorn::MainForm saved('.', vorn::buildVersion());
        saved.form.FormShow();
        vorn::UserInput(saved.form.focus()).type(saved.form.flow(vorn::Flow::Vd).editor, "2000");
        vorn::saveSession(saved, good.toStdString());
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"VORN session\", \"version\": 99}");
    }
    EXPECT_EQ(parseCommandLine({}).command.file, "");
    EXPECT_EQ(parseCommandLine({"x.vorn"}).command.file, QDir::current().absoluteFilePath("x.vorn"));

    TfrmPrincipal fresh('.');
    startWindow(fresh, parseCommandLine({}).command);
    TfrmPrincipal opened('.');
    startWindow(opened, parseCommandLine({good}).command);
    EXPECT_EQ(opened.actions().openErrorBox(), nullptr);
    EXPECT_EQ(opened.findChild<ValueEditorWidget*>("edtVd")->lineEdit()->text(), "2000");
    EXPECT_EQ(opened.files().sessionPath(), good);

    TfrmPrincipal refused('.');
    startWindow(refused, parseCommandLine({bad}).command);
    ASSERT_NE(refused.actions().openErrorBox(), nullptr);
    EXPECT_TRUE(refused.actions().openErrorBox()->isVisible());
    EXPECT_TRUE(refused.form().form.shown());
    EXPECT_EQ(differences(shownState(refused), shownState(fresh)), "");
    refused.actions().openErrorBox()->close();
}

}  // namespace

}  // namespace vorn::ui::testing
