#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include "frame/inputgate.h"

namespace {

// A window with a button and an edit.
struct Window {
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        button = new QPushButton("Press", &widget);
        edit = new QLineEdit(&widget);
        layout->addWidget(button);
        layout->addWidget(edit);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        widget.show();
    }
    QWidget widget;
    QPushButton* button;
    QLineEdit* edit;
    int clicks = 0;
};

// While the program waits, the printer's window takes the technician's
// hand and the program's windows take nothing; afterwards all take input.
TEST(InputGateTest, OnlyTheOpenWindowTakesInputWhileTheGateStands)
{
    Window printer;
    Window program;
    int shortcuts = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F5), &program.widget);
    shortcut.setContext(Qt::ApplicationShortcut);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    QApplication::setActiveWindow(&program.widget);
    {
        InputGate gate(&printer.widget);
        QTest::mouseClick(printer.button, Qt::LeftButton);
        QTest::mouseClick(program.button, Qt::LeftButton);
        QTest::keyClicks(printer.edit, "ab");
        QTest::keyClicks(program.edit, "ab");
        QTest::keyClick(program.edit, Qt::Key_F5);
        EXPECT_EQ(printer.clicks, 1);
        EXPECT_EQ(program.clicks, 0);
        EXPECT_EQ(printer.edit->text(), "ab");
        EXPECT_EQ(program.edit->text(), "");
        EXPECT_EQ(shortcuts, 0);
    }
    QTest::mouseClick(program.button, Qt::LeftButton);
    QTest::keyClicks(program.edit, "ab");
    QTest::keyClick(program.edit, Qt::Key_F5);
    EXPECT_EQ(program.clicks, 1);
    EXPECT_EQ(program.edit->text(), "ab");
    EXPECT_EQ(shortcuts, 1);
}

// A window the open one owns (a combo box's list, a box it opened) is
// part of it.
TEST(InputGateTest, WindowsOwnedByTheOpenWindowTakeInput)
{
    Window printer;
    QWidget owned(&printer.widget, Qt::Window);
    auto* button = new QPushButton("Owned", &owned);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    owned.show();
    InputGate gate(&printer.widget);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

} // namespace
