#pragma once

// What the hosted-link tests share: the cross-built host and stand-ins,
// the wine that runs them, and a fixture that skips (or, where the test
// command installed wine, fails) when they cannot run.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hostedlink/hostedlink.h"
#include "tempdir.h"

inline const QString HOST = PICTAVA_LINKHOST_EXE;
inline const std::filesystem::path STANDIN = PICTAVA_STANDIN_FOLDER;
inline const std::filesystem::path STANDIN_CDECL = PICTAVA_STANDIN_FOLDER "-cdecl";
inline const std::filesystem::path STANDIN_PARTIAL = PICTAVA_STANDIN_FOLDER "-partial";

// The wine the test command installed; PICTAVA_WINE chooses another.
inline QString Wine()
{
    const QString wine = qEnvironmentVariable("PICTAVA_WINE");
    return wine.isEmpty() ? QString("wine") : wine;
}

// An environment variable the host inherits while this lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value)
        : name_(name)
    {
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
};

// The path as the stand-in sees it under wine.
inline std::string WinePath(const std::filesystem::path& path)
{
    std::string text = "Z:" + path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

class HostedLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // wine's prefix follows HOME, which tests point at scratch folders:
        // a fresh prefix for each would take many seconds to make.
        if (std::getenv("WINEPREFIX") == nullptr && std::getenv("HOME") != nullptr)
            ::setenv("WINEPREFIX", (std::string(std::getenv("HOME")) + "/.wine").c_str(), 0);
        // Skip only leaves itself: each one returns from here too.
        if (HOST.isEmpty() || !QFile::exists(HOST))
            return Skip("the link host was not cross-built here (no mingw-w64, or the sanitizer build)");
        if (const std::string fault = HostFault(); !fault.empty())
            return Skip("wine cannot run the 32-bit link host (is wine32 installed?): " + fault);
        eeprom_ = std::make_unique<ScopedVariable>("PICTAVA_STANDIN_EEPROM", WinePath(files_.Path() / "standin.eep"));
    }

    // wine64 alone runs a 32-bit program silently with exit code 0: a
    // hello reply is the proof that the host really runs. Asked once, as
    // each start of a host under wine costs its time.
    static std::string HostFault()
    {
        static const std::string fault = [] {
            HostedLink probe(Options(STANDIN));
            probe.Missing();
            return probe.LastFault().toStdString();
        }();
        return fault;
    }

    void Skip(const std::string& why)
    {
        if (std::getenv("PICTAVA_REQUIRE_WINE") != nullptr)
            FAIL() << why;
        GTEST_SKIP() << why;
    }

    static HostedLink::Options Options(const std::filesystem::path& folder,
                                       int deadlineMs = HostedLink::DEFAULT_DEADLINE_MS)
    {
        return {.hostProgram = HOST,
                .libraryFolder = QString::fromStdString(folder.string()),
                .wine = Wine(),
                .deadlineMs = deadlineMs};
    }

    // A folder with the chosen stand-ins in it.
    std::filesystem::path Folder(std::initializer_list<std::filesystem::path> libraries)
    {
        const std::filesystem::path folder = files_.Path() / ("libraries-" + std::to_string(folders_++));
        std::filesystem::create_directories(folder);
        for (const std::filesystem::path& library : libraries)
            std::filesystem::copy_file(library, folder / library.filename());
        return folder;
    }

    TempDir files_;
    int folders_ = 0;
    std::unique_ptr<ScopedVariable> eeprom_;
};

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Call for call: the first call that differs, not two pages of trace.
inline void ExpectSameLines(const std::string& trace, const std::string& expected)
{
    const std::vector<std::string> got = Lines(trace);
    const std::vector<std::string> want = Lines(expected);
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "call " << i + 1;
    EXPECT_EQ(got.size(), want.size());
}
