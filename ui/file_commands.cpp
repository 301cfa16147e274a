/*
 * Fills the window's file menu and carries out its commands on sessions, exports, imports and the
 * measurement template. A command that needs a file commits the pending edit and calls askFile,
 * which returns at once; the file chosen later goes to the method that takes a path, and that one
 * does the work and returns whether it succeeded. Messages go to the user through the window's
 * actions. The form and the session's path belong to the window, so both are fetched from it at
 * each use, while this class keeps the last folder and the control that had the focus.
 */
#include "file_commands.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <array>
#include <filesystem>
#include <memory>

#include "chart_picture.h"
#include "file_io.h"
#include "measurement_commands.h"
#include "report.h"
#include "session_commands.h"
#include "uPrincipal.h"

namespace vorn::ui {

namespace {

using FileKind = FileCommands::FileKind;
// In these filters ";;" separates the choices of the dialog. The suffix is that of the first
// choice, the one in force until the user picks another, so the two must change together.
const FileKind kOpenSession{"Abrir sessão", "Sessões VORN (*.vorn);;Todos os arquivos (*)", "vorn"};
const FileKind kSaveSession{"Salvar sessão", "Sessões VORN (*.vorn)", "vorn"};
const FileKind kPeriodsTable{"Exportar períodos", "Planilhas CSV (*.csv);;Pastas de trabalho XLSX (*.xlsx)", "csv"};
const FileKind kChartPicture{"Exportar gráfico", "Imagens PNG (*.png);;Imagens SVG (*.svg)", "png"};
const FileKind kPeriodsChartPicture{"Exportar gráfico dos períodos", "Imagens PNG (*.png);;Imagens SVG (*.svg)", "png"};
const FileKind kReportPdf{"Exportar relatório", "Documentos PDF (*.pdf)", "pdf"};
const FileKind kMeasurements{"Importar medições", "Planilhas CSV (*.csv);;Todos os arquivos (*)", "csv"};
const FileKind kMeasurementTemplate{"Exportar modelo de medições", "Planilhas CSV (*.csv);;Pastas de trabalho XLSX (*.xlsx)", "csv"};

struct MenuEntry {
    const char* name;
    const char* caption;   // with its accelerator
    const char* shortcut;  // portable text; "" for none
    void (FileCommands::*run)();  // nullptr: Sair
    bool separatorBefore;
};

// A QString holds UTF-16, while a path built from a std::string expects the bytes of the file
// system's encoding, which encodeName supplies.
std::filesystem::path toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

FileCommands::FileCommands(TfrmPrincipal& window, QMenuBar& menuBar) : window_(window) {
    menu_ = menuBar.addMenu(QStringLiteral("&Arquivo"));
    menu_->setObjectName(QStringLiteral("Arquivo1"));
    // The size must match the rows. With too few, the remaining entries would be zeroed, and a
    // null `run` makes an item that quits the application.
    const std::array<MenuEntry, 11> entries{{
        {"Novo1", "&Novo", "Ctrl+N", &FileCommands::newSession, false},
        {"Abrir1", "&Abrir…", "Ctrl+O", &FileCommands::open, false},
        {"Salvar1", "Sa&lvar", "Ctrl+S", &FileCommands::save, false},
        {"SalvarComo1", "Salvar &como…", "Ctrl+Shift+S", &FileCommands::saveAs, false},
        {"ExportarPeriodos1", "Exportar &períodos (CSV, XLSX)…", "", &FileCommands::exportPeriods, true},
        {"ExportarGrafico1", "Exportar &gráfico…", "", &FileCommands::exportChart, false},
        {"ExportarGraficoPeriodos1", "Exportar gráfico dos perío&dos…", "", &FileCommands::exportPeriodsChart, false},
        {"ExportarRelatorio1", "Exportar &relatório (PDF)…", "", &FileCommands::exportReport, false},
        {"ImportarMedicoes1", "&Importar medições…", "", &FileCommands::importMeasurements, true},
        {"ExportarModelo1", "Exportar &modelo de medições…", "", &FileCommands::exportTemplate, false},
        {"Sair1", "&Sair", "Ctrl+Q", nullptr, true},
    }};
    for (const auto& entry : entries) {
        if (entry.separatorBefore) menu_->addSeparator();
        QAction* action = menu_->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut), QKeySequence::PortableText));
        // Kept so that follow can enable and disable this item; the constructor must therefore
        // have run before follow.
        if (entry.run == &FileCommands::exportChart) exportChart_ = action;
        // The lambda holds `this`, but the connection ends with the window, so this object must
        // live as long as the menu can trigger. `run` is copied because `entry` refers to an array
        // that goes away with the constructor.
        if (entry.run)
            QObject::connect(action, &QAction::triggered, &window_, [this, run = entry.run] { (this->*run)(); });
        else  // Sair1Click: the application ends at once; nothing is saved.
            QObject::connect(action, &QAction::triggered, qApp, &QApplication::quit);
    }
}

