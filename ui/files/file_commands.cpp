/*
 * Builds the menu and takes its entries from the click to the finished file. An entry that needs a
 * name commits the edit or settles unsaved work, opens a dialog, and leaves the rest to a callback
 * that calls the matching public operation, which reports its own errors. Opening and saving also
 * update the session's path, its stamp and the recent list. The stamp is what later tells
 * saveToSessionFile() whether the file on disk is still the one this window knew. Code that must
 * know the outcome before going on uses the dialog that waits, saveThroughDialog().
 */
#include "file_commands.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <filesystem>
#include <memory>

#include "chart_picture.h"
#include "file_io.h"
#include "local_path.h"
#include "measurement_commands.h"
#include "recent_files.h"
#include "report.h"
#include "session_commands.h"
#include "uPrincipal.h"
#include "changed_file_question.h"
#include "unsaved_question.h"

namespace vorn::ui {

namespace {

using FileKind = FileCommands::FileKind;
// In these kinds the suffix is the first extension of the first filter, so it fits the filter
// proposed until fileDialog() sees another one picked.
const FileKind kOpenSession{"Abrir sessão", "Sessões VORN (*.vorn);;Todos os arquivos (*)", "vorn"};
const FileKind kSaveSession{"Salvar sessão", "Sessões VORN (*.vorn)", "vorn"};
const FileKind kPeriodsTable{"Exportar períodos", "Planilhas CSV (*.csv);;Pastas de trabalho XLSX (*.xlsx)", "csv"};
const FileKind kChartPicture{"Exportar gráfico", "Imagens PNG (*.png);;Imagens SVG (*.svg)", "png"};
const FileKind kPeriodsChartPicture{"Exportar gráfico dos períodos", "Imagens PNG (*.png);;Imagens SVG (*.svg)", "png"};
const FileKind kReportPdf{"Exportar relatório", "Documentos PDF (*.pdf)", "pdf"};
const FileKind kMeasurements{"Importar medições", "Tabelas (*.csv *.xlsx);;Planilhas CSV (*.csv);;Pastas de trabalho XLSX (*.xlsx);;Todos os arquivos (*)", "csv"};
const FileKind kMeasurementTemplate{"Exportar modelo de medições", "Planilhas CSV (*.csv);;Pastas de trabalho XLSX (*.xlsx)", "csv"};

// `run` is the action and also the entry's identity: the constructor compares it to find the two
// entries that need more than a plain connection.
struct MenuEntry {
    const char* name;
    const char* caption;   // with its accelerator
    const char* shortcut;  // portable text; "" for none
    void (FileCommands::*run)();
    bool separatorBefore;
};

}  // namespace

FileCommands::FileCommands(TfrmPrincipal& window, QMenuBar& menuBar)
    : window_(window), lastFolder_(RecentFiles::lastFolder()) {
    menu_ = menuBar.addMenu(QStringLiteral("&Arquivo"));
    menu_->setObjectName(QStringLiteral("Arquivo1"));
    // Keep the size equal to the rows: with a row too few, the array would end in an entry whose
    // `run` is null.
    const std::array<MenuEntry, 11> entries{{
        {"Novo1", "&Novo", "Ctrl+N", &FileCommands::guardedNew, false},
        {"Abrir1", "&Abrir…", "Ctrl+O", &FileCommands::open, false},
        {"Salvar1", "Sa&lvar", "Ctrl+S", &FileCommands::save, false},
        {"SalvarComo1", "Salvar &como…", "Ctrl+Shift+S", &FileCommands::saveAs, false},
        {"ExportarPeriodos1", "Exportar &períodos (CSV, XLSX)…", "", &FileCommands::exportPeriods, true},
        {"ExportarGrafico1", "Exportar &gráfico…", "", &FileCommands::exportChart, false},
        {"ExportarGraficoPeriodos1", "Exportar gráfico dos perío&dos…", "", &FileCommands::exportPeriodsChart, false},
        {"ExportarRelatorio1", "Exportar &relatório (PDF)…", "", &FileCommands::exportReport, false},
        {"ImportarMedicoes1", "&Importar medições…", "", &FileCommands::importMeasurements, true},
        {"ExportarModelo1", "Exportar &modelo de medições…", "", &FileCommands::exportTemplate, false},
        {"Sair1", "&Sair", "Ctrl+Q", &FileCommands::quit, true},
    }};
    // Made before the loop over the entries, which inserts it right after "Abrir".
    recent_ = new QMenu(QStringLiteral("Abrir r&ecente"), menu_);
    recent_->setObjectName(QStringLiteral("mnuAbrirRecente"));
    recent_->menuAction()->setObjectName(QStringLiteral("AbrirRecente1"));
    // All the slots are created once, empty; listRecent() fills, shows and hides them.
    for (int i = 1; i <= RecentFiles::kMaximum; ++i) {
        QAction* action = recent_->addAction(QString());
        action->setObjectName(QStringLiteral("Recente%1").arg(i));
        // The path is read when the entry is triggered, not when it is connected, so it follows
        // the latest listing. toString() gives openRecent() a string of its own, which stays valid
        // while the entries are relisted.
        QObject::connect(action, &QAction::triggered, &window_, [this, action] { openRecent(action->data().toString()); });
    }
    for (const auto& entry : entries) {
        if (entry.separatorBefore) menu_->addSeparator();
        QAction* action = menu_->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut), QKeySequence::PortableText));
        if (entry.run == &FileCommands::exportChart) exportChart_ = action;
        // `run` is captured by value because `entries` is gone when the constructor returns.
        QObject::connect(action, &QAction::triggered, &window_, [this, run = entry.run] { (this->*run)(); });
        if (entry.run == &FileCommands::open) menu_->addMenu(recent_);
    }
    // Another run may have changed the list since.
    QObject::connect(menu_, &QMenu::aboutToShow, recent_, [this] { listRecent(); });
    // Needed before the menu is first shown, so that empty slots are hidden and the submenu's
    // enabled state is right.
    listRecent();
}

