#pragma once

#include <QString>
#include <QStringList>

#include "link/linktypes.h"

// What the command line and the environment ask of one run of the program.
struct ProgramOptions {
    ModelCode model = MODEL_LINE_4100; // the virtual printer's model
    bool factoryEeprom = false;        // start the virtual printer from its factory EEPROM
    QString eepromPath;                // where the virtual printer keeps its EEPROM
    QString tracePath;                 // device-link trace, empty for none
    QString error;                     // set when the arguments make no sense

    // Arguments as main() has them (program name first).
    static ProgramOptions Parse(const QStringList& arguments, const QString& dataDirectory,
                                const QString& traceFromEnvironment);
    static QString Usage();
};
