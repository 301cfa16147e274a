#include "session_changes.h"

#include "session_form.h"

namespace vorn {

SessionChanges::SessionChanges(MainForm& window)
    : window_(window), saved_(captureSession(window)) {
    // A session is the editors' texts, the sliders' positions, the boxes, the periods table and the
    // installation's name: any
    // change of one of them may change it.
    for (const auto& [name, control] : window.form.controls()) {
        if (!dynamic_cast<ValueEditor*>(control) && !dynamic_cast<Slider*>(control) &&
            !dynamic_cast<CheckBox*>(control) && !dynamic_cast<StringGrid*>(control) &&
            !dynamic_cast<TextField*>(control))
            continue;
        watches_.push_back(control->addObserver([this] { update(); }));
    }
}

SessionChanges::~SessionChanges() = default;

void SessionChanges::markSaved() {
    saved_ = captureSession(window_);
    update();
}

void SessionChanges::markUnsaved() {
    saved_.reset();
    update();
}

void SessionChanges::update() {
    const bool modified = !saved_ || captureSession(window_) != *saved_;
    if (modified == modified_) return;
    modified_ = modified;
    observers_.notify();
}

}  // namespace vorn