void FileCommands::listRecent() {
    // The entries stay the same objects, so that one can be relisted while it is being triggered.
    const QStringList files = RecentFiles::list();
    const QList<QAction*> entries = recent_->actions();
    for (int i = 0; i < entries.size(); ++i) {
        // Slots past the end of the list are hidden and lose their path: with 3 files, entries 4
        // and up.
        const bool listed = i < files.size();
        entries[i]->setVisible(listed);
        entries[i]->setData(listed ? files[i] : QString());
        // In a menu text a single & marks the accelerator, so "a&b.vorn" is written "a&&b.vorn" to
        // show as it is.
        const QString shown = listed ? QDir::toNativeSeparators(files[i]).replace(u'&', QStringLiteral("&&")) : QString();
        entries[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    }
    recent_->menuAction()->setEnabled(!files.isEmpty());
}

void FileCommands::remember(const QString& path) {
    // Made absolute so that the entry still finds the file in a run started from another folder.
    RecentFiles::add(QFileInfo(path).absoluteFilePath());
    listRecent();
}

// A file that is gone is dropped from the list before any question about unsaved work, and the
// session stays as it is.
void FileCommands::openRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        RecentFiles::remove(path);
        listRecent();
        window_.actions().report(
            QStringLiteral("A sessão “%1” não existe mais e foi retirada da lista de sessões recentes.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    openGuarded(path);
}

// The edit is committed before modified() is read, since the commit itself may be what changes the
// session.
bool FileCommands::settleUnsavedChanges() {
    commitEdit();
    if (!window_.modified()) return true;
    const QString name = sessionPath().isEmpty() ? QStringLiteral("Sessão nova") : QFileInfo(sessionPath()).fileName();
    switch (askToSave(window_, name)) {
    case UnsavedAnswer::Save:
        // A session without a file needs the dialog that waits: saveAs() returns before the user
        // has chosen, so it could not tell whether the action may go on.
        return sessionPath().isEmpty() ? saveThroughDialog() : saveToSessionFile();
    case UnsavedAnswer::Discard:
        // The form is not touched here and may still count as modified; replacing it or closing is
        // up to the caller.
        Q_EMIT window_.changesDiscarded();
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void FileCommands::openGuarded(const QString& path) {
    if (settleUnsavedChanges()) openFile(path);
}

void FileCommands::guardedNew() {
    if (settleUnsavedChanges()) newSession();
}

void FileCommands::quit() {
    // The window's close asks about unsaved work, as its close button does.
    window_.close();
}

void FileCommands::follow(vorn::Form& form) {
    // Holds a reference to `form`, so follow() must be called again for every form that takes its
    // place; the new subscriptions then replace the old ones.
    const auto update = [this, &form] { exportChart_->setEnabled(form.chartShowsCurve()); };
    followed_ = {form.tc().addObserver(update), form.pgControle().addObserver(update)};
    // The observers tell only of later changes, so the present state is applied once by hand.
    update();
}

const QString& FileCommands::sessionPath() const { return window_.sessionFile(); }

// The path is kept by the window and the stamp here. Set them together through this method:
// saveToSessionFile() compares the stamp with the file at that path.
void FileCommands::setSessionFile(const QString& path, std::optional<vorn::FileStamp> stamp) {
    sessionStamp_ = stamp;
    window_.setSessionFile(path);
}

bool FileCommands::saveToSessionFile() {
    // A copy, because sessionPath() refers to the window's own string, which saveTo() sets again.
    const QString path = sessionPath();
    const auto now = vorn::fileStamp(toPath(path));
    // A file that no longer exists has no stamp and is written without a question. One that exists
    // while sessionStamp_ is empty counts as changed, since an empty optional differs from any
    // value.
    if (now && now != sessionStamp_) {
        switch (askAboutChangedFile(window_, QFileInfo(path).fileName())) {
        case ChangedFileAnswer::Overwrite: break;
        case ChangedFileAnswer::SaveAs: return saveThroughDialog();
        case ChangedFileAnswer::Cancel: return false;
        }
    }
    return saveTo(path);
}

void FileCommands::commitEdit() {
    // Read before the commit, which takes the focus away from the control.
    focusBefore_ = QApplication::focusWidget();
    window_.actions().input([](vorn::UserInput& input) { return input.commitEdit(); });
}

// Turns anything derived from std::exception into a message and false, so callers need no try of
// their own.
bool FileCommands::attempt(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const std::exception& error) {
        window_.actions().report(QString::fromStdString(error.what()));
        return false;
    }
}

bool FileCommands::writeExport(const QString& path, const std::function<QByteArray()>& bytesOf) {
    return attempt([&] {
        // Built in full before the file is touched and inside attempt(), so a failure while
        // drawing is reported too and leaves an existing file alone. The size is passed along
        // because the bytes may contain zeros.
        const QByteArray bytes = bytesOf();
        vorn::writeFileAtomically(toPath(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

QFileDialog& FileCommands::fileDialog(const FileKind& kind, bool saving, const QString& proposed) {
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
        // For "Imagens SVG (*.svg)" the star is at 13 and the parenthesis at 18, so 18 - 13 - 2 =
        // 3 characters from 15 on give "svg". A filter without "*.", such as "(*)", leaves the
        // suffix as it was.
        if (star >= 0) dialog->setDefaultSuffix(filter.mid(star + 2, filter.indexOf(u')', star) - star - 2));
    });
    if (!proposed.isEmpty()) dialog->selectFile(proposed);
    QObject::connect(dialog, &QFileDialog::fileSelected, &window_, [this](const QString& file) {
        lastFolder_ = QFileInfo(file).absolutePath();
        RecentFiles::setLastFolder(lastFolder_);
    });
    // Closed, the dialog gives the focus back to the control that had it (unless the file opened
    // a new form, whose widgets are new).
    QObject::connect(dialog, &QDialog::finished, &window_, [this] {
        // The QPointer is null when the widget was deleted with its form; a widget of another
        // window or a disabled one is passed over.
        if (focusBefore_ && focusBefore_->window() == &window_ && focusBefore_->isEnabled())
            focusBefore_->setFocus(Qt::OtherFocusReason);
    });
    return *dialog;
}

void FileCommands::askFile(const FileKind& kind, bool saving, const QString& proposed,
                           std::function<void(const QString&)> chosen) {
    QFileDialog& dialog = fileDialog(kind, saving, proposed);
    // Connected after fileDialog()'s own handler, and Qt calls them in that order, so lastFolder_
    // is already up to date when `chosen` runs.
    QObject::connect(&dialog, &QFileDialog::fileSelected, &window_, std::move(chosen));
    // Returns at once; whatever depends on the file belongs in `chosen`.
    dialog.open();
}

bool FileCommands::saveThroughDialog() {
    QFileDialog& dialog = fileDialog(kSaveSession, true, {});
    QString chosen;
    QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog, [&chosen](const QString& file) { chosen = file; });
    // With WA_DeleteOnClose set, exec() deletes the dialog before it returns, so from here on only
    // `chosen` may be used. It stays empty when the dialog is cancelled.
    dialog.exec();
    return !chosen.isEmpty() && saveTo(chosen);
}

void FileCommands::newSession() {
    commitEdit();
    // Read from the old form before replaceForm() puts the new one in its place, so a fresh start
    // keeps the decimal separator.
    const char separator = window_.form().form.decimalSeparator();
    window_.replaceForm(std::make_unique<vorn::MainForm>(separator, window_.version()));
    setSessionFile({}, std::nullopt);
}

bool FileCommands::openFile(const QString& path) {
    // Taken before it is read: a change made meanwhile is one this window has not seen.
    const auto stamp = vorn::fileStamp(toPath(path));
    std::unique_ptr<vorn::MainForm> opened;
    const vorn::ErrorBoxes boxes = vorn::openCommand(window_.form(), toPath(path), window_.version(), opened);
    // The form, not the list of errors, decides success: boxes are shown in either case, after the
    // window has changed.
    const bool done = opened != nullptr;
    if (done) {
        window_.replaceForm(std::move(opened));
        setSessionFile(path, stamp);
        remember(path);
    }
    window_.actions().report(boxes);
    return done;
}

bool FileCommands::saveTo(const QString& path) {
    bool written = false;
    const vorn::ErrorBoxes boxes = vorn::saveCommand(window_.form(), toPath(path), &written);
    if (written) {
        window_.changes().markSaved();
        // The stamp is taken again after the write; with the old one, the next "Salvar" would take
        // this window's own save for another program's change.
        setSessionFile(path, vorn::fileStamp(toPath(path)));
        remember(path);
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
    // Checked after the commit, which may change what the chart shows; without a curve it returns
    // false with no message and no file.
    if (!window_.form().form.chartShowsCurve()) return false;
    return writeExport(path, [&] { return chartFile(window_.form().form, path); });
}

bool FileCommands::exportPeriodsChartTo(const QString& path) {
    commitEdit();
    return writeExport(path, [&] { return periodsChartFile(window_.form(), path); });
}

bool FileCommands::exportReportTo(const QString& path) {
    commitEdit();
    // For a session without a file the name handed to the report is empty.
    return writeExport(path, [&] { return reportPdf(window_.form(), QFileInfo(sessionPath()).fileName().toStdString()); });
}

bool FileCommands::importMeasurementsFrom(const QString& path) {
    // Every row goes through the controls: a long table takes seconds.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const vorn::ImportReport report = vorn::importCommand(window_.form(), toPath(path));
    // Restored before the boxes open, so they do not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    window_.actions().report(report.errors);
    if (report.summary) window_.actions().inform(QString::fromStdString(*report.summary));
    // Errors and a summary can come together; the summary alone marks the table as accepted.
    return report.summary.has_value();
}

bool FileCommands::exportTemplateTo(const QString& path) {
    const vorn::ErrorBoxes boxes = vorn::exportTemplateCommand(window_.form(), toPath(path));
    window_.actions().report(boxes);
    return boxes.empty();
}

void FileCommands::open() {
    if (!settleUnsavedChanges()) return;
    // Calls openFile() and not openGuarded(), since unsaved work was settled before the dialog;
    // the guard would ask a second time.
    askFile(kOpenSession, false, {}, [this](const QString& file) { openFile(file); });
}

void FileCommands::save() {
    if (sessionPath().isEmpty())
        saveAs();
    else
        saveToSessionFile();
}

void FileCommands::saveAs() {
    commitEdit();
    // Proposes the present file, or no name for a new session. saveTo() is called directly, so the
    // stamp is not compared here.
    askFile(kSaveSession, true, sessionPath(), [this](const QString& file) { saveTo(file); });
}

// As in the exports below, the commit comes before the dialog because it also notes which widget
// gets the focus back; without it, fileDialog() would use the one noted by an earlier entry.
void FileCommands::exportPeriods() {
    commitEdit();
    askFile(kPeriodsTable, true, {}, [this](const QString& file) { exportPeriodsTo(file); });
}

void FileCommands::exportChart() {
    commitEdit();
    // exportChartTo() commits again, since it can also be called without this dialog.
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

// The import asks about unsaved work first, as the entries that replace the session do.
void FileCommands::importMeasurements() {
    if (!settleUnsavedChanges()) return;
    askFile(kMeasurements, false, {}, [this](const QString& file) { importMeasurementsFrom(file); });
}

void FileCommands::exportTemplate() {
    commitEdit();
    askFile(kMeasurementTemplate, true, {}, [this](const QString& file) { exportTemplateTo(file); });
}

}  // namespace vorn::ui
