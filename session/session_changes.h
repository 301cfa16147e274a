// Whether the session in a window differs from the one last saved, opened or started fresh: what
// "Salvar" would write (every editor's text, every slider's position, every box, the periods table
// with its selected row) compared with what it held then. Page switches, the focus, the chart and
// the capture's run state are no part of a session, so they change nothing here; an input undone
// by hand leaves the session unmodified again.
#pragma once

#include <optional>
#include <vector>

#include "controls.h"
#include "main_form.h"
#include "session.h"

namespace vorn {

class SessionChanges {
public:
    // Takes the window's session as it stands for the one saved.
    explicit SessionChanges(MainForm& window);
    SessionChanges(const SessionChanges&) = delete;
    SessionChanges& operator=(const SessionChanges&) = delete;
    ~SessionChanges();

    bool modified() const { return modified_; }
    // The session as it stands was just saved.
    void markSaved();
    // The session as it stands was never saved (one restored after a run that did not end): it is
    // modified until it is saved.
    void markUnsaved();
    // Told after every change of modified().
    Subscription addObserver(Event observer) { return observers_.add(std::move(observer)); }

private:
    void update();

    MainForm& window_;
    std::optional<Session> saved_;  // none: never saved
    bool modified_ = false;
    Observers observers_;
    // The controls' hooks end with this: the window may outlive it.
    std::vector<Subscription> watches_;
};

}  // namespace vorn
