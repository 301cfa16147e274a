/*
 * Puts the live sources' states on the window and drives their timing. The constructor finds each
 * editor's "Configurar" button, wires its click, hangs a state label beside it, and then sets up
 * two timers. Readings go from onPending through the single-shot timer to flush(), whose outcome
 * goes to the action runner; the ticking timer calls refresh(). Observer calls end in
 * showStates(), which reads everything anew from the sources and holds no state beyond the labels.
 */
#include "live_sources_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "binders.h"

namespace vorn::ui {

namespace {

// The "Configurar" button beside an editor: the one in the editor's group box.
vorn::Button* configButtonOf(vorn::Form& form, const std::string& editor) {
    // Slots are searched before the flow of the same stream, and the first name that matches wins.
    // The pointer stays the form's own, and nullptr tells the constructor to pass over the editor.
    for (const auto& stream : vorn::kStreams) {
        for (const auto& row : vorn::slotsOf(stream.stream))
            if (form.slot(row.code).editor.name() == editor) return &form.slot(row.code).configButton;
        auto& flow = form.flow(vorn::flowOf(stream.stream));
        if (flow.editor.name() == editor) return flow.configButton.get();
    }
    return nullptr;
}

}  // namespace

LiveSourcesView::LiveSourcesView(QWidget& window, QStatusBar& statusBar, vorn::MainForm& main,
                                 ActionRunner& actions, std::function<void(const std::string&)> configure,
                                 QWidget& owner)
    : QObject(&owner), window_(window), main_(main), actions_(actions), flushTimer_(new QTimer(this)),
      status_(new QLabel) {
    vorn::sources::LiveSources& live = main_.sources;
    status_->setObjectName(QString::fromStdString(live.stbFontes().name()));
    status_->setContentsMargins(12, 0, 0, 0);  // pixels: apart from the session's name
    statusBar.addWidget(status_, 1);
    // The status bar outlives the form's widgets: the label goes with them.
    connect(&owner, &QObject::destroyed, status_, &QObject::deleteLater);

    for (const std::string& editor : live.names()) {
        vorn::Button* button = configButtonOf(main_.form, editor);
        auto* buttonWidget = button ? window_.findChild<QAbstractButton*>(QString::fromStdString(button->name())) : nullptr;
        // An editor without a button in the window gets neither click nor label, and so has no
        // entry in stateLabels_.
        if (!buttonWidget) continue;
        connect(buttonWidget, &QAbstractButton::clicked, this, [configure, editor] { configure(editor); });
        // Beside the button, in its group box.
        auto* state = new QLabel(buttonWidget->parentWidget());
        state->setObjectName(QStringLiteral("lblFonte_") + QString::fromStdString(editor));
        const QRect place = buttonWidget->geometry();
        // QRect::right() is the last pixel inside the button: one at x 100 and 80 wide gives 179,
        // so the label starts at 185 with five pixels free between them.
        state->setGeometry(place.right() + 6, place.top(), 110, place.height());
        state->setFocusPolicy(Qt::TabFocus);  // the screen reader reaches it with the keyboard
        stateLabels_.emplace_back(editor, state);
    }

    flushTimer_->setSingleShot(true);
    connect(flushTimer_, &QTimer::timeout, this, [this] { actions_.report(main_.sources.flush()); });
    live.onPending = [this] {
        // A running timer is not started again; otherwise readings arriving faster than the delay
        // would push the flush back for ever.
        if (!flushTimer_->isActive()) flushTimer_->start(static_cast<int>(main_.sources.flushDelay().count()));
    };
    auto* ages = new QTimer(this);
    connect(ages, &QTimer::timeout, this, [this] { main_.sources.refresh(); });
    ages->start(1000);
    keepWith(owner, live.addObserver([this] { showStates(); }));
    // Fills the labels at once, without waiting for a first notification.
    showStates();
}

// The callback holds this view's pointer, so it must not outlive it. The main form must still
// exist here.
LiveSourcesView::~LiveSourcesView() { main_.sources.onPending = nullptr; }

void LiveSourcesView::showStates() {
    const vorn::sources::LiveSources& live = main_.sources;
    status_->setText(QString::fromStdString(live.stbFontes().caption()));
    for (const auto& [editor, label] : stateLabels_) {
        const QString shortState = QString::fromStdString(live.shortState(editor));
        const QString full = QString::fromStdString(live.state(editor));
        if (label->text() != shortState) label->setText(shortState);
        // A new child of a window already shown stays hidden until told otherwise, so this call
        // also brings the label up when its editor gains a source.
        label->setVisible(!live.source(editor).none());
        label->setStyleSheet(live.stale(editor) || shortState == QStringLiteral("erro") ||
                                     shortState == QStringLiteral("recusada")
                                 ? QStringLiteral("color: #B00000")
                                 : QString());
        label->setToolTip(full);
        // The states are shown again every second: a name or description set again, even unchanged,
        // sends the screen reader a change event for every label.
        const QString name = QString::fromStdString(live.label(editor)) + QStringLiteral(": fonte");
        if (label->accessibleName() != name) label->setAccessibleName(name);
        if (label->accessibleDescription() != full) label->setAccessibleDescription(full);
    }
}

}  // namespace vorn::ui
