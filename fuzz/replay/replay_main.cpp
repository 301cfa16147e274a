// vorn-fuzz-replay PATH...: runs the fuzz target once over every input file named, or found in a
// named folder, as libFuzzer would replay them. A broken invariant aborts with its report; an
// input that cannot be read, or no input at all, is a failure too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool replay(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::vector<char> bytes(error ? 0 : size);
    std::ifstream in(file, std::ios::binary);
    if (error || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        std::fprintf(stderr, "vorn-fuzz-replay: cannot read %s\n", file.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path path(argv[i]);
        if (fs::is_directory(path)) {
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.push_back(path);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: vorn-fuzz-replay FILE|FOLDER... (no input found)\n");
        return 2;
    }
    for (const auto& input : inputs)
        if (!replay(input)) return 1;
    std::printf("vorn-fuzz-replay: %zu inputs replayed, every invariant held\n", inputs.size());
    return 0;
}
