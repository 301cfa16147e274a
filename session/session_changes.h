// Whether the session in a window differs from the one last saved, opened or started fresh: what
// "Salvar" would write (every editor's text, every box, the periods table with its selected row)
// compared with what it held then. Page switches, the focus, the chart and the capture's run state
// are no part of a session, so they change nothing here; an input undone by hand leaves the
// session unmodified again.
#pragma once

#include <memory>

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
    // Told after every change of modified().
    void addObserver(Event observer) { observers_.add(std::move(observer)); }

private:
    void update();

    MainForm& window_;
    Session saved_;
    bool modified_ = false;
    // The controls' hooks reach this through it, and stop with it: the window may outlive this.
    std::shared_ptr<SessionChanges*> self_;
    Observers observers_;
};

}  // namespace vorn
