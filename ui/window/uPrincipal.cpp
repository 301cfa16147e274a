#include "uPrincipal.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "accessibility.h"
#include "announcer.h"
#include "binders.h"
#include "chart_view.h"
#include "contrast.h"
#include "file_commands.h"
#include "focus_follower.h"
#include "help_menu.h"
#include "help_tips.h"
#include "live_sources_view.h"
#include "password_store.h"
#include "modbus_connector.h"
#include "source_dialog.h"
#include "window_sizes.h"
#include "look.h"
#include "page_keys.h"
#include "pages.h"
#include "results_notice.h"
#include "session_drop.h"
#include "session_status.h"
#include "styled_label.h"

namespace vorn::ui {

char TfrmPrincipal::localeSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? static_cast<char>(point.at(0).unicode()) : '.';
}

TfrmPrincipal::TfrmPrincipal(char decimalSeparator, std::string version, QWidget* parent)
    : QMainWindow(parent),
      version_(std::move(version)),
      main_(std::make_unique<vorn::MainForm>(decimalSeparator, version_)),
      actions_(*this, main_->form.focus()) {
    installAccessibleInterfaces();
    setObjectName(QString::fromStdString(main_->form.frmPrincipal().name()));
    // The system menu (with its close button), the minimise button, and the maximise button that
    // brings a restored window back to the size of the screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(windowFont());
    menuBar()->setObjectName(QStringLiteral("mnuVORN"));
    files_ = std::make_unique<FileCommands>(*this, *menuBar());
    passwords_ = std::make_unique<PasswordStore>(this);
    connector_ = std::make_unique<vorn::sources::NetworkConnector>();
    contrast_ = std::make_unique<ContrastView>(*this, *menuBar());
    help_ = std::make_unique<HelpMenu>(*this, *menuBar(), toQString(version_));

    auto* status = new QStatusBar;
    status->setObjectName(QStringLiteral("stbVORN"));
    status->setFixedHeight(sizes::kStatusBarHeight);
    status->setSizeGripEnabled(false);
    setStatusBar(status);
    status_ = std::make_unique<SessionStatus>(*this, *status);

    buildContent();
    installPageKeys(*this);
    fixBorder();
    new SessionDrop(*this);
}

TfrmPrincipal::~TfrmPrincipal() {
    // The widgets go before the form whose controls they show.
    delete takeCentralWidget();
}

void TfrmPrincipal::buildContent() {
    vorn::Form& form = main_->form;
    const Context context{*main_, actions_};
    // The window's own views of this form end with the widgets built for it.
    auto* central = new QWidget;
    keepWith(*central, form.frmPrincipal().addObserver([this] { showSessionState(); }));
    changes_ = std::make_unique<vorn::SessionChanges>(*main_);
    keepWith(*central, changes_->addObserver([this] { showSessionState(); }));
    showSessionState();

    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(buildBanner(context, central));
    rows->addWidget(buildTotal(), 1);
    setCentralWidget(central);
    // A window already on screen shows new children only when told to.
    if (isVisible()) central->show();

    bindPages(*central);
    // The capture timers: window-system timers that tick the form's.
    for (vorn::Timer* timer : {&main_->periods.tmrIntervalos, &main_->periods.tmrControle})
        bindTimer(*timer, *new QTimer(central), main_->periods, actions_);
    keepWith(*central, form.addPnlGraficoPageObserver([this] { followChartPanel(); }));
    files_->follow(form);
    focusFollower_ = new FocusFollower(*this, *menuBar(), form, actions_);
    new Announcer(*this, *statusBar(), *main_, *central);
    installHelpTips(*central, form);
    new ResultsNotice(*statusBar(), form, *central);
    new LiveSourcesView(*this, *statusBar(), *main_, actions_, [this](const std::string& e) { configureSource(e); },
                        *central);
    main_->sources.password = [this](const vorn::sources::SourceSetting& setting) { return passwords_->password(setting); };
    main_->sources.setConnector(connector_.get());
}

