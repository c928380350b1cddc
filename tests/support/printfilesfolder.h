#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "printfilewriter.h"
#include "printing/printfilebuilder.h"
#include "tempdir.h"

// The print files in a fresh folder made the working folder, as the program
// finds them beside itself; the old working folder comes back at the end.
class PrintFilesFolder {
public:
    PrintFilesFolder()
        : previous_(std::filesystem::current_path())
    {
        for (const std::string_view name : PrintFileBuilder::FILES)
            Write(name, PrintFileWriter::Build(name));
        std::filesystem::current_path(dir_.Path());
    }
    ~PrintFilesFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    PrintFilesFolder(const PrintFilesFolder&) = delete;
    PrintFilesFolder& operator=(const PrintFilesFolder&) = delete;

    void Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream out(dir_.Path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Remove(std::string_view name) const { std::filesystem::remove(dir_.Path() / name); }

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

// For tests whose steps cannot hold a folder open: one folder for the rest
// of the test program.
inline void UsePrintFiles()
{
    static const PrintFilesFolder folder;
}
