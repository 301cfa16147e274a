#include "session_changes.h"

#include "session_form.h"

namespace vorn {

SessionChanges::SessionChanges(MainForm& window)
    : window_(window), saved_(captureSession(window)), self_(std::make_shared<SessionChanges*>(this)) {
    // A session is the editors' texts, the boxes and the periods table: any change of one of them
    // may change it.
    const std::weak_ptr<SessionChanges*> self = self_;
    for (const auto& [name, control] : window.form.controls()) {
        if (!dynamic_cast<ValueEditor*>(control) && !dynamic_cast<CheckBox*>(control) &&
            !dynamic_cast<StringGrid*>(control))
            continue;
        control->addObserver([self] {
            if (const auto alive = self.lock()) (*alive)->update();
        });
    }
}

SessionChanges::~SessionChanges() = default;

void SessionChanges::markSaved() {
    saved_ = captureSession(window_);
    update();
}

void SessionChanges::update() {
    const bool modified = captureSession(window_) != saved_;
    if (modified == modified_) return;
    modified_ = modified;
    observers_.notify();
}

}  // namespace vorn
