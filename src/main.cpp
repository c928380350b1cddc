#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <ctime>
#include <exception>

#include "app/adjustprogram.h"
#include "app/formadjust.h"
#include "app/formboot.h"
#include "app/programoptions.h"
#include "app/qtclock.h"
#include "app/qtdialogservice.h"
#include "app/qtfatalstop.h"
#include "app/virtualprinterwindow.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "printer/virtualprinterlink.h"
#include "printer/virtualprinterstack.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("pictava-adjust");
    QApplication::setOrganizationName("Pictava");
    try {
        const QString dataDirectory = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        const ProgramOptions options =
            ProgramOptions::Parse(QApplication::arguments(), dataDirectory, qEnvironmentVariable("PICTAVA_LINK_TRACE"));
        if (!options.error.isEmpty()) {
            std::fprintf(stderr, "%s\n%s", qPrintable(options.error), qPrintable(ProgramOptions::Usage()));
            return 2;
        }

        QtClock clock;
        QtDialogService dialogs;
        QtFatalStop fatal;
        FixedPortLister ports(VirtualPrinterLink::PortNames());
        SeededRandom random(static_cast<std::uint32_t>(std::time(nullptr)));
        VirtualPrinterStack printer(clock, {.model = options.model,
                                            .eepromPath = options.eepromPath.toStdString(),
                                            .tracePath = options.tracePath.toStdString(),
                                            .factoryImage = options.factoryEeprom});
        if (!options.tracePath.isEmpty() && printer.Tracer() == nullptr)
            std::fprintf(stderr, "Cannot write the link trace to %s\n", qPrintable(options.tracePath));
        printer.Printer().SetOutputFolder(QDir(dataDirectory).filePath("output").toStdString());

        AdjustProgram program({clock, dialogs, ports, random, printer.Link(), fatal});
        dialogs.SetOwner(DialogOwner::ConnectionWindow, &program.FormBoot());
        dialogs.SetOwner(DialogOwner::MainWindow, &program.FormAdjust());
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&program, &AdjustProgram::Finished, &application, &QApplication::quit);
        program.Start();
        // The printer's own window stands beside the connection window.
        TVirtualPrinterWindow printerWindow(printer.Printer(), &printer.Faults());
        clock.KeepInputOpenFor(&printerWindow);
        printerWindow.show();
        printerWindow.PlaceBeside(program.FormBoot());
        application.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Adjustment program", QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
