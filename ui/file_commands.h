// The menu "&Arquivo": a fresh start, session files, the exports and the end of the program.
// Every entry but "&Sair" first commits the edit in progress, as a click on a menu label does;
// an entry that needs a file asks for its name in Qt's file dialog, which opens in the folder
// last used. Reading, checking and writing session files and the CSV are the headless side's;
// the chart picture and the report are drawn here. A file that cannot be read or written is
// reported in the window's error box, and then the window is as it was.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "observers.h"

class QAction;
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

    // The operations behind the entries, once the file is named; each commits the edit first
    // and tells whether it succeeded.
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
    // The folder of the file last chosen in a dialog during this run ("" before the first).
    const QString& lastFolder() const { return lastFolder_; }

    // What a file dialog asks for.
    struct FileKind {
        const char* title;
        const char* filters;  // ";;" between filters; the first one is proposed
        const char* suffix;   // added to a name typed without one
    };

private:
    void open();
    void save();
    void saveAs();
    void exportPeriods();
    void exportChart();
    void exportPeriodsChart();
    void exportReport();
    void importMeasurements();
    void exportTemplate();

    // Commits the edit, which leaves no control with the focus; the widget that had it gets it back
    // when the file dialog closes.
    void commitEdit();
    // Opens the file dialog; `chosen` runs with the file the user accepts.
    void askFile(const FileKind& kind, bool saving, const QString& proposed, std::function<void(const QString&)> chosen);
    // Runs a file operation; an error that ends it goes to the error box.
    bool attempt(const std::function<void()>& operation);
    // Writes the bytes of an export to the file, replacing it whole; a failure goes to the error box.
    bool writeExport(const QString& path, const std::function<QByteArray()>& bytesOf);

    TfrmPrincipal& window_;
    QMenu* menu_ = nullptr;
    QAction* exportChart_ = nullptr;
    QString lastFolder_;
    QPointer<QWidget> focusBefore_;  // the widget with the focus when the entry was chosen
    std::array<vorn::Subscription, 2> followed_;  // the chart and the page control of the form shown
};

}  // namespace vorn::ui
