#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <random>

#include "frame/adjustprogram.h"
#include "frame/firstexposure.h"
#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/programoptions.h"
#include "frame/qtclock.h"
#include "frame/qtdialogservice.h"
#include "frame/qtfatalstop.h"
#include "hostedlink/hostedlink.h"
#include "hostedlink/hostportlister.h"
#include "link/interceptedlink.h"
#include "link/linktracer.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "virtualprinter/virtualprinterlink.h"
#include "virtualprinter/virtualprinterstack.h"
#include "virtualprinterwindow/pagepicturewriter.h"
#include "virtualprinterwindow/virtualprinterwindow.h"

namespace {

// --help and --version on a core application, which needs no display (a
// shell over ssh, the package check). Anything else goes on to the
// program, a wrong argument too: it may be one of Qt's own, which only
// QApplication takes away.
std::optional<int> AnswerWithoutDisplay(int& argc, char* argv[])
{
    const QCoreApplication core(argc, argv);
    const ProgramOptions options = ProgramOptions::Parse(QCoreApplication::arguments(), {}, {});
    if (options.action != ProgramOptions::Action::Help && options.action != ProgramOptions::Action::Version)
        return std::nullopt;
    std::fputs(qPrintable(options.output), stdout);
    return options.exitCode;
}

// The link host beside the program, in the build folder's cross build, or
// where the package puts it.
QString LinkHostProgram()
{
    const QDir folder(QApplication::applicationDirPath());
    for (const QString& path :
         {folder.filePath("pictava-linkhost.exe"), folder.filePath("../cross/pictava-linkhost.exe"),
          folder.filePath("../lib/pictava-adjust/pictava-linkhost.exe")}) {
        if (QFile::exists(path))
            return QDir::cleanPath(path);
    }
    std::fprintf(stderr, "Cannot find pictava-linkhost.exe beside the program\n");
    return folder.filePath("pictava-linkhost.exe");
}

// A real printer through the maker's libraries: the hosted link, traced
// when asked, and the port list of the host's system.
struct MakerPrinter {
    explicit MakerPrinter(const ProgramOptions& options)
        : hosted({.hostProgram = LinkHostProgram(),
                  .libraryFolder = options.libraryFolder,
#ifdef Q_OS_WIN
                  .wine = {},
#else
                  .wine = options.wine.isEmpty() ? QString("wine") : options.wine,
#endif
                  .deadlineMs = HostedLink::DEFAULT_DEADLINE_MS})
        , link(hosted)
        , ports(hosted)
    {
        if (options.tracePath.isEmpty())
            return;
        tracer = std::make_unique<LinkTracer>(options.tracePath.toStdString());
        if (tracer->IsOpen())
            link.AddInterceptor(*tracer);
        else
            std::fprintf(stderr, "Cannot write the link trace to %s\n", qPrintable(options.tracePath));
    }

    HostedLink hosted;
    InterceptedLink link;
    HostPortLister ports;
    std::unique_ptr<LinkTracer> tracer;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(ProgramOptions::Name());
    QApplication::setApplicationVersion(ProgramOptions::Version());
    QApplication::setOrganizationName("Pictava");
    if (const std::optional<int> exitCode = AnswerWithoutDisplay(argc, argv))
        return *exitCode;
    QApplication application(argc, argv);
    try {
        const QString dataDirectory = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        const ProgramOptions options =
            ProgramOptions::Parse(QApplication::arguments(), dataDirectory, qEnvironmentVariable("PICTAVA_LINK_TRACE"));
        if (options.action != ProgramOptions::Action::Run) {
            std::fputs(qPrintable(options.output), options.action == ProgramOptions::Action::Error ? stderr : stdout);
            return options.exitCode;
        }

        QtClock clock;
        QtDialogService dialogs;
        QtFatalStop fatal;
        SeededRandom random(static_cast<std::uint32_t>(std::time(nullptr)));
        std::unique_ptr<MakerPrinter> maker;
        std::unique_ptr<VirtualPrinterStack> printer;
        std::unique_ptr<FixedPortLister> virtualPorts;
        std::unique_ptr<PagePictureWriter> pictures;
        if (options.link == ProgramOptions::Link::Maker) {
            maker = std::make_unique<MakerPrinter>(options);
        } else {
            virtualPorts = std::make_unique<FixedPortLister>(VirtualPrinterLink::PortNames());
            printer = std::make_unique<VirtualPrinterStack>(
                clock,
                VirtualPrinterStack::Options{.model = options.model,
                                             .eepromPath = options.eepromPath.toStdString(),
                                             .tracePath = options.tracePath.toStdString(),
                                             .factoryImage = options.factoryEeprom,
                                             // A printer met for the first time is a fresh one to adjust.
                                             .mechanismSeed = std::random_device{}()});
            if (!options.tracePath.isEmpty() && printer->Tracer() == nullptr)
                std::fprintf(stderr, "Cannot write the link trace to %s\n", qPrintable(options.tracePath));
            pictures = std::make_unique<PagePictureWriter>(printer->Printer(), QDir(dataDirectory).filePath("output"));
        }
        DeviceLink& link = maker ? static_cast<DeviceLink&>(maker->link) : printer->Link();
        PortLister& ports = maker ? static_cast<PortLister&>(maker->ports) : *virtualPorts;

        // Beside the program when it runs from its build folder, in
        // ../share/pictava-adjust when installed.
        AdjustProgram program(
            {clock, dialogs, ports, random, link, fatal},
            PrintFileFolders::ForProgram(QFile::encodeName(QApplication::applicationDirPath()).toStdString()),
            options.history);
        if (maker)
            program.SetPrinterText("Maker's libraries", QDir::toNativeSeparators(options.libraryFolder));
        dialogs.SetOwner(DialogOwner::ConnectionWindow, &program.FormBoot());
        dialogs.SetOwner(DialogOwner::MainWindow, &program.FormAdjust());
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&program, &AdjustProgram::Finished, &application, &QApplication::quit);
        // The printer's own window keeps clear of the program's windows,
        // which stand centred on the screen; it comes once the connection
        // window is up.
        std::unique_ptr<VirtualPrinterWindow> printerWindow;
        if (printer) {
            FirstExposure::Then(program.FormBoot(), [&] {
                printerWindow =
                    std::make_unique<VirtualPrinterWindow>(printer->Printer(), &printer->Faults(), pictures.get());
                // The technician works its controls while the program waits on it.
                clock.KeepInputOpenFor(printerWindow.get());
                if (const QScreen* screen = QGuiApplication::primaryScreen())
                    printerWindow->PlaceAround(screen->availableGeometry(),
                                               {program.FormAdjust().size(), program.FormBoot().size()});
                printerWindow->show();
            });
        }
        program.Start();
        application.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Adjustment program", QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return 0;
}
