// The session tests' folder of its own for each test, with tables of measurements written into it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace vorn::testing {

class MeasurementFolderTest : public FolderTest {
protected:
    // The file `name` in the folder, holding the bytes.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        const auto file = folder / name;
        FolderTest::write(file, bytes);
        return file;
    }
    // The lines of a file, its CR LF line ends and byte-order mark removed.
    static std::vector<std::string> lines(const std::filesystem::path& file) {
        std::string text = contents(file);
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }
};

}  // namespace vorn::testing
