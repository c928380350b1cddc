#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "link/linkinterceptor.h"
#include "testrig.h"

// The calls of one handler that matter to an item, in order: "W68:48" for
// an EEPROM write, "R68" for a read, "S<hex>" for data sent. The ready
// waits' status reads and printer initialisations are left out.
class ItemTraffic final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        if (call.op == LinkOp::SendDataChannel && call.rc == RC_D4_ERROR && !call.injected) {
            ++refusals;
            if (onRefusal)
                onRefusal();
        }
        if (call.injected || (call.rc && *call.rc != RC_OK))
            return;
        switch (call.op) {
        case LinkOp::D4WriteEeprom:
            steps.push_back("W" + Hex(call.args[0].value) + ":" + Hex(call.args[1].value));
            break;
        case LinkOp::D4ReadEeprom:
            steps.push_back("R" + Hex(call.args[0].value));
            break;
        case LinkOp::SendDataChannel: {
            std::string data;
            for (const std::uint8_t byte : call.data)
                data += Hex(byte);
            if (data != "1B40")
                steps.push_back("S" + data);
            break;
        }
        default:
            break;
        }
    }
    static std::string Hex(std::int64_t byte)
    {
        static constexpr char digits[] = "0123456789ABCDEF";
        return {digits[(byte >> 4) & 0x0F], digits[byte & 0x0F]};
    }

    std::vector<std::string> steps;
    // Sends the printer refused for now.
    int refusals = 0;
    std::function<void()> onRefusal;
};

// One item of the main window on the virtual printer, chosen as a
// technician chooses it; the traffic is recorded from then on.
class ItemPanelTest : public testing::Test {
protected:
    ItemPanelTest(ItemGroup tab, int row)
        : tab_(tab)
        , row_(row)
    {
        rig.Connect(0, "LPT1:");
        rig.printer.AddInterceptor(traffic);
        ChooseItem();
    }

    void ChooseItem()
    {
        rig.ChooseItem(tab_, row_);
        traffic.steps.clear();
    }
    // Another item, then this one again: the panel starts afresh.
    void ChooseAgain()
    {
        rig.ChooseItem(ItemGroup::Appendix, 1);
        ChooseItem();
    }
    template <typename T> T* Get(const QString& name)
    {
        T* widget = main.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void Press(const QString& button)
    {
        Get<QPushButton>(button)->click();
        rig.Settle();
    }
    QStringList Lines() const { return main.StatusMemo()->Lines(); }
    bool Red() const { return main.StatusMemo()->TextColor() == QColor(Qt::red); }
    QWidget* Focused() const
    {
        return QApplication::focusWidget() == nullptr ? main.focusWidget() : QApplication::focusWidget();
    }
    QString Display(const QString& name) const { return main.AdjustedItem(name); }
    VirtualPrinter& printer() { return rig.printer.Printer(); }
    std::string Eeprom(int address)
    {
        return ItemTraffic::Hex(printer().ReadEeprom(static_cast<std::uint8_t>(address)));
    }

    // FactoryCommand50 as sent.
    static constexpr const char* COMMAND_50 = "S1B7C0005004D2750AF28";

    // Outlives the rig, whose link reports to it until the end.
    ItemTraffic traffic;
    TestRig rig;
    TFormAdjust& main = rig.program.FormAdjust();

private:
    ItemGroup tab_;
    int row_;
};
