// A folder of its own for each test, removed afterwards, and the windows the tests start from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "actions.h"
#include "text.h"

namespace vorn::testing {

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-session-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }

    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
};

// A shown window with the decimal separator given.
inline std::unique_ptr<MainForm> shownWindow(char separator) {
    auto window = std::make_unique<MainForm>(separator, "1.2.3");
    window->form.FormShow();
    return window;
}

// "7.25" with the separator given.
inline std::string decimal(std::string text, char separator) { return swapSeparator(std::move(text), '.', separator); }

}  // namespace vorn::testing
