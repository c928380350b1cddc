// Start-up of the program against a bare Qt window, run by bench/startup.sh:
//   pictava-startup bare      a plain QWidget until it is exposed
//   pictava-startup program   the program as it starts, until the connection window is exposed
//   pictava-startup main      the program connected, until the main window is exposed
//   pictava-startup history   then the "Service history" item chosen: prints the
//                             milliseconds its first show took (list read, panel built
//                             and painted) instead of the memory
// Each ends at once when its window is on screen and prints its peak
// resident memory in KiB; the script times the whole process.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "frame/adjustprogram.h"
#include "frame/firstexposure.h"
#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/qtclock.h"
#include "frame/qtdialogservice.h"
#include "frame/qtfatalstop.h"
#include "panels/itemregistry.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "virtualprinter/virtualprinterlink.h"
#include "virtualprinter/virtualprinterstack.h"
#include "virtualprinterwindow/pagepicturewriter.h"
#include "virtualprinterwindow/virtualprinterwindow.h"
#include "widgets/radiogroup.h"

namespace {

// Ends the process the moment a watched window is exposed.
class ExposeWatch final : public QObject {
public:
    // The native window gets the expose; it exists once the widget is
    // created, so watch from then on.
    void Watch(QWidget& widget)
    {
        widget.winId();
        widget.windowHandle()->installEventFilter(this);
    }

    // Runs instead of ending the process, once.
    std::function<void()> then;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            if (then) {
                const std::function<void()> next = std::exchange(then, nullptr);
                next();
                return QObject::eventFilter(watched, event);
            }
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("%ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const char* mode = argc > 1 ? argv[1] : "program";
    QApplication application(argc, argv);
    ExposeWatch watch;
    if (std::strcmp(mode, "bare") == 0) {
        QWidget window;
        window.resize(440, 300);
        watch.Watch(window);
        window.show();
        return application.exec();
    }

    QtClock clock;
    QtDialogService dialogs;
    QtFatalStop fatal;
    FixedPortLister ports(VirtualPrinterLink::PortNames());
    SeededRandom random(1);
    VirtualPrinterStack printer(clock, {});
    AdjustProgram program({clock, dialogs, ports, random, printer.Link(), fatal});
    QApplication::setQuitOnLastWindowClosed(false);
    std::unique_ptr<VirtualPrinterWindow> printerWindow;
    PagePictureWriter pictures(printer.Printer(), QString());
    const auto showPrinter = [&] {
        printerWindow = std::make_unique<VirtualPrinterWindow>(printer.Printer(), &printer.Faults(), &pictures);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            printerWindow->PlaceAround(screen->availableGeometry(),
                                       {program.FormAdjust().size(), program.FormBoot().size()});
        printerWindow->show();
    };
    if (std::strcmp(mode, "main") == 0 || std::strcmp(mode, "history") == 0) {
        if (std::strcmp(mode, "history") == 0) {
            // Chosen as a technician does once the main window is up; the
            // panel is painted before the clock stops.
            watch.then = [&program] {
                TFormAdjust& main = program.FormAdjust();
                const ItemEntry* item = FindItem("Service history");
                QElapsedTimer shown;
                shown.start();
                main.AdjustmentTab()->setCurrentIndex(static_cast<int>(item->group));
                main.ItemList(item->group)->Row(item->row)->click();
                main.repaint();
                std::printf("%lld\n", static_cast<long long>(shown.elapsed()));
                std::fflush(stdout);
                std::_Exit(0);
            };
        }
        program.Start();
        showPrinter();
        TFormBoot& boot = program.FormBoot();
        boot.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(0);
        boot.findChild<QComboBox*>("InterfaceCombo")->setCurrentIndex(0);
        watch.Watch(program.FormAdjust());
        boot.findChild<QPushButton*>("PortSelectOKBtn")->click();
    } else {
        // As the program does: the printer's window follows the connection window.
        watch.Watch(program.FormBoot());
        FirstExposure::Then(program.FormBoot(), showPrinter);
        program.Start();
    }
    return application.exec();
}
