// Writes the print files the program sends unchanged ("clip.prn",
// "cutpos.prn", "gzksen2.tmp") into the given folder, then reads each back
// on a virtual printer and fails when the printer finds a fault in it, so a
// broken file never lands beside the program.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "printfilewriter.h"
#include "printing/printfilebuilder.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinter.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The printer's faults in the file, one per line; empty when it reads cleanly.
std::string Faults(const std::vector<std::uint8_t>& bytes)
{
    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    printer.ReceiveData(bytes);
    printer.EndOfData();
    std::string text;
    for (const ProtocolError& error : printer.ProtocolErrors())
        text += "  at " + std::to_string(error.offset) + ": " + error.message + "\n";
    if (const std::size_t more = printer.ProtocolErrorCount() - printer.ProtocolErrors().size(); more > 0)
        text += "  and " + std::to_string(more) + " more\n";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const std::string_view name : PrintFileBuilder::FILES) {
        const std::filesystem::path path = folder / name;
        const std::vector<std::uint8_t> bytes = PrintFileWriter::Build(name);
        if (bytes.empty() || !WriteFile(path, bytes)) {
            std::fprintf(stderr, "%s: could not be written\n", path.string().c_str());
            return 1;
        }
        const std::vector<std::uint8_t> written = ReadFile(path);
        if (written != bytes) {
            std::fprintf(stderr, "%s: reads back different from what was written\n", path.string().c_str());
            return 1;
        }
        if (const std::string faults = Faults(written); !faults.empty()) {
            std::fprintf(stderr, "%s: the printer finds faults:\n%s", path.string().c_str(), faults.c_str());
            return 1;
        }
    }
    return 0;
}
