/*
 * Tests ProgramOptions::Parse, which takes the whole argument list with the program name first, a
 * data folder and a trace path, and returns an action, an exit code, text output and the settings
 * for a run. Table rows check each command line's action, exit code and output; the settings are
 * compared only when the action is Run. Further tables cover the printer link and wine path, and
 * the history location, and a last test pins the version line.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "frame/programoptions.h"
#include "testrig.h"

// The command line as Qt programs take it: --help, --version, --model,
// --factory-eeprom; anything else is refused with the usage and exit code 2.
namespace {

using Action = ProgramOptions::Action;

TEST(ProgramOptionsTest, EachCommandLineGivesItsRunOrItsAnswer)
{
    struct Row {
        const char* name;
        QStringList arguments; // after the program name
        Action action;
        int exitCode;
        ModelCode model;
        bool factory;
        QString outputHas; // empty: no output
    };
    const Row rows[] = {
        {"nothing", {}, Action::Run, 0, MODEL_LINE_4100, false, {}},
        {"second model", {"--model", "4200"}, Action::Run, 0, MODEL_LINE_4200, false, {}},
        {"model with equals", {"--model=4200"}, Action::Run, 0, MODEL_LINE_4200, false, {}},
        {"first model named", {"--model", "4100"}, Action::Run, 0, MODEL_LINE_4100, false, {}},
        {"factory EEPROM", {"--factory-eeprom", "--model", "4200"}, Action::Run, 0, MODEL_LINE_4200, true, {}},
        {"help", {"--help"}, Action::Help, 0, MODEL_LINE_4100, false, "--factory-eeprom"},
        {"short help", {"-h"}, Action::Help, 0, MODEL_LINE_4100, false, "--model <model>"},
        {"help wins over the rest", {"--model", "4200", "--help"}, Action::Help, 0, MODEL_LINE_4200, false, "Usage:"},
        {"version", {"--version"}, Action::Version, 0, MODEL_LINE_4100, false, "pictava-adjust " PICTAVA_TEST_VERSION},
        {"unknown option", {"--bogus"}, Action::Error, 2, MODEL_LINE_4100, false, "Unknown option 'bogus'."},
        {"unknown model", {"--model", "4300"}, Action::Error, 2, MODEL_LINE_4100, false, "Unknown model '4300'"},
        {"model without a value", {"--model"}, Action::Error, 2, MODEL_LINE_4100, false, "Missing value after"},
        {"a stray argument", {"4200"}, Action::Error, 2, MODEL_LINE_4100, false, "Unexpected argument '4200'."},
        {"an option with a value it does not take",
         {"--factory-eeprom=yes"},
         Action::Error,
         2,
         MODEL_LINE_4100,
         false,
         "Usage:"},
        {"unknown printer", {"--link", "usb"}, Action::Error, 2, MODEL_LINE_4100, false, "Unknown printer 'usb'"},
        {"maker without a folder", {"--link", "maker:"}, Action::Error, 2, MODEL_LINE_4100, false, "Unknown printer"},
        {"wine without a path", {"--wine"}, Action::Error, 2, MODEL_LINE_4100, false, "Missing value after"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramOptions options =
            ProgramOptions::Parse(QStringList{"pictava-adjust"} + row.arguments, "/data", "/tmp/trace.jsonl");
        EXPECT_EQ(options.action, row.action);
        EXPECT_EQ(options.exitCode, row.exitCode);
        if (row.outputHas.isEmpty()) {
            EXPECT_TRUE(options.output.isEmpty()) << options.output.toStdString();
        } else {
            EXPECT_TRUE(options.output.contains(row.outputHas)) << options.output.toStdString();
        }
        // Every refused line must also show the usage, on top of its own message in outputHas.
        if (row.action == Action::Error) {
            EXPECT_TRUE(options.output.contains("Usage:")) << "a refused line shows the usage";
        }
        // Model, factory flag and paths are compared only for Run, so Help and Error rows stop
        // here.
        if (row.action != Action::Run)
            continue;
        EXPECT_EQ(options.model, row.model);
        EXPECT_EQ(options.factoryEeprom, row.factory);
        EXPECT_EQ(options.tracePath, "/tmp/trace.jsonl");
        // The EEPROM file sits in the data folder and its name follows the chosen model.
        EXPECT_EQ(options.eepromPath,
                  QDir("/data").filePath(row.model == MODEL_LINE_4200 ? "virtual-printer-4200.eep"
                                                                      : "virtual-printer-4100.eep"));
    }
}

// The virtual printer unless the maker's libraries are named, with the
// folder as given and wine from the PATH unless another is named.
TEST(ProgramOptionsTest, ChoosesThePrinterAndTheWine)
{
    struct Row {
        const char* name;
        QStringList arguments;
        ProgramOptions::Link link;
        QString folder;
        QString wine;
    };
    using Link = ProgramOptions::Link;
    // Only the first colon after "maker" splits the value, so "maker:C:\Libs" keeps "C:\Libs"
    // whole, and an empty folder after "maker:" is refused in the table above.
    const Row rows[] = {
        {"default", {}, Link::Virtual, {}, {}},
        {"virtual named", {"--link", "virtual"}, Link::Virtual, {}, {}},
        {"maker's libraries", {"--link", "maker:/opt/libs"}, Link::Maker, "/opt/libs", {}},
        {"folder with a colon, wine named",
         {"--link=maker:C:\\Libs", "--wine", "/usr/lib/wine/wine"},
         Link::Maker,
         "C:\\Libs",
         "/usr/lib/wine/wine"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The trace path is empty here because only the link, folder and wine fields are compared.
        const ProgramOptions options =
            ProgramOptions::Parse(QStringList{"pictava-adjust"} + row.arguments, "/data", {});
        ASSERT_EQ(options.action, ProgramOptions::Action::Run) << options.output.toStdString();
        EXPECT_EQ(options.link, row.link);
        EXPECT_EQ(options.libraryFolder, row.folder);
        EXPECT_EQ(options.wine, row.wine);
    }
}

// The service history in the data folder unless another place is named.
TEST(ProgramOptionsTest, ChoosesWhereTheServiceHistoryLives)
{
    // By default the history is service-history.sqlite in the data folder; a value given to
    // --history, whether a file path or a database URL, is used unchanged.
    const std::pair<QStringList, QString> rows[] = {
        {{}, "/data/service-history.sqlite"},
        {{"--history", "/srv/shop.sqlite"}, "/srv/shop.sqlite"},
        {{"--history=postgresql://bench@db.shop/history"}, "postgresql://bench@db.shop/history"},
    };
    for (const auto& [arguments, history] : rows) {
        SCOPED_TRACE(history.toStdString());
        const ProgramOptions options = ProgramOptions::Parse(QStringList{"pictava-adjust"} + arguments, "/data", {});
        ASSERT_EQ(options.action, ProgramOptions::Action::Run) << options.output.toStdString();
        EXPECT_EQ(options.history, history);
    }
    // --history with no value after it is refused like --model and --wine.
    EXPECT_EQ(ProgramOptions::Parse({"pictava-adjust", "--history"}, "/data", {}).action,
              ProgramOptions::Action::Error);
}

TEST(ProgramOptionsTest, TheVersionLineIsTheNameAndTheProjectVersion)
{
    // The literal and PICTAVA_TEST_VERSION are joined by string-literal concatenation at compile
    // time, giving the name, a space and the version.
    EXPECT_EQ(ProgramOptions::VersionLine(), "pictava-adjust " PICTAVA_TEST_VERSION);
}

} // namespace