// `update` holds a reference to this form, so a new form needs its own call, which replaces both
// entries of followed_. The last line sets the item's state at once, without waiting for a first
// notification.
void FileCommands::follow(vorn::Form& form) {
    const auto update = [this, &form] { exportChart_->setEnabled(form.chartShowsCurve()); };
    followed_ = {form.tc().addObserver(update), form.pgControle().addObserver(update)};
    update();
}

const QString& FileCommands::sessionPath() const { return window_.sessionFile(); }

// The focus is noted first, before the commit or a dialog can move it; askFile's dialog gives it
// back on closing.
void FileCommands::commitEdit() {
    focusBefore_ = QApplication::focusWidget();
    window_.actions().input([](vorn::UserInput& input) { return input.commitEdit(); });
}

// Turns an exception into a message and a false result, so that none passes through Qt's event
// loop, which does not support it. Only types derived from std::exception are caught.
bool FileCommands::attempt(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const std::exception& error) {
        window_.actions().report(QString::fromStdString(error.what()));
        return false;
    }
}

// The bytes are composed in full before the file is touched: if reportPdf throws, for instance,
// nothing is written and an existing file stays as it was. The size is passed explicitly because
// PDF and PNG data may contain zero bytes.
bool FileCommands::writeExport(const QString& path, const std::function<QByteArray()>& bytesOf) {
    return attempt([&] {
        const QByteArray bytes = bytesOf();
        vorn::writeFileAtomically(toPath(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

// `chosen` runs after this function has returned, and not at all if the user cancels, so it must
// not refer to the caller's local variables.
void FileCommands::askFile(const FileKind& kind, bool saving, const QString& proposed,
                           std::function<void(const QString&)> chosen) {
    auto* dialog = new QFileDialog(&window_, QString::fromUtf8(kind.title), lastFolder_, QString::fromUtf8(kind.filters));
    dialog->setObjectName(QStringLiteral("fileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own dialog, whose texts are in Portuguese whatever the desktop's language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QString::fromLatin1(kind.suffix));
    // A name typed without an extension gets the one of the filter chosen.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        const qsizetype star = filter.indexOf(QLatin1String("*."));
        if (star >= 0) dialog->setDefaultSuffix(filter.mid(star + 2, filter.indexOf(u')', star) - star - 2));
    });
    if (!proposed.isEmpty()) dialog->selectFile(proposed);
    QObject::connect(dialog, &QFileDialog::fileSelected, &window_, [this, chosen = std::move(chosen)](const QString& file) {
        lastFolder_ = QFileInfo(file).absolutePath();
        chosen(file);
    });
    // Closed, the dialog gives the focus back to the control that had it (unless the file opened
    // a new form, whose widgets are new).
    QObject::connect(dialog, &QDialog::finished, &window_, [this] {
        if (focusBefore_ && focusBefore_->window() == &window_ && focusBefore_->isEnabled())
            focusBefore_->setFocus(Qt::OtherFocusReason);
    });
    // Shows the dialog modal to the window without waiting for it, unlike exec, which would run a
    // nested event loop here.
    dialog->open();
}

void FileCommands::newSession() {
    commitEdit();
    // Read before replaceForm, since the new form takes over the separator of the one it replaces.
    const char separator = window_.form().form.decimalSeparator();
    window_.replaceForm(std::make_unique<vorn::MainForm>(separator, window_.version()));
    // An empty path marks a session without a file, which makes save ask for a name.
    window_.setSessionFile({});
}

// Success is judged by `opened`, not by the messages, which are reported either way. On failure
// the current form and its path stay in place.
bool FileCommands::openFile(const QString& path) {
    std::unique_ptr<vorn::MainForm> opened;
    const vorn::ErrorBoxes boxes = vorn::openCommand(window_.form(), toPath(path), window_.version(), opened);
    const bool done = opened != nullptr;
    if (done) {
        window_.replaceForm(std::move(opened));
        window_.setSessionFile(path);
    }
    window_.actions().report(boxes);
    return done;
}

bool FileCommands::saveTo(const QString& path) {
    bool written = false;
    const vorn::ErrorBoxes boxes = vorn::saveCommand(window_.form(), toPath(path), &written);
    // Changes count as saved, and the path becomes the session's, only once the file is written;
    // after a failure the session keeps its old path and its unsaved state.
    if (written) {
        window_.changes().markSaved();
        window_.setSessionFile(path);
    }
    window_.actions().report(boxes);
    return written;
}

bool FileCommands::exportPeriodsTo(const QString& path) {
    const vorn::ErrorBoxes boxes = vorn::exportPeriodsCommand(window_.form(), toPath(path));
    window_.actions().report(boxes);
    return boxes.empty();
}

bool FileCommands::exportChartTo(const QString& path) {
    commitEdit();
    // Tested after the commit, which may change what the chart shows. Without a curve nothing is
    // written and no message appears.
    if (!window_.form().form.chartShowsCurve()) return false;
    return writeExport(path, [&] { return chartFile(window_.form().form, path); });
}

bool FileCommands::exportPeriodsChartTo(const QString& path) {
    commitEdit();
    return writeExport(path, [&] { return periodsChartFile(window_.form(), path); });
}

bool FileCommands::exportReportTo(const QString& path) {
    commitEdit();
    // Only the file's name reaches the report: "/dados/a.vorn" gives a title ending in ": a.vorn",
    // and a session without a file gives a title without that ending. The date is reportPdf's
    // default, the current time.
    return writeExport(path, [&] { return reportPdf(window_.form(), QFileInfo(sessionPath()).fileName().toStdString()); });
}

bool FileCommands::importMeasurementsFrom(const QString& path) {
    const vorn::ImportReport report = vorn::importCommand(window_.form(), toPath(path));
    window_.actions().report(report.errors);
    if (report.summary) window_.actions().inform(QString::fromStdString(*report.summary));
    // A summary means success; errors are reported independently of it, so both can appear for one
    // import.
    return report.summary.has_value();
}

bool FileCommands::exportTemplateTo(const QString& path) {
    const vorn::ErrorBoxes boxes = vorn::exportTemplateCommand(window_.form(), toPath(path));
    window_.actions().report(boxes);
    return boxes.empty();
}

void FileCommands::open() {
    commitEdit();
    askFile(kOpenSession, false, {}, [this](const QString& file) { openFile(file); });
}

void FileCommands::save() {
    if (sessionPath().isEmpty())
        saveAs();
    else
        saveTo(sessionPath());
}

void FileCommands::saveAs() {
    commitEdit();
    // The current path is proposed as the name; when it is empty, askFile selects nothing.
    askFile(kSaveSession, true, sessionPath(), [this](const QString& file) { saveTo(file); });
}

void FileCommands::exportPeriods() {
    commitEdit();
    askFile(kPeriodsTable, true, {}, [this](const QString& file) { exportPeriodsTo(file); });
}

void FileCommands::exportChart() {
    commitEdit();
    askFile(kChartPicture, true, {}, [this](const QString& file) { exportChartTo(file); });
}

void FileCommands::exportPeriodsChart() {
    commitEdit();
    askFile(kPeriodsChartPicture, true, {}, [this](const QString& file) { exportPeriodsChartTo(file); });
}

void FileCommands::exportReport() {
    commitEdit();
    askFile(kReportPdf, true, {}, [this](const QString& file) { exportReportTo(file); });
}

// The one entry of the import: the place where a guard of unsaved changes asks first.
void FileCommands::importMeasurements() {
    commitEdit();
    askFile(kMeasurements, false, {}, [this](const QString& file) { importMeasurementsFrom(file); });
}

void FileCommands::exportTemplate() {
    commitEdit();
    askFile(kMeasurementTemplate, true, {}, [this](const QString& file) { exportTemplateTo(file); });
}

}  // namespace vorn::ui
