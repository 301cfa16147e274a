// Files dropped on the window: one session file (.vorn) opens, through the guard of unsaved work;
// anything else dropped (another kind of file, several files, a link that is no local file) is
// refused with a message. Drops anywhere over the window count, its value editors included, which
// would otherwise take a dropped file's name as typed text.
#pragma once

#include <QObject>
#include <QString>

class QDropEvent;
class QMimeData;

namespace vorn::ui {

class TfrmPrincipal;

class SessionDrop : public QObject {
public:
    explicit SessionDrop(TfrmPrincipal& window);

    // What a drop of this data does: the session file to open, or the message that refuses it.
    struct Outcome {
        QString file;
        QString refusal;
    };
    static Outcome judge(const QMimeData& data);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmPrincipal& window_;
};

}  // namespace vorn::ui
