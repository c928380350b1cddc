/*
 * Turns the command line, plus a trace path taken from the environment, into ProgramOptions, and
 * supplies the usage text. Parse walks the arguments after the program name and stops at the first
 * one it cannot use, with error set. Only when every argument is accepted does it pick the EEPROM
 * file for the chosen model inside the data directory.
 */
#include "programoptions.h"

#include <QDir>

namespace {

const char* const kUsage =
    "Usage: pictava-adjust [--model 4100|4200] [--factory-eeprom]\n"
    "  --model 4100|4200   model of the virtual printer (default 4100)\n"
    "  --factory-eeprom    give the virtual printer its factory EEPROM again\n"
    "Environment: PICTAVA_LINK_TRACE=<file> writes every device-link call to <file>.\n";

} // namespace

QString ProgramOptions::Usage()
{
    return kUsage;
}

ProgramOptions ProgramOptions::Parse(const QStringList& arguments, const QString& dataDirectory,
                                     const QString& traceFromEnvironment)
{
    ProgramOptions options;
    options.tracePath = traceFromEnvironment;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString model;
        // A bare --model as the last argument has no value to take, so it falls through to the
        // unknown-argument branch.
        if (argument == "--model" && i + 1 < arguments.size()) {
            model = arguments[++i];
        } else if (argument.startsWith("--model=")) {
            // mid(8) skips the eight characters of "--model="; "--model=" alone gives an empty
            // model, which is rejected below.
            model = argument.mid(8);
        } else if (argument == "--factory-eeprom") {
            options.factoryEeprom = true;
            continue;
        } else {
            options.error = QString("Unknown argument \"%1\".").arg(argument);
            // Options returned early keep an empty eepromPath.
            return options;
        }
        // 1 and 2 are accepted as short names; a later --model overrides an earlier one.
        if (model == "4100" || model == "1") {
            options.model = MODEL_LINE_4100;
        } else if (model == "4200" || model == "2") {
            options.model = MODEL_LINE_4200;
        } else {
            options.error = QString("Unknown model \"%1\": use 4100 or 4200.").arg(model);
            return options;
        }
    }
    // Every model other than 4200 uses the 4100 file.
    const QString file = options.model == MODEL_LINE_4200 ? "virtual-printer-4200.eep" : "virtual-printer-4100.eep";
    options.eepromPath = QDir(dataDirectory).filePath(file);
    return options;
}
