#include <gtest/gtest.h>

#include "link/portnames.h"

namespace {

TEST(PortNamesTest, PrinterPortsBeginWithUsbVxusbOrLpt)
{
    struct Row {
        const char* name;
        bool printer;
    };
    const Row rows[] = {
        {"USB001", true}, {"VXUSB1:", true}, {"LPT1:", true},   {"COM1:", false},
        {"FILE:", false}, {"usb001", false}, {"XUSB1:", false}, {"NUL:", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PortNames::IsPrinterPort(row.name), row.printer);
    }
}

// USB port n is 1024 + n and LPT port n is 1151 + n, the text up to the first
// "USB" or "LPT" dropped; a remainder that is no decimal number gives 0 so the
// port open fails with the usual box instead of reaching a random port.
TEST(PortNamesTest, NumberFollowsThePrefix)
{
    struct Row {
        const char* name;
        PortNumber number;
    };
    const Row rows[] = {
        {"USB001", 1025},      {"VXUSB2:", 1026}, {"LPT1:", 1152}, {"LPT2:", 1153}, {"VXUSB3:", 1027},
        {"USB003", 1027},      {"USB1:2", 1036}, // only the first ':' goes
        {"USBPRINT:", 0},      {"USB", 0},        {"LPT:", 0},     {"USB-1", 0},    {"USB 1", 0},
        {"LPT99999999999", 0}, {"COM1:", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PortNames::NumberOf(row.name), row.number);
    }
}

} // namespace
