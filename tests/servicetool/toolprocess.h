#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tempdir.h"

// pictava-service run as a process in a home of its own, as a script runs
// it: its outputs, exit code, the link trace and the virtual printer's
// EEPROM file afterwards.
class ToolProcess {
public:
    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    std::filesystem::path Home() const { return home_.Path(); }
    std::string TracePath() const { return home_.File("trace.jsonl"); }
    std::filesystem::path EepromPath() const
    {
        return home_.Path() / ".local" / "share" / "Pictava" / "pictava-adjust" / "virtual-printer-4100.eep";
    }

    // Runs a shell command line with HOME, the trace and the tool's folder
    // on the PATH; standard input is empty, so no terminal answers.
    Result Shell(const std::string& commandLine) const
    {
        const std::string out = home_.File("out.txt");
        const std::string err = home_.File("err.txt");
        const std::string line = "cd '" + home_.Path().string() + "' && env -u XDG_DATA_HOME HOME='"
            + home_.Path().string() + "' PICTAVA_LINK_TRACE='" + TracePath() + "' PATH='"
            + std::filesystem::path(PICTAVA_SERVICE_EXE).parent_path().string() + ":'\"$PATH\" bash -c '"
            + Quoted(commandLine) + "' </dev/null >'" + out + "' 2>'" + err + "'";
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }
    Result Run(const std::string& arguments) const { return Shell("pictava-service " + arguments); }

    std::string Trace() const { return Read(TracePath()); }
    std::vector<unsigned char> Eeprom() const
    {
        const std::string bytes = Read(EepromPath());
        return {bytes.begin(), bytes.end()};
    }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    // Inside single quotes: each quote closes, escapes and reopens.
    static std::string Quoted(const std::string& text)
    {
        std::string quoted;
        for (const char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted;
    }

    TempDir home_;
};
