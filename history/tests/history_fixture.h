// A folder of its own for each test of the history, and the entries the tests write.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "history_entry.h"
#include "history_location.h"

namespace vorn::testing {

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-history-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }
    HistoryLocation sqlite(const std::string& name = "historico.db") const {
        HistoryLocation location;
        location.file = QString::fromStdString((folder / name).string());
        return location;
    }

    std::filesystem::path folder;
};

// A period of the installation at the time, its exit flow `vs` (the other cells fixed).
inline HistoryEntry entryAt(const std::string& installation, std::int64_t time, double vs = 8,
                            PeriodOrigin origin = PeriodOrigin::Hand, std::string label = {}) {
    char exitFlow[32];
    std::snprintf(exitFlow, sizeof exitFlow, "%.3f", vs);
    return {installation, time, origin, std::move(label),
            {"1", "1000.000", "10.000", "1.000", exitFlow, "0.900", "1000.000", "0.041", "0.800", "1.000", "0.843"}};
}

}  // namespace vorn::testing
