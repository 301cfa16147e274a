// vorn-compare-output: compares a scenario's output with its expected output, line by line. A
// line is expected exactly as written, except an expected "NAME.PROPERTY ≈ VALUE": there the
// output's line "NAME.PROPERTY = X" holds a number X within the processors' tolerance of VALUE,
// for an extended result whose last digits depend on how the processor rounds a logarithm, an
// exponential or a power.
//
//   vorn-compare-output EXPECTED ACTUAL     exit status 0 when they agree, 1 with the first
//                                           difference on standard error, 2 when a file is unreadable
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "processor_tolerance.h"

namespace {

constexpr std::string_view kWithinTolerance = " \xE2\x89\x88 ";  // " ≈ "
constexpr std::string_view kEquals = " = ";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (!text.empty() && text.back() != '\n') lines.back() += "\\ (no newline at the end)";
    return lines;
}

// The whole text as a number, or false.
bool number(const std::string& text, long double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtold(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

bool agree(const std::string& expected, const std::string& actual) {
    const auto mark = expected.find(kWithinTolerance);
    if (mark == std::string::npos) return expected == actual;
    const std::string name = expected.substr(0, mark);
    if (actual.compare(0, name.size(), name) != 0 || actual.compare(name.size(), kEquals.size(), kEquals) != 0)
        return false;
    long double want = 0, got = 0;
    return number(expected.substr(mark + kWithinTolerance.size()), want) &&
           number(actual.substr(name.size() + kEquals.size()), got) && vorn::withinProcessorTolerance(want, got);
}

bool read(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vorn-compare-output EXPECTED ACTUAL\n";
        return 2;
    }
    std::string expectedText, actualText;
    if (!read(argv[1], expectedText) || !read(argv[2], actualText)) {
        std::cerr << "vorn-compare-output: cannot read " << argv[1] << " or " << argv[2] << "\n";
        return 2;
    }
    const auto expected = linesOf(expectedText), actual = linesOf(actualText);
    for (std::size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(end of output)";
        const std::string got = i < actual.size() ? actual[i] : "(end of output)";
        if (i < expected.size() && i < actual.size() && agree(want, got)) continue;
        std::cerr << "line " << i + 1 << ": expected " << want << "\n         got " << got << "\n";
        return 1;
    }
    return 0;
}
