// Runs one action of the user on the form the way the window does: an error that ends a handler
// is caught and its message returned, for the error box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "numbers.h"

namespace vorn {

template <typename Action>
std::optional<std::string> runUserAction(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const HandlerError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// The messages of the error boxes that one action of the user raised, in order.
using ErrorBoxes = std::vector<std::string>;

// Runs one step of an action of the user; an error that ends it adds its box to `boxes`.
template <typename Step>
void runUserStep(ErrorBoxes& boxes, Step&& step) {
    if (auto error = runUserAction(std::forward<Step>(step))) boxes.push_back(std::move(*error));
}

}  // namespace vorn
