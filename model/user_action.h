// Runs one action of the user on the form the way the window does: an error that ends a handler
// is caught and its message returned, for the error box.
#pragma once

#include <optional>
#include <string>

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

}  // namespace vorn
