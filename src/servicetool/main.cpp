// pictava-service: the adjustment program's printer work from the command
// line (servicecommands.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "printing/printfilefolders.h"
#include "servicetool/servicecommands.h"
#include "servicetool/virtualserviceprinter.h"

namespace {

std::filesystem::path ProgramFolder(const char* argv0)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
}

std::unique_ptr<ServicePrinter> MakePrinter(const ServiceCommands::Settings& settings)
{
    if (settings.link != "virtual") {
        std::fprintf(stderr, "Unknown printer '%s': this build reaches the virtual printer only.\n",
                     settings.link.c_str());
        return nullptr;
    }
    const char* trace = std::getenv("PICTAVA_LINK_TRACE");
    return std::make_unique<VirtualServicePrinter>(
        VirtualServicePrinter::Options{.model = settings.model,
                                       .dataFolder = VirtualServicePrinter::DataFolder(),
                                       .tracePath = trace != nullptr ? trace : "",
                                       .factoryImage = settings.factoryEeprom});
}

} // namespace

int main(int argc, char* argv[])
{
    ServiceCommands commands({.out = stdout,
                              .err = stderr,
                              .in = stdin,
                              .inputTerminal = ::isatty(STDIN_FILENO) != 0,
                              .errorTerminal = ::isatty(STDERR_FILENO) != 0},
                             MakePrinter, PrintFileFolders::ForProgram(ProgramFolder(argv[0])));
    return commands.Main(argc, argv);
}
