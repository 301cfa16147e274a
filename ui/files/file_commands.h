// The menu "&Arquivo": a fresh start, session files, the recent ones, the exports and the end of
// the program. Every entry first commits the edit in progress, as a click on a menu label does;
// an entry that needs a file asks for its name in Qt's file dialog, which opens in the folder
// last used (kept across runs). An entry that would replace a modified session, or end the
// program, first asks whether to save it. Reading, checking and writing session files and the CSV are the headless side's;
// the chart picture and the report are drawn here. A file that cannot be read or written is
// reported in the window's error box, and then the window is as it was.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "file_io.h"
#include "observers.h"

class QAction;
class QFileDialog;
class QMenu;
class QMenuBar;

namespace vorn {
class Form;
}

namespace vorn::ui {

class TfrmPrincipal;

class FileCommands {
public:
    FileCommands(TfrmPrincipal& window, QMenuBar& menuBar);

    QMenu& menu() const { return *menu_; }
    // Follows the form that the window shows (the chart export's enabled state).
    void follow(vorn::Form& form);
    QAction& exportChartAction() const { return *exportChart_; }

    // The guard of unsaved work, for every action that would replace or end the session: commits
    // the edit, then, while the session is modified, asks whether to save it. True when the action
    // may go on (saved, or the answer "Não salvar", which the window tells as changesDiscarded),
    // false when it is cancelled: the answer "Cancelar", the save dialog of a session without a
    // file cancelled, or a save that failed. Nothing is asked while nothing changed.
    bool settleUnsavedChanges();
    // Opens the file through the guard (a recent entry, a dropped file).
    void openGuarded(const QString& path);
    // The recent sessions' entry "Abrir recente" and its menu, as they stand now.
    QMenu& recentMenu() const { return *recent_; }

    // The operations behind the entries, once the file is named; each commits the edit first
    // and tells whether it succeeded. None asks about unsaved work.
    void newSession();
    bool openFile(const QString& path);
    bool saveTo(const QString& path);
    bool exportPeriodsTo(const QString& path);
    bool exportChartTo(const QString& path);
    bool exportPeriodsChartTo(const QString& path);
    bool exportReportTo(const QString& path);
    // A table of measurements entered row by row; false where the table was refused.
    bool importMeasurementsFrom(const QString& path);
    bool exportTemplateTo(const QString& path);

    // The session file last opened or saved ("" after a fresh start): where "Salvar" writes.
    const QString& sessionPath() const;
    // The file's stamp when this window last opened or saved it (none: it was not there).
    const std::optional<vorn::FileStamp>& sessionStamp() const { return sessionStamp_; }
    // The session's file and its stamp then: a session restored after a crash takes its own.
    void setSessionFile(const QString& path, std::optional<vorn::FileStamp> stamp);
    // The folder of the file last chosen in a dialog, in this run or an earlier one ("" before
    // the first).
    const QString& lastFolder() const { return lastFolder_; }

    // What a file dialog asks for.
    struct FileKind {
        const char* title;
        const char* filters;  // ";;" between filters; the first one is proposed
        const char* suffix;   // added to a name typed without one
    };

private:
    void guardedNew();
    void open();
    void save();
    void saveAs();
    void exportPeriods();
    void exportChart();
    void exportPeriodsChart();
    void exportReport();
    void importMeasurements();
    void exportTemplate();
    void quit();
    void openRecent(const QString& path);
    // The recent entries as the list stands; the entry is greyed out while it is empty.
    void listRecent();
    // A session opened or saved goes to the top of the recent ones.
    void remember(const QString& path);

    // Commits the edit, which leaves no control with the focus; the widget that had it gets it back
    // when the file dialog closes.
    void commitEdit();
    // A file dialog for `kind`, in the folder last used; a file chosen makes its folder the last.
    QFileDialog& fileDialog(const FileKind& kind, bool saving, const QString& proposed);
    // Opens the file dialog; `chosen` runs with the file the user accepts.
    void askFile(const FileKind& kind, bool saving, const QString& proposed, std::function<void(const QString&)> chosen);
    // The save dialog, waited for: whether the session was saved.
    bool saveThroughDialog();
    // "Salvar" to the session's file; a file that another program changed since this window
    // opened or saved it is written over only when the user says so, or saved elsewhere.
    bool saveToSessionFile();
    // Runs a file operation; an error that ends it goes to the error box.
    bool attempt(const std::function<void()>& operation);
    // Writes the bytes of an export to the file, replacing it whole; a failure goes to the error box.
    bool writeExport(const QString& path, const std::function<QByteArray()>& bytesOf);

    TfrmPrincipal& window_;
    QMenu* menu_ = nullptr;
    QAction* exportChart_ = nullptr;
    QMenu* recent_ = nullptr;
    QString lastFolder_;
    std::optional<vorn::FileStamp> sessionStamp_;
    QPointer<QWidget> focusBefore_;  // the widget with the focus when the entry was chosen
    std::array<vorn::Subscription, 2> followed_;  // the chart and the page control of the form shown
};

}  // namespace vorn::ui
