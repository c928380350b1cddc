#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/adjustprogram.h"
#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/messagearea.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "recordingfatalstop.h"
#include "scripteddialogservice.h"
#include "tempdir.h"
#include "testrig.h"
#include "virtualclock.h"
#include "virtualprinter/eepromfile.h"
#include "virtualprinter/factoryimage.h"
#include "virtualprinter/virtualprinterstack.h"
#include "virtualprinterwindow/virtualprinterwindow.h"
#include "widgets/radiogroup.h"

// The virtual printer's EEPROM file as the technician meets it: in the
// printer's window and in what the program says about a write.
namespace {

namespace fs = std::filesystem;

// A whole program on a virtual printer that keeps its EEPROM in a file
// (whose folder already holds what the test put there).
class FileBackedProgram {
public:
    explicit FileBackedProgram(const std::string& eepromPath)
        : printer(clock,
                  {.model = MODEL_LINE_4100,
                   .eepromPath = eepromPath,
                   .tracePath = {},
                   .factoryImage = false,
                   .mechanismSeed = {}})
        , program({clock, dialogs, ports, random, printer.Link(), fatal})
        , window(printer.Printer(), &printer.Faults())
    {
    }

    void Connect()
    {
        program.Start();
        TFormBoot& boot = program.FormBoot();
        boot.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(0);
        auto* port = boot.findChild<QComboBox*>("InterfaceCombo");
        port->setCurrentIndex(port->findText("USB001"));
        boot.findChild<QPushButton*>("PortSelectOKBtn")->click();
        Settle();
    }
    void Settle()
    {
        if (Main().DisableTimer()->isActive())
            Main().DisableTimerTimer();
    }
    TFormAdjust& Main() { return program.FormAdjust(); }
    QLabel* EepromState() { return window.findChild<QLabel*>("EepromStateLbl"); }

    VirtualClock clock;
    ScriptedDialogService dialogs;
    FixedPortLister ports{std::vector<std::string>{"USB001", "LPT1:"}};
    SeededRandom random{1};
    RecordingFatalStop fatal;
    VirtualPrinterStack printer;
    AdjustProgram program;
    VirtualPrinterWindow window;
};

// The window says the printer started from its factory EEPROM and where
// the file that was no EEPROM image went; with a good file it says nothing.
TEST(VirtualPrinterFilesTest, TheWindowTellsOfAFileSetAside)
{
    TempDir dir;
    const std::string path = dir.File("virtual-printer-4100.eep");
    std::ofstream(path, std::ios::binary) << std::string(300, '\x11');
    {
        FileBackedProgram rig(path);
        QLabel* state = rig.EepromState();
        ASSERT_NE(state, nullptr);
        EXPECT_FALSE(state->isHidden());
        const QString aside = QString::fromStdString(path + ".bad-");
        EXPECT_TRUE(state->text().contains("moved to " + aside)) << state->text().toStdString();
        EXPECT_TRUE(state->text().contains("factory EEPROM")) << state->text().toStdString();
    }
    FileBackedProgram again(path);
    EXPECT_TRUE(again.EepromState()->isHidden());
    EXPECT_TRUE(again.EepromState()->text().isEmpty());
}

// When the file cannot be saved, the market setting's write fails on the
// link: the program reports a communication error, never "written
// properly", the byte keeps its value, and the printer's window says why.
TEST(VirtualPrinterFilesTest, AFailedSaveFailsTheProgramsWrite)
{
    TempDir dir;
    FileBackedProgram rig(dir.File("store/virtual-printer-4100.eep"));
    rig.Connect();
    ASSERT_TRUE(ChooseItemIn(rig.Main(), "Market setting"));
    rig.Settle();
    rig.printer.Printer().WriteEeprom(0xE0, 0); // a market setting to be corrected

    // Tests may run as root: a folder that is a regular file stops any writer.
    fs::remove_all(dir.File("store"));
    std::ofstream(dir.File("store")) << "not a folder";
    rig.Main().findChild<QPushButton*>("DefaultSetOKBtn")->click();
    rig.Settle();

    const QStringList lines = rig.Main().StatusMemo()->Lines();
    EXPECT_EQ(lines.value(0), "Communication error occurred.") << lines.join("\n").toStdString();
    EXPECT_FALSE(lines.join("\n").contains("written properly"));
    EXPECT_TRUE(rig.dialogs.Shown().empty()) << "no restart box after a failed write";
    EXPECT_EQ(rig.printer.Printer().ReadEeprom(0xE0), 0);

    rig.window.Refresh();
    const QString state = rig.EepromState()->text();
    EXPECT_FALSE(rig.EepromState()->isHidden());
    EXPECT_TRUE(state.contains("cannot be saved")) << state.toStdString();
    EXPECT_TRUE(state.contains("Not a directory")) << state.toStdString();
}

} // namespace
