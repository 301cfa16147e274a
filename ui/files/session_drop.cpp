/*
 * Catches drags that carry URLs anywhere over the main window, before the widget under the pointer
 * sees them. Enter and move events are accepted whatever they carry; only the drop is judged, and
 * its outcome is acted on from the event loop.
 */
#include "session_drop.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "file_commands.h"
#include "uPrincipal.h"

namespace vorn::ui {

SessionDrop::SessionDrop(TfrmPrincipal& window) : QObject(&window), window_(window) {
    window.setAcceptDrops(true);
    // Drag events go to the child widget under the pointer, so a filter on the window alone would
    // miss them.
    qApp->installEventFilter(this);
}

// Fills one field of the outcome and leaves the other empty. The suffix is compared without case,
// so "a.VORN" passes; whether the file exists is not looked at.
SessionDrop::Outcome SessionDrop::judge(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1) return {{}, QStringLiteral("Solte um arquivo de sessão (.vorn) de cada vez.")};
    const QUrl& url = urls.front();
    const QString shown = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("vorn"), Qt::CaseInsensitive) != 0)
        return {{}, QStringLiteral("“%1” não é um arquivo de sessão do VORN (.vorn).").arg(shown)};
    return {url.toLocalFile(), {}};
}

bool SessionDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    // The enter and move events derive from QDropEvent too, so the cast holds for all three types.
    auto* drop = static_cast<QDropEvent*>(event);
    // Files only: a dragged text is the editors' own business.
    if (!drop->mimeData()->hasUrls()) return false;
    drop->acceptProposedAction();
    if (type != QEvent::Drop) return true;
    // The answer to the guard's question and the error box wait until the drag has ended.
    QTimer::singleShot(0, &window_, [this, outcome = judge(*drop->mimeData())] {
        // The outcome was worked out when the timer was set, since the drag's data may be gone by
        // now.
        if (outcome.file.isEmpty())
            window_.actions().report(outcome.refusal);
        else
            window_.files().openGuarded(outcome.file);
    });
    return true;
}

}  // namespace vorn::ui
