#pragma once

#include <QApplication>
#include <QStringList>

#include <QString>
#include <QWidget>
#include <ostream>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "callrecorder.h"
#include "frame/adjustprogram.h"
#include "items/itementry.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "recordingfatalstop.h"
#include "scripteddialogservice.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"

class TFormAdjust;

// Readable QString in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A whole program on the virtual printer: virtual time, scripted boxes, a
// fixed port list. Build one per test.
class TestRig {
public:
    struct Options {
        ModelCode printerModel = MODEL_LINE_4100;
        std::vector<std::string> ports = {"USB001", "LPT1:"};
        std::string tracePath;
        // A fresh printer drawn from this seed; without one the printer's
        // EEPROM adjusts it perfectly.
        std::optional<std::uint32_t> mechanismSeed;
    };

    TestRig();
    explicit TestRig(const Options& options);

    VirtualClock clock;
    ScriptedDialogService dialogs;
    FixedPortLister ports;
    SeededRandom random{1};
    RecordingFatalStop fatal;
    VirtualPrinterStack printer;
    CallRecorder calls;
    AdjustProgram program;

    // A control of any program window, found by its name; fails the test
    // when there is none.
    template <typename T> T* Find(QWidget& window, const QString& name)
    {
        T* widget = window.findChild<T*>(name);
        if (widget == nullptr && window.objectName() == name)
            widget = qobject_cast<T*>(&window);
        return widget;
    }

    // Starts the program and connects through the connection window with the
    // given model and port rows, as a technician would.
    void Connect(int modelRow = 0, const QString& port = "USB001");
    // Lets the window's 100 ms re-enable timer run out, as it would after a
    // completion message while the technician looks at it.
    void Settle();
    // Chooses an item by its caption in the lists ("Bi-D adjustment"): its
    // tab, then a click on its row. Fails the test for a caption no list holds.
    void ChooseItem(std::string_view caption);
};

// Chooses an item of the main window by its caption in the lists: its tab,
// then a click on its row. False for a caption no list holds.
bool ChooseItemIn(TFormAdjust& main, std::string_view caption);
