/*
 * Checks TPMaintenance's EEPROM operations on a virtual printer by the exact addresses it reads
 * and writes. EepromLog is attached to the stack before the port is opened and records every read
 * address but only the writes that returned RC_OK. The tests compare those lists with the expected
 * order. DeliveryWrites holds the delivery table's writes that both models share, and each
 * delivery test appends its model's market part after them. SecondModelMaintenanceTest runs the
 * same fixture on the second model, whose market part also writes the name field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/linktracer.h"
#include "records/eepromaccess.h"
#include "records/maintenance.h"
#include "records/marketsetting.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"

namespace {

class EepromLog final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        // Failed writes are left out, so after an injected failure at the nth write the list holds
        // exactly n - 1 entries.
        if (call.op == LinkOp::D4WriteEeprom && call.rc == RC_OK)
            writes.push_back({static_cast<int>(call.args[0].value), static_cast<int>(call.args[1].value)});
        if (call.op == LinkOp::D4ReadEeprom)
            reads.push_back(static_cast<int>(call.args[0].value));
    }
    std::vector<std::pair<int, int>> writes;
    std::vector<int> reads;
};

// Pairs each address from first to last, both included, with value; Bytes(0x3C, 0x3C, 0) gives one
// pair, and first above last gives none.
std::vector<std::pair<int, int>> Bytes(int first, int last, int value)
{
    std::vector<std::pair<int, int>> run;
    for (int address = first; address <= last; ++address)
        run.push_back({address, value});
    return run;
}

class MaintenanceTest : public testing::Test {
protected:
    // The model is a parameter so the subclass can build the same stack for the second model;
    // opening and negotiating here means every test starts on a connected link.
    explicit MaintenanceTest(ModelCode model = MODEL_LINE_4100)
        : stack(clock, {.model = model, .eepromPath = {}, .tracePath = {}, .factoryImage = false, .mechanismSeed = {}})
    {
        stack.AddInterceptor(log);
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(1152);
        stack.Link().D4Negotiation(&flag);
    }
    // The delivery setting's writes before the market part, in their order.
    static std::vector<std::pair<int, int>> DeliveryWrites()
    {
        std::vector<std::pair<int, int>> writes = {{0x02, 0x10}, {0x03, 0x01}};
        // The runs are not in address order: 0x14-0x17 and 0x1C-0x1F come before 0x10-0x13 and
        // 0x18-0x1B. The tests compare order, so this list must keep the table's order.
        for (const auto& run : {Bytes(0x04, 0x0F, 0), Bytes(0x14, 0x17, 0), Bytes(0x1C, 0x1F, 0), Bytes(0x10, 0x13, 0),
                                Bytes(0x18, 0x1B, 0), Bytes(0x20, 0x2C, 0), Bytes(0x2E, 0x3A, 0), Bytes(0x3C, 0x3C, 0),
                                Bytes(0x3F, 0x3F, 0), Bytes(0x78, 0x7F, 0), Bytes(0xA0, 0xA6, 0), Bytes(0xBB, 0xBB, 0),
                                Bytes(0xD9, 0xD9, 0)})
            writes.insert(writes.end(), run.begin(), run.end());
        // With the two opening pairs these make 79 writes; the first model's market part adds 0xE0
        // for 80.
        writes.insert(writes.end(), {{0x49, 1}, {0x6A, 6}, {0x6B, 6}, {0xA7, 0x98}});
        return writes;
    }
    // Writes straight into the virtual printer's EEPROM, past the link, so nothing here is logged;
    // address++ places the bytes at consecutive addresses.
    void Put(std::uint8_t address, std::initializer_list<std::uint8_t> bytes)
    {
        for (const std::uint8_t byte : bytes)
            printer.WriteEeprom(address++, byte);
    }

    VirtualClock clock;
    VirtualPrinterStack stack;
    EepromLog log;
    EepromAccess eeprom{stack.Link()};
    MarketSetting market{eeprom};
    TPMaintenance maintenance{eeprom, market};
    VirtualPrinter& printer = stack.Printer();
};

TEST_F(MaintenanceTest, WasteInkCounterReadsLittleEndianAndResetsToZero)
{
    struct Row {
        std::uint8_t low, high;
        const char* text;
    };
    // Read low byte first, 0x40 and 0xEB give 0xEB * 256 + 0x40 = 60224; the all-0xFF row gives
    // the 16-bit maximum 65535.
    for (const Row& row : {Row{0x40, 0xEB, "60224"}, Row{0, 0, "0"}, Row{0xFF, 0xFF, "65535"}}) {
        Put(0x20, {row.low, row.high});
        std::string text;
        ASSERT_EQ(maintenance.ReadWasteInkCounter(text), RC_OK);
        EXPECT_EQ(text, row.text);
    }
    // Each call costs exactly two reads, low then high, with nothing kept between calls.
    EXPECT_EQ(log.reads, std::vector<int>({0x20, 0x21, 0x20, 0x21, 0x20, 0x21}));
    ASSERT_EQ(maintenance.ResetWasteInkCounter(), RC_OK);
    const std::vector<std::pair<int, int>> reset = {{0x20, 0}, {0x21, 0}};
    EXPECT_EQ(log.writes, reset);
}

TEST_F(MaintenanceTest, PrinterInformationIsReadInItsOrderAndDecoded)
{
    // The four 0xFF bytes at 0x78-0x7B give 4294967295; 00 14 00 01 at 0x7C-0x7F read
    // little-endian give 0x01001400.
    Put(0x78, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x14, 0x00, 0x01});
    // Five 16-bit little-endian counters, then 0x1234 from 34 12, then the single byte 255 at
    // 0x3A.
    Put(0x2E, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0x34, 0x12, 255});
    Put(0x6E, {0xE8, 0x03});
    TPMaintenance::PrinterInformation info;
    ASSERT_EQ(maintenance.ReadPrinterInformation(info), RC_OK);
    std::vector<int> order = {0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F};
    for (int address = 0x2E; address <= 0x3A; ++address)
        order.push_back(address);
    order.insert(order.end(), {0x6E, 0x6F});
    EXPECT_EQ(log.reads, order);
    EXPECT_EQ(info.totalPrintPage, 4294967295u);
    EXPECT_EQ(info.totalPrintPass, 0x01001400u);
    EXPECT_EQ(info.cl1, 1);
    EXPECT_EQ(info.cl2, 2);
    EXPECT_EQ(info.cl3cl4, 3);
    EXPECT_EQ(info.timerCl, 4);
    EXPECT_EQ(info.exchangeCl, 5);
    EXPECT_EQ(info.replaceCl, 0x1234);
    EXPECT_EQ(info.initialInkCharge, 255);
    EXPECT_EQ(info.cutCount, 1000);
}

// The table's exact order, then the market part; the cut count, IDs and
// adjustment values stay.
TEST_F(MaintenanceTest, DeliveryResetWritesTheTableInOrderAndKeepsTheRest)
{
    const auto before = printer.EepromImage();
    ASSERT_EQ(maintenance.ResetToDeliverySetting(MODEL_LINE_4100), RC_OK);
    auto expected = DeliveryWrites();
    expected.push_back({0xE0, 0});
    EXPECT_EQ(log.writes, expected);
    EXPECT_EQ(log.writes.size(), 80u);

    const auto& after = printer.EepromImage();
    EXPECT_EQ(after[0x6E], before[0x6E]);
    EXPECT_EQ(after[0x6F], before[0x6F]);
    // Guards the test itself: if the image already held zero there, the reset would prove nothing.
    EXPECT_NE(before[0x20] + before[0x21], 0) << "the factory image has a waste ink count to clear";
    EXPECT_EQ(after[0x20] + after[0x21], 0);
    std::vector<bool> written(256, false);
    // Marks each written address so that every other byte, 0x6E-0x6F included, must match the
    // image from before the reset.
    for (const auto& [address, value] : log.writes)
        written[static_cast<std::size_t>(address)] = true;
    for (std::size_t address = 0; address < 256; ++address) {
        if (!written[address]) {
            EXPECT_EQ(after[address], before[address]) << std::hex << address;
        }
    }
}

TEST_F(MaintenanceTest, AFailingWriteStopsTheDeliveryResetWithEarlierBytesWritten)
{
    // Failing the first, a middle and the last write shows that the reset stops at once, with no
    // retry and no rollback.
    for (const int failing : {1, 40, 80}) {
        SCOPED_TRACE(failing);
        log.writes.clear();
        printer.WriteEeprom(0x02, 0xAA);
        stack.Faults().FailNthCallOf(LinkOp::D4WriteEeprom, failing, RC_NO_RESPONSE);
        EXPECT_EQ(maintenance.ResetToDeliverySetting(MODEL_LINE_4100), RC_NO_RESPONSE);
        EXPECT_EQ(log.writes.size(), static_cast<std::size_t>(failing - 1));
        // 0x02 is the first byte written, so the planted 0xAA survives only when that first write
        // fails.
        EXPECT_EQ(printer.ReadEeprom(0x02), failing == 1 ? 0xAA : 0x10);
    }
}

class SecondModelMaintenanceTest : public MaintenanceTest {
protected:
    SecondModelMaintenanceTest()
        : MaintenanceTest(MODEL_LINE_4200)
    {
    }
};

TEST_F(SecondModelMaintenanceTest, DeliveryResetEndsWithTheNameField)
{
    ASSERT_EQ(maintenance.ResetToDeliverySetting(MODEL_LINE_4200), RC_OK);
    auto expected = DeliveryWrites();
    // The second model writes 2 at 0xE0, the 23 name characters at 0xE2-0xF8 and a zero byte at
    // 0xF9: 79 + 1 + 23 + 1 = 104.
    expected.push_back({0xE0, 2});
    const std::string name = "KORVA,Pictava Line 4200";
    for (std::size_t i = 0; i < name.size(); ++i)
        expected.push_back({0xE2 + static_cast<int>(i), name[i]});
    expected.push_back({0xF9, 0});
    EXPECT_EQ(log.writes, expected);
    EXPECT_EQ(log.writes.size(), 104u);
}

} // namespace
