/*
 * Prints the message on standard error, then exits with failure.
 */
#include "fatalstop.h"

#include <cstdio>
#include <cstdlib>

void StderrFatalStop::Stop(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
}
