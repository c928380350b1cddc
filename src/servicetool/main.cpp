// pictava-service: the adjustment program's printer work from the command
// line (servicecommands.h).
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "printing/printfilefolders.h"
#include "servicetool/servicecommands.h"
#include "servicetool/serviceprinterchoice.h"

int main(int argc, char* argv[])
{
#ifdef _WIN32
    const bool inputTerminal = ::_isatty(::_fileno(stdin)) != 0;
    const bool errorTerminal = ::_isatty(::_fileno(stderr)) != 0;
#else
    const bool inputTerminal = ::isatty(STDIN_FILENO) != 0;
    const bool errorTerminal = ::isatty(STDERR_FILENO) != 0;
#endif
    // A terminal on standard input lets writes ask for confirmation, and a terminal on standard
    // error turns on progress lines. ServiceCommands parses the arguments itself and makes each
    // printer through ServicePrinterChoice::Make.
    ServiceCommands commands(
        {.out = stdout, .err = stderr, .in = stdin, .inputTerminal = inputTerminal, .errorTerminal = errorTerminal},
        ServicePrinterChoice::Make, PrintFileFolders::ForProgram(ServicePrinterChoice::ProgramFolder()));
    // The exit code is the chosen command's, as listed in the help footer.
    return commands.Main(argc, argv);
}
