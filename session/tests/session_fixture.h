// The windows the tests start from, and a folder of its own for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "actions.h"
#include "folder_fixture.h"
#include "text.h"

namespace vorn::testing {

// A shown window with the decimal separator given.
inline std::unique_ptr<MainForm> shownWindow(char separator) {
    auto window = std::make_unique<MainForm>(separator, "1.2.3");
    window->form.FormShow();
    return window;
}

// "7.25" with the separator given.
inline std::string decimal(std::string text, char separator) { return swapSeparator(std::move(text), '.', separator); }

}  // namespace vorn::testing
