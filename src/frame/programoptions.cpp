/*
 * Parses one run's command line into a ProgramOptions value: help and version end the parse first,
 * and any fault becomes an Error action with exit code 2 and the help text. The model and link are
 * checked against fixed choices, and the EEPROM path and default history path are made in the data
 * directory given by the caller. The trace path comes from the caller, not from the parser.
 */
#include "programoptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

namespace {

// Exit code for every usage fault that leaves through fail.
constexpr int EXIT_USAGE = 2;

} // namespace

QString ProgramOptions::Name()
{
    return "pictava-adjust";
}

QString ProgramOptions::Version()
{
    return PICTAVA_VERSION;
}

QString ProgramOptions::VersionLine()
{
    return Name() + " " + Version();
}

ProgramOptions ProgramOptions::Parse(const QStringList& arguments, const QString& dataDirectory,
                                     const QString& traceFromEnvironment)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Adjustment program for the Pictava Line 4100 and 4200 printers, here on a virtual printer.\n"
        "Environment: PICTAVA_LINK_TRACE=<file> writes every device-link call to <file>.");
    // Our own help option: Qt's adds --help-all, whose text is Qt's to print.
    const QCommandLineOption help({"h", "help"}, "Displays help on commandline options.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption model("model", "Model of the virtual printer: 4100 (default) or 4200.", "model", "4100");
    const QCommandLineOption factory("factory-eeprom", "Give the virtual printer its factory EEPROM again.");
    const QCommandLineOption link("link",
                                  "The printer: virtual (default), or maker:<folder> for a real printer through the "
                                  "maker's OSSWITCH.DLL, D4COMM.DLL and DATAMANU.DLL in <folder>.",
                                  "printer", "virtual");
    const QCommandLineOption wine("wine", "The wine that runs the link host (default: wine from the PATH).", "path");
    const QCommandLineOption history("history",
                                     "Where the service history lives: a SQLite file (default: "
                                     "service-history.sqlite in the data folder) or a shop's "
                                     "postgresql://user@host/database.",
                                     "database");
    parser.addOption(model);
    parser.addOption(factory);
    parser.addOption(history);
    parser.addOption(link);
    parser.addOption(wine);

    ProgramOptions options;
    options.tracePath = traceFromEnvironment;
    // Fills action, exit code and output on the options being built and returns a copy, so each
    // fault path leaves in one line and keeps the trace path already set.
    const auto fail = [&](const QString& fault) {
        options.action = Action::Error;
        options.exitCode = EXIT_USAGE;
        options.output = fault + "\n\n" + parser.helpText();
        return options;
    };
    // A parse error such as an unknown option or a missing value is reported before help is
    // checked, so an unknown option next to --help still ends with the error.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // Help is checked before version, so when both are given only the help is printed.
    if (parser.isSet(help)) {
        options.action = Action::Help;
        options.output = parser.helpText();
        return options;
    }
    if (parser.isSet(version)) {
        options.action = Action::Version;
        options.output = VersionLine() + "\n";
        return options;
    }
    // Stray positional arguments are refused only after help and version, so those two still work
    // with them.
    if (!parser.positionalArguments().isEmpty())
        return fail(QString("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    const QString modelName = parser.value(model);
    // With no --model given the default is 4100; a value such as 4300 fails and names itself in
    // the message.
    if (modelName == "4100")
        options.model = MODEL_LINE_4100;
    else if (modelName == "4200")
        options.model = MODEL_LINE_4200;
    else
        return fail(QString("Unknown model '%1': use 4100 or 4200.").arg(modelName));
    const QString printer = parser.value(link);
    const QString makerPrefix = "maker:";
    // A bare "maker:" is too short for this branch and then fails as an unknown printer;
    // "maker:lib" gives the folder "lib".
    if (printer.startsWith(makerPrefix) && printer.size() > makerPrefix.size()) {
        options.link = Link::Maker;
        options.libraryFolder = printer.mid(makerPrefix.size());
    } else if (printer != "virtual") {
        return fail(QString("Unknown printer '%1': use virtual or maker:<folder>.").arg(printer));
    }
    options.wine = parser.value(wine);
    options.factoryEeprom = parser.isSet(factory);
    options.history =
        parser.isSet(history) ? parser.value(history) : QDir(dataDirectory).filePath("service-history.sqlite");
    // The EEPROM file name follows the model, so each model keeps its own file in the data folder.
    options.eepromPath =
        QDir(dataDirectory)
            .filePath(options.model == MODEL_LINE_4200 ? "virtual-printer-4200.eep" : "virtual-printer-4100.eep");
    return options;
}
