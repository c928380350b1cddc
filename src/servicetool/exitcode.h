#pragma once

// The service tool's exit codes, the ones its manual page lists.
enum class ExitCode : int {
    Ok = 0,
    // The printer or the work failed: a printer error, a value the printer
    // did not keep, a missing print file.
    PrinterError = 1,
    // Wrong arguments, an unknown command, or a write without its --yes.
    Usage = 2,
    // The input was refused before anything was sent: a head ID with a
    // wrong digit, a value out of range, a backup file of the wrong size.
    InputRefused = 3,
    // No link to the printer: port, cable, channel, library or host.
    LinkFailed = 4,
    // The printer did not become ready within --timeout.
    ReadyTimeout = 5,
};
