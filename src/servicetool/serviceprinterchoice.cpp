/*
 * Builds the printer that the link setting names. "virtual" gives the virtual printer. "maker:"
 * followed by a folder gives the maker's libraries, loaded into the tool on Windows and through
 * the link host under wine elsewhere. Each printer takes its trace path from the
 * PICTAVA_LINK_TRACE environment variable. Any other link gives null, with the reason on standard
 * error.
 */
#include "serviceprinterchoice.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "servicetool/virtualserviceprinter.h"
#ifdef _WIN32
#include "servicetool/makerserviceprinter.h"
#else
#include "hostlink/hostclient.h"
#include "servicetool/hostserviceprinter.h"
#endif

namespace {

constexpr char MAKER_PREFIX[] = "maker:";

} // namespace

std::unique_ptr<ServicePrinter> ServicePrinterChoice::Make(const ServiceCommands::Settings& settings)
{
    // An unset variable gives an empty trace path.
    const char* trace = std::getenv("PICTAVA_LINK_TRACE");
    const std::string tracePath = trace != nullptr ? trace : "";
    if (settings.link == "virtual") {
        return std::make_unique<VirtualServicePrinter>(
            VirtualServicePrinter::Options{.model = settings.model,
                                           .dataFolder = VirtualServicePrinter::DataFolder(),
                                           .tracePath = tracePath,
                                           .factoryImage = settings.factoryEeprom});
    }
    const std::string prefix = MAKER_PREFIX;
    // The size check refuses a bare "maker:" with no folder, which falls through to the
    // unknown-printer message.
    if (settings.link.starts_with(prefix) && settings.link.size() > prefix.size()) {
#ifdef _WIN32
        auto printer = std::make_unique<MakerServicePrinter>(settings.link.substr(prefix.size()), tracePath);
        // A library that failed to load is reported, but the printer is still returned.
        if (!printer->Missing().empty())
            std::fprintf(stderr, "Maker's libraries: %s\n", printer->Missing().c_str());
        return printer;
#else
        std::error_code error;
        // The folder is made absolute before it is turned into a wine path; a failure leaves the
        // path empty instead of throwing.
        const std::filesystem::path folder = std::filesystem::absolute(settings.link.substr(prefix.size()), error);
        return std::make_unique<HostServicePrinter>(
            HostServicePrinter::Options{.hostProgram = LinkHostProgram().string(),
                                        .libraryFolder = HostClient::WinePath(folder.string()),
                                        .wine = settings.wine.empty() ? std::string("wine") : settings.wine,
                                        .tracePath = tracePath});
#endif
    }
    std::fprintf(stderr, "Unknown printer '%s': use virtual or maker:<folder>.\n", settings.link.c_str());
    return nullptr;
}

std::filesystem::path ServicePrinterChoice::LinkHostProgram()
{
    const std::filesystem::path folder = ProgramFolder();
    // The first of the three places that exists wins, normalised so that "../" steps are folded;
    // an error from exists() counts as absent.
    for (const std::filesystem::path& path : {folder / "pictava-linkhost.exe", folder / "../cross/pictava-linkhost.exe",
                                              folder / "../lib/pictava-adjust/pictava-linkhost.exe"}) {
        std::error_code error;
        if (std::filesystem::exists(path, error))
            return path.lexically_normal();
    }
    std::fprintf(stderr, "Cannot find pictava-linkhost.exe beside the program\n");
    // When nothing is found, the warning is printed and the path beside the program is returned
    // anyway.
    return folder / "pictava-linkhost.exe";
}

std::filesystem::path ServicePrinterChoice::ProgramFolder()
{
#ifdef _WIN32
    return MakerLibraries::OwnFolder();
#else
    std::error_code error;
    // On Linux, /proc/self/exe names the running program; if it cannot be read, the current folder
    // is used instead.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : self.parent_path();
#endif
}
