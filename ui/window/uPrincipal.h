// TfrmPrincipal, the main window: it owns the headless form, binds a widget to each of its
// controls, and lays them out as the window is laid out. It holds no rule of behaviour and does
// no calculation: every user action goes to the form, every change of the form reaches a widget.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

#include "action_runner.h"
#include "main_form.h"
#include "session_changes.h"
#include "version.h"

class QStackedWidget;
class QTabBar;

namespace vorn::ui {

class ChartView;
class ContrastView;
class FileCommands;
class FocusFollower;
class HelpMenu;
class SessionStatus;

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The decimal separator is the user's locale's, and the version in the caption this build's,
    // unless given.
    explicit TfrmPrincipal(char decimalSeparator = localeSeparator(), std::string version = vorn::buildVersion(),
                           QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    // The locale's decimal separator, or '.' where it is not a single ASCII character.
    static char localeSeparator();

    // Opens the window as at start: maximised, centred on the screen when it is restored.
    void open();

    vorn::MainForm& form() { return *main_; }
    // Whether the session shown differs from the one last saved, opened or started fresh.
    vorn::SessionChanges& changes() { return *changes_; }
    bool modified() const { return changes_->modified(); }
    // The session's file ("" for none), shown in the status bar and the caption.
    void setSessionFile(const QString& file);
    const QString& sessionFile() const { return sessionFile_; }
    // The version that the window's forms show in their caption.
    const std::string& version() const { return version_; }
    ActionRunner& actions() { return actions_; }
    FileCommands& files() const { return *files_; }
    ContrastView& contrast() const { return *contrast_; }
    HelpMenu& help() const { return *help_; }
    ChartView& chart() const { return *chart_; }
    QWidget& chartPanel() const { return *pnlGrafico_; }
    QStackedWidget& pages() const { return *pages_; }
    QTabBar& tabs() const { return *tabs_; }

    // Shows another headless form: the widgets of the one before are replaced by new ones bound
    // to it, and the one before is gone. A form not yet shown runs its start-up once the window
    // is on screen.
    void replaceForm(std::unique_ptr<vorn::MainForm> form);

Q_SIGNALS:
    // The session became modified, or unmodified again (saved, opened, started fresh).
    void modifiedChanged(bool modified);
    // The window shows another headless form.
    void formReplaced();
    // The user chose not to save the modified session ("Não salvar"), which the action that asked
    // then replaces or ends.
    void changesDiscarded();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The close button, Sair and Ctrl+Q: the window closes (and the program ends) only once the
    // guard of unsaved work lets it.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildContent();
    QWidget* buildTotal();
    void bindPages(QWidget& central);
    void followChartPanel();
    void fixBorder();
    // The form's start-up, once: when the window is first shown, or shows a new form.
    void startForm();
    void centreOnScreen();
    // The size of the restored window: as laid out, within the screen's room.
    QSize restoredSize() const;
    // The status bar and the caption follow the session.
    void showSessionState();

    std::string version_;
    std::unique_ptr<vorn::MainForm> main_;
    std::unique_ptr<vorn::SessionChanges> changes_;  // of the form shown; goes before it
    bool shownModified_ = false;  // what modifiedChanged last told
    QString sessionFile_;
    std::unique_ptr<SessionStatus> status_;
    ActionRunner actions_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<ContrastView> contrast_;
    std::unique_ptr<HelpMenu> help_;
    FocusFollower* focusFollower_ = nullptr;  // a child of the window, for the form shown
    // The page control: its tab bar (hidden from start-up on) over the stack of pages.
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* pnlGrafico_ = nullptr;
    ChartView* chart_ = nullptr;
    std::array<QWidget*, vorn::kStreamCount> streamPages_{};
};

}  // namespace vorn::ui
