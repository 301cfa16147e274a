// What must hold in the window after every user action, whatever actions came before.
//
// The add-period button. btnAdicionaIntervalo must be enabled exactly when the last instantaneous
// calculation succeeded. "The last" is the last one that completed: a fault that ends a handler
// before the index step (an overflow in the flow limits, a conversion error in the periods) leaves
// the button as the calculation before it left it, and so does a cycle that ends silently. The
// watch therefore does not judge by the inputs after the action, which such an end leaves
// unjudged: it observes the title line, which the cycle writes twice right around the index step
// (first the bare "Sistema de Exemplo. VORNi: ", then that text with the value or the error). At
// the second write it recomputes the index from the inputs the cycle has just read and keeps
// whether it succeeded; the title must then show that value or that error. After the action the
// button must agree with the outcome kept (disabled while no calculation has completed).
//
// The focus. It rests on an enabled control or on none, and only the editor that holds it may show
// text that is no number: an editor that lost the focus has left, and its focus loss clamped such
// text into its range.
//
// The periods. No period is recorded while the editor that holds the focus shows typed text outside
// its range or no number: the automatic capture commits the edit first, and the add button takes
// the focus from the editor before it records. The watch observes the periods grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "actions.h"
#include "main_form.h"

namespace vorn::fuzz {

class Invariants {
public:
    // Watches the window's title line from now on.
    explicit Invariants(MainForm& window);
    Invariants(const Invariants&) = delete;
    Invariants& operator=(const Invariants&) = delete;

    // Call before each action: the periods table and its selection as they were, for the numbering
    // rule.
    void before();
    // Call after it, with the error boxes it raised: the invariants that broke (none: empty).
    std::vector<std::string> after(const ErrorBoxes& errors);

private:
    void titleWritten();
    void periodsWritten();
    void watchFault(std::string fault);

    MainForm& window_;
    // Every editor of the window, with the text and minimum it was last checked with: what it reads
    // depends on nothing else, so an unchanged editor needs no second look.
    struct WatchedEditor {
        const ValueEditor* editor;
        std::optional<std::pair<std::string, double>> checked;  // text and minimum
    };
    std::vector<WatchedEditor> editors_;
    std::vector<int> numbersBefore_;
    int selectedBefore_ = 0;
    std::optional<bool> lastIndexSucceeded_;
    std::vector<std::string> watchFaults_;  // found while the title or the periods grid was written
    Subscription titleWatch_, periodsWatch_;
};

}  // namespace vorn::fuzz
