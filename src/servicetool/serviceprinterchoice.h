#pragma once

#include <filesystem>
#include <memory>

#include "servicetool/servicecommands.h"
#include "servicetool/serviceprinter.h"

// The printer the command line names: the virtual printer, or the maker's
// libraries in a folder (--link maker:FOLDER), loaded into the tool on
// Windows and into the link host under wine elsewhere.
class ServicePrinterChoice {
public:
    // Null, with the reason on standard error, for a printer this build
    // cannot reach.
    static std::unique_ptr<ServicePrinter> Make(const ServiceCommands::Settings& settings);
    // The folder the tool runs from, where it finds its print files.
    static std::filesystem::path ProgramFolder();
    // The link host beside the tool, in the build folder's cross build, or
    // where the package puts it.
    static std::filesystem::path LinkHostProgram();
};