void TfrmPrincipal::setLiveSources(bool on) {
    if (on == (connector_ != nullptr)) return;
    main_->sources.setConnector(nullptr);
    connector_.reset(on ? new vorn::sources::NetworkConnector : nullptr);
    main_->sources.setConnector(connector_.get());
}

void TfrmPrincipal::configureSource(const std::string& editor) {
    if (!connector_) return;
    SourceDialog dialog(main_->sources, editor, passwords_.get(), this);
    dialog.exec();
}

void TfrmPrincipal::replaceForm(std::unique_ptr<vorn::MainForm> form) {
    std::unique_ptr<vorn::MainForm> before = std::exchange(main_, std::move(form));
    delete focusFollower_;
    actions_.follow(main_->form.focus());
    std::unique_ptr<QWidget> widgetsBefore(takeCentralWidget());
    buildContent();
    widgetsBefore.reset();
    before.reset();
    if (isVisible()) startForm();
    Q_EMIT formReplaced();
}

void TfrmPrincipal::setSessionFile(const QString& file) {
    sessionFile_ = file;
    showSessionState();
}

void TfrmPrincipal::showSessionState() {
    status_->show(toQString(main_->form.frmPrincipal().caption()), sessionFile_, changes_->modified());
    if (changes_->modified() == shownModified_) return;
    shownModified_ = changes_->modified();
    Q_EMIT modifiedChanged(shownModified_);
}

void TfrmPrincipal::fixBorder() {
    // Maximised, the window takes the size the window system gives it. Restored, it has the size it
    // is laid out at, or the room its screen has for it where that is less (a 1366 × 768 screen),
    // so that the status bar stays in sight; it can grow (a window manager maximises only a window
    // that can) but not shrink below that size.
    if (isMaximized()) {
        setMinimumSize(0, 0);
    } else if (!isMinimized()) {
        setMinimumSize(restoredSize());
        resize(restoredSize());
    }
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize TfrmPrincipal::restoredSize() const {
    const QSize laidOut(sizes::kClientWidth, sizes::kClientHeight + menuBar()->sizeHint().height());
    const QScreen* screen = this->screen();
    if (!screen) return laidOut;
    // The window manager's frame: known once the window is on screen, a guess before.
    const QMargins frame = frameGeometry() != geometry() && isVisible()
                               ? QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                                          frameGeometry().right() - geometry().right(),
                                          frameGeometry().bottom() - geometry().bottom())
                               : QMargins(sizes::kFrameGuess, sizes::kTitleBarGuess, sizes::kFrameGuess, sizes::kFrameGuess);
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    return laidOut.boundedTo(room);
}

