#pragma once

#include <QString>
#include <QStringList>

#include "link/linktypes.h"

// What the command line and the environment ask of one run of the program.
struct ProgramOptions {
    enum class Action {
        Run, // start the program
        Help, // print output to standard output and end
        Version, // likewise
        Error, // print output (the fault and the usage) to standard error and end
    };

    // Which printer the program talks to.
    enum class Link {
        Virtual, // the virtual printer inside the program
        Maker, // a real printer, through the maker's libraries in the link host
    };

    Action action = Action::Run;
    Link link = Link::Virtual;
    QString libraryFolder; // with Link::Maker: the folder of the maker's three libraries
    QString wine; // the wine that runs the link host; empty: "wine" from the PATH
    ModelCode model = MODEL_LINE_4100; // the virtual printer's model
    bool factoryEeprom = false; // start the virtual printer from its factory EEPROM
    QString eepromPath; // where the virtual printer keeps its EEPROM
    QString tracePath; // device-link trace, empty for none
    QString history; // the service history: a SQLite file or a postgresql:// address
    QString output; // what to print unless the action is Run
    int exitCode = 0; // how to end unless the action is Run

    // Arguments as QCoreApplication::arguments() has them (program name first).
    static ProgramOptions Parse(const QStringList& arguments, const QString& dataDirectory,
                                const QString& traceFromEnvironment);
    static QString Name();
    static QString Version();
    // "pictava-adjust 1.1"
    static QString VersionLine();
};
