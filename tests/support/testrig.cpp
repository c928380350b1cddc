/*
 * Builds the program on the virtual printer and drives its windows by control object names, so
 * renaming a control in a form breaks these helpers.
 */
#include "testrig.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "panels/itemregistry.h"
#include "widgets/radiogroup.h"

namespace {

VirtualPrinterStack::Options StackOptions(const TestRig::Options& options)
{
    VirtualPrinterStack::Options stack;
    stack.model = options.printerModel;
    stack.tracePath = options.tracePath;
    stack.mechanismSeed = options.mechanismSeed;
    return stack;
}

} // namespace

TestRig::TestRig()
    : TestRig(Options{})
{
}

// The initializers rely on member order in the header: clock, dialogs, ports, random and fatal
// exist before printer, and printer before program takes its link.
TestRig::TestRig(const Options& options)
    : ports(options.ports)
    , printer(clock, StackOptions(options))
    , program({clock, dialogs, ports, random, printer.Link(), fatal})
{
    printer.AddInterceptor(calls);
}

void TestRig::Connect(int modelRow, const QString& port)
{
    program.Start();
    TFormBoot& boot = program.FormBoot();
    boot.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(modelRow);
    auto* portList = boot.findChild<QComboBox*>("InterfaceCombo");
    // findText gives -1 for a port not in the list, and setCurrentIndex(-1) clears the selection
    // instead of failing.
    portList->setCurrentIndex(portList->findText(port));
    boot.findChild<QPushButton*>("PortSelectOKBtn")->click();
}

void TestRig::ChooseItem(std::string_view caption)
{
    if (!ChooseItemIn(program.FormAdjust(), caption))
        ADD_FAILURE() << "no item list holds \"" << caption << '"';
}

bool ChooseItemIn(TFormAdjust& main, std::string_view caption)
{
    const ItemEntry* item = FindItem(caption);
    if (item == nullptr)
        return false;
    // The tab index is the item's group value, so tab order must follow the group enumeration.
    main.AdjustmentTab()->setCurrentIndex(static_cast<int>(item->group));
    main.ItemList(item->group)->Row(item->row)->click();
    return true;
}

void TestRig::Settle()
{
    TFormAdjust& main = program.FormAdjust();
    // Runs the timer's handler at once rather than waiting; with no active timer nothing happens.
    if (main.DisableTimer()->isActive())
        main.DisableTimerTimer();
}
