// Runs fuzz targets over saved inputs without the fuzzing runtime: the
// committed corpus and every input that ever broke a rule, as tests.
//   pictava-fuzz-replay <target> <file or folder>...
// A missing folder counts as empty; a broken rule aborts.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzztargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const fs::path& path)
{
    std::vector<fs::path> inputs;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        inputs.push_back(path);
    } else if (fs::is_directory(path, ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(path, ec)) {
            // Notes beside the inputs are not inputs.
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.front() != '.' && entry.path().extension() != ".md")
                inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<std::uint8_t> Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    const auto target = std::find_if(std::begin(FUZZ_TARGETS), std::end(FUZZ_TARGETS),
                                     [&](const FuzzTarget& t) { return t.name == name; });
    if (target == std::end(FUZZ_TARGETS)) {
        std::fprintf(stderr, "no fuzz target %s\n", name.c_str());
        return 2;
    }
    std::size_t replayed = 0;
    for (int i = 2; i < argc; ++i) {
        for (const fs::path& input : Inputs(argv[i])) {
            std::fprintf(stderr, "%s\n", input.string().c_str());
            const std::vector<std::uint8_t> bytes = Read(input);
            target->run(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::printf("%s: %zu inputs replayed\n", name.c_str(), replayed);
    return 0;
}