QWidget* TfrmPrincipal::buildTotal() {
    const Context context{*main_, actions_};
    vorn::Form& form = main_->form;
    auto* total = new QWidget;
    total->setObjectName(QStringLiteral("pnlTotal"));
    paintBackground(*total, vorn::kSkyBlue);
    auto* columns = new QHBoxLayout(total);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(buildMenuColumn(context, total));

    auto* right = new QFrame;
    right->setObjectName(QStringLiteral("pnlDireito"));
    right->setFrameStyle(QFrame::Box | QFrame::Plain);
    right->setLineWidth(1);
    paintBackground(*right, vorn::kWhite);
    auto* inside = new QVBoxLayout(right);  // inside the frame's line
    inside->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(right, 1);

    auto* pageControl = new QWidget;
    pageControl->setObjectName(QString::fromStdString(form.pgControle().name()));
    auto* stack = new QVBoxLayout(pageControl);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    tabs_ = new QTabBar;
    tabs_->setShape(QTabBar::RoundedNorth);
    tabs_->setDrawBase(false);  // flat buttons
    tabs_->setFocusPolicy(Qt::NoFocus);
    pages_ = new QStackedWidget;
    stack->addWidget(tabs_);
    stack->addWidget(pages_, 1);
    inside->addWidget(pageControl);
    const auto& names = form.pgControle().pages();
    auto addPage = [&](QWidget* page) {
        const int index = pages_->count();
        tabs_->addTab(QString::fromStdString(names.at(static_cast<std::size_t>(index))));
        // The tabs are never shown; a screen reader that lists them reads the page's name.
        tabs_->setAccessibleTabName(index, pageName(form.menuLabel(static_cast<vorn::Page>(index)).caption()));
        pages_->addWidget(page);
        markAsPage(*page, pageName(form.menuLabel(static_cast<vorn::Page>(index)).caption()));
    };
    addPage(buildDiagramPage(nullptr));
    addPage(buildConfigPage(context, nullptr));
    for (int s = 0; s < vorn::kStreamCount; ++s) {
        streamPages_[static_cast<std::size_t>(s)] = buildStreamPage(context, static_cast<vorn::Stream>(s), nullptr);
        addPage(streamPages_[static_cast<std::size_t>(s)]);
    }
    addPage(buildResultsPage(context, nullptr));
    addPage(buildPeriodsPage(context, nullptr));

    pnlGrafico_ = buildChartPanel(context, nullptr);
    chart_ = pnlGrafico_->findChild<ChartView*>();
    followChartPanel();

    // The marker lies over both columns, beside the selected entry.
    auto* marker = new StyledLabel(total);
    bindLabel(form.pnlBranco(), *marker, ShowBackground, Placement::Form);
    marker->raise();
    return total;
}

void TfrmPrincipal::bindPages(QWidget& central) {
    vorn::PageControl& pages = main_->form.pgControle();
    auto show = [this, &pages] {
        const QSignalBlocker block(tabs_);
        tabs_->setVisible(pages.tabsVisible());
        if (pages.activeIndex() >= 0) {
            tabs_->setCurrentIndex(pages.activeIndex());
            pages_->setCurrentIndex(pages.activeIndex());
        }
        tellOpenPage(*this);
    };
    keepWith(central, pages.addObserver(show));
    show();
}

void TfrmPrincipal::followChartPanel() {
    // The form names the stream page that holds the chart panel.
    for (QWidget* page : streamPages_)
        if (page->objectName().toStdString() == main_->form.pnlGraficoPage()) holdChartPanel(*page, *pnlGrafico_);
}

void TfrmPrincipal::open() {
    centreOnScreen();
    showMaximized();
}

void TfrmPrincipal::centreOnScreen() {
    // The screen the window is on, which need not be the primary one.
    if (const QScreen* screen = this->screen()) {
        // The frame centred, and wholly on the screen where it is as large as the screen's room.
        const QRect available = screen->availableGeometry();
        QRect frame = frameGeometry().isValid() && isVisible() ? frameGeometry() : geometry();
        frame.moveCenter(available.center());
        frame.moveTop(std::max(frame.top(), available.top()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        move(frame.topLeft());
    }
}

void TfrmPrincipal::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    fixBorder();
    // Restored from maximised, the window comes back centred, not where the window system last
    // placed its maximised frame.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMaximized) && !isMaximized() && !isMinimized()) {
        centreOnScreen();
        // Once the window manager has put its restored frame around it, with that frame's size.
        QTimer::singleShot(0, this, [this] {
            if (isMaximized() || isMinimized()) return;
            fixBorder();
            centreOnScreen();
        });
    }
}

void TfrmPrincipal::closeEvent(QCloseEvent* event) {
    if (files_->settleUnsavedChanges())
        event->accept();
    else
        event->ignore();
}

void TfrmPrincipal::startForm() {
    if (!main_->form.shown()) actions_.run([this] { main_->form.FormShow(); });
}

void TfrmPrincipal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    startForm();
}

}  // namespace vorn::ui
