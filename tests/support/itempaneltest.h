#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "itemtraffic.h"
#include "testrig.h"

// One item of the main window on the virtual printer, chosen as a
// technician chooses it: connected first, the item chosen from its list,
// its panel's controls found by name. What the printer is sent is recorded
// from the choice on, as steps (traffic) and as calls (rig.calls).
class ItemPanelTest : public testing::Test {
protected:
    // How the technician connected before choosing the item.
    struct Connection {
        ModelCode printer = MODEL_LINE_4100;
        int modelRow = 0;
        QString port = "LPT1:";
    };

    // Connected, with the item chosen when one is given.
    ItemPanelTest(std::string_view item, const Connection& connection)
        : rig(Options(connection))
        , item_(item)
    {
        // Asked about a printer that names another model, the technician
        // goes on as the model chosen.
        const bool otherModel = connection.modelRow != (connection.printer == MODEL_LINE_4200 ? 1 : 0);
        if (otherModel)
            rig.dialogs.QueueAnswer(DialogAnswer::Cancel);
        rig.Connect(connection.modelRow, connection.port);
        if (otherModel)
            rig.dialogs.ClearShown();
        rig.printer.AddInterceptor(traffic);
        if (!item_.empty())
            ChooseItem();
    }
    explicit ItemPanelTest(std::string_view item = {})
        : ItemPanelTest(item, Connection())
    {
    }
    // No item chosen yet: for tests that visit several items.
    explicit ItemPanelTest(const Connection& connection)
        : ItemPanelTest({}, connection)
    {
    }

    // This fixture's item again, its record started afresh.
    void ChooseItem()
    {
        rig.ChooseItem(item_);
        traffic.steps.clear();
        rig.calls.Clear();
    }
    // Another item, then this one again: the panel starts afresh.
    void ChooseAgain()
    {
        rig.ChooseItem("Printer information");
        ChooseItem();
    }

    template <typename T> T* Get(const QString& name)
    {
        T* widget = main.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QLineEdit* Edit(const QString& name) { return Get<QLineEdit>(name); }
    QPushButton* Button(const QString& name) { return Get<QPushButton>(name); }
    // Clicks a button and lets the window's re-enable timer run out.
    void Press(const QString& button)
    {
        Button(button)->click();
        rig.Settle();
    }
    // The same, with rig.calls holding this press's calls alone.
    void PressAlone(const QString& button)
    {
        rig.calls.Clear();
        Press(button);
    }
    // Types as the technician does, into an emptied edit.
    void Type(const QString& edit, const QString& text)
    {
        Edit(edit)->clear();
        QTest::keyClicks(Edit(edit), text);
    }
    // Calls of one operation in rig.calls.
    int Count(const char* op) const
    {
        return static_cast<int>(std::count(rig.calls.ops.begin(), rig.calls.ops.end(), op));
    }
    std::vector<std::string> Sends() const { return rig.calls.SentData(); }

    QStringList Lines() const { return main.StatusMemo()->Lines(); }
    QColor Color() const { return main.StatusMemo()->TextColor(); }
    bool Red() const { return Color() == QColor(Qt::red); }
    QWidget* Focused() const
    {
        return QApplication::focusWidget() == nullptr ? main.focusWidget() : QApplication::focusWidget();
    }
    // One of the "Adjusted items" displays.
    QString Display(const QString& name) const { return main.AdjustedItem(name); }
    // Every label text of one panel.
    QStringList Texts(const QString& panel) const
    {
        QStringList texts;
        for (const QLabel* label : main.findChild<QWidget*>(panel)->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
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
    static TestRig::Options Options(const Connection& connection)
    {
        TestRig::Options options;
        options.printerModel = connection.printer;
        return options;
    }

    std::string_view item_;
};
