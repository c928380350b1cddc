/*
 * Reports a fatal message on standard error and in a box, then exits with failure.
 */
#include "qtfatalstop.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

void QtFatalStop::Stop(const std::string& message)
{
    std::fprintf(stderr, "pictava-adjust: %s\n", message.c_str());
    QMessageBox::critical(nullptr, "Error", QString::fromStdString(message));
    std::exit(EXIT_FAILURE);
}
