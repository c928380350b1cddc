#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tempdir.h"
#include "virtualclock.h"
#include "virtualprinter/eepromfile.h"
#include "virtualprinter/factoryimage.h"
#include "virtualprinter/virtualprinterstack.h"

namespace {

class VirtualPrinterLinkTest : public testing::Test {
protected:
    ResultCode Connect(PortNumber port = VirtualPrinterLink::USB_PORT)
    {
        link.SetD4CommandRCode(FACTORY_KEY_1, FACTORY_KEY_2);
        link.PortCloseByOsSw();
        if (const ResultCode rc = link.PortOpenByOsSw(port); rc != RC_OK)
            return rc;
        if (const ResultCode rc = link.CheckDeviceIDByOsSw(); rc != RC_OK)
            return rc;
        std::uint8_t negotiated = 0;
        return link.D4Negotiation(&negotiated);
    }

    std::uint8_t State()
    {
        PrinterStatusRecord record;
        std::uint8_t inquired = 0;
        EXPECT_EQ(link.InquireStatus(&record, &inquired), RC_OK);
        return record.PrinterState();
    }

    VirtualClock clock;
    VirtualPrinterStack stack{clock, {}};
    DeviceLink& link = stack.Link();
    VirtualPrinter& printer = stack.Printer();
    std::uint8_t flag = 0;
};

TEST_F(VirtualPrinterLinkTest, BothPortsReachThePrinterAndNoOtherDoes)
{
    EXPECT_EQ(Connect(VirtualPrinterLink::USB_PORT), RC_OK);
    EXPECT_EQ(Connect(VirtualPrinterLink::PARALLEL_PORT), RC_OK);
    EXPECT_EQ(Connect(1026), RC_PORT_IO_ERROR);
    std::int16_t detail = 0;
    link.GetIoErrorCodeByOsSw(&detail);
    EXPECT_EQ(detail, VirtualPrinterLink::IO_DETAIL_NO_DEVICE);
    EXPECT_EQ(Connect(0), RC_PORT_IO_ERROR);
}

// Without cable or power a USB port does not open; the parallel port opens
// (it is the PC's) but the printer does not answer the device check.
TEST_F(VirtualPrinterLinkTest, UnreachablePrinterFailsWhereARealOneWould)
{
    struct Row {
        const char* name;
        bool cable;
        bool power;
        PortNumber port;
        ResultCode rc;
    };
    const Row rows[] = {
        {"usb unplugged", false, true, VirtualPrinterLink::USB_PORT, RC_PORT_IO_ERROR},
        {"usb power off", true, false, VirtualPrinterLink::USB_PORT, RC_PORT_IO_ERROR},
        {"lpt unplugged", false, true, VirtualPrinterLink::PARALLEL_PORT, RC_NO_RESPONSE},
        {"lpt power off", true, false, VirtualPrinterLink::PARALLEL_PORT, RC_NO_RESPONSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        printer.SetCableConnected(row.cable);
        printer.SetPowerOn(row.power);
        EXPECT_EQ(Connect(row.port), row.rc);
    }
}

TEST_F(VirtualPrinterLinkTest, ChannelCallsNeedANegotiatedChannel)
{
    std::uint8_t value = 0;
    EXPECT_EQ(link.D4ReadEeprom(0x49, &value, &flag), RC_LINK_ERROR);
    ASSERT_EQ(link.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_OK);
    EXPECT_EQ(link.D4ReadEeprom(0x49, &value, &flag), RC_D4_ERROR);
    ASSERT_EQ(Connect(), RC_OK);
    EXPECT_EQ(link.D4ReadEeprom(0x49, &value, &flag), RC_OK);
    link.D4Termination(&flag);
    EXPECT_EQ(link.D4ReadEeprom(0x49, &value, &flag), RC_D4_ERROR);

    // Pulling the cable mid-session: the printer stops answering.
    ASSERT_EQ(Connect(), RC_OK);
    printer.SetCableConnected(false);
    EXPECT_EQ(link.D4ReadEeprom(0x49, &value, &flag), RC_NO_RESPONSE);
}

TEST_F(VirtualPrinterLinkTest, EepromBytesAreReadAndWrittenOneAtATime)
{
    ASSERT_EQ(Connect(), RC_OK);
    std::uint8_t value = 0;
    ASSERT_EQ(link.D4ReadEeprom(0xA7, &value, &flag), RC_OK);
    EXPECT_EQ(value, 0x98);
    ASSERT_EQ(link.D4WriteEeprom(0x68, 0xFB, &flag), RC_OK);
    ASSERT_EQ(link.D4ReadEeprom(0x68, &value, &flag), RC_OK);
    EXPECT_EQ(value, 0xFB);
    // No EEPROM address lies above 0xFF.
    EXPECT_EQ(link.D4WriteEeprom(0x100, 1, &flag), RC_D4_ERROR);
    EXPECT_EQ(link.GetD4ErrorCode(), VirtualPrinterLink::D4_DETAIL_BAD_ARGUMENT);
    EXPECT_EQ(printer.ReadEeprom(0x00), 0x5A);
}

TEST_F(VirtualPrinterLinkTest, ResetKeepsThePrinterBusyForAMoment)
{
    ASSERT_EQ(Connect(), RC_OK);
    EXPECT_EQ(State(), PRINTER_STATE_READY);
    ASSERT_EQ(link.D4Reset(&flag), RC_OK);
    EXPECT_EQ(State(), PRINTER_STATE_BUSY);
    clock.Advance(VirtualPrinter::RESTART_BUSY_MS - 1);
    EXPECT_EQ(State(), PRINTER_STATE_BUSY);
    clock.Advance(1);
    EXPECT_EQ(State(), PRINTER_STATE_READY);
}

TEST_F(VirtualPrinterLinkTest, StatusRecordCarriesStateErrorAndInkText)
{
    ASSERT_EQ(Connect(), RC_OK);
    printer.SetState(PRINTER_STATE_ERROR, 4);
    printer.SetInkLevel(PrinterStatusRecord::Black, 100);
    printer.SetInkLevel(PrinterStatusRecord::Gray, 7);
    printer.SetInkTextWord(PrinterStatusRecord::Cyan, 0x4349); // "IC" marker

    PrinterStatusRecord record;
    record.SetInkLevel(PrinterStatusRecord::Black, 55); // the decoder's part stays
    ASSERT_EQ(link.InquireStatus(&record, &flag), RC_OK);
    EXPECT_EQ(record.PrinterState(), PRINTER_STATE_ERROR);
    EXPECT_EQ(record.PrinterErrorCode(), 4);
    // High digit at the higher offset: 100 = "64" is '4' at 14, '6' at 15.
    EXPECT_EQ(record.bytes[14], '4');
    EXPECT_EQ(record.bytes[15], '6');
    EXPECT_EQ(record.bytes[26], '7');
    EXPECT_EQ(record.bytes[27], '0');
    EXPECT_EQ(record.bytes[16], 0x49);
    EXPECT_EQ(record.bytes[17], 0x43);
    EXPECT_EQ(record.InkLevel(PrinterStatusRecord::Black), 55);
}

// Outside the error state the record's error number names no error, so a
// program that reads it anyway shows no error text; an error of earlier
// does not linger behind a later state.
TEST_F(VirtualPrinterLinkTest, NoErrorNumberOutsideTheErrorState)
{
    // Error numbers that have an operator text.
    const std::set<int> errorTable = {0, 1, 3, 4, 5, 6, 7, 16, 17, 18, 28, 29, 30};
    struct Row {
        const char* name;
        std::uint8_t state;
        std::function<void()> enter;
    };
    const Row rows[] = {
        {"ready", PRINTER_STATE_READY, [&] { printer.SetState(PRINTER_STATE_READY); }},
        {"before initial ink charge", PRINTER_STATE_BEFORE_INK_CHARGE,
         [&] { printer.SetState(PRINTER_STATE_BEFORE_INK_CHARGE); }},
        {"ink charge after a paper jam", PRINTER_STATE_BEFORE_INK_CHARGE,
         [&] {
             printer.SetState(PRINTER_STATE_ERROR, 4);
             printer.SetState(PRINTER_STATE_BEFORE_INK_CHARGE);
         }},
        {"busy over a paper jam", PRINTER_STATE_BUSY,
         [&] {
             printer.SetState(PRINTER_STATE_ERROR, 4);
             printer.ShowStateFor(PRINTER_STATE_BUSY, 1000);
         }},
        {"cleaning", PRINTER_STATE_CLEANING, [&] { printer.ShowStateFor(PRINTER_STATE_CLEANING, 1000); }},
        {"paper loaded again", PRINTER_STATE_READY,
         [&] {
             printer.SetPaperLoaded(false);
             printer.SetPaperLoaded(true);
         }},
    };
    ASSERT_EQ(Connect(), RC_OK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.enter();
        PrinterStatusRecord record;
        ASSERT_EQ(link.InquireStatus(&record, &flag), RC_OK);
        EXPECT_EQ(record.PrinterState(), row.state);
        EXPECT_FALSE(errorTable.contains(record.PrinterErrorCode())) << int{record.PrinterErrorCode()};
        clock.Advance(1000);
    }
    // In the error state the number is the error's, 0 included.
    printer.SetState(PRINTER_STATE_ERROR, 0);
    PrinterStatusRecord record;
    ASSERT_EQ(link.InquireStatus(&record, &flag), RC_OK);
    EXPECT_EQ(record.PrinterErrorCode(), 0);
}

TEST_F(VirtualPrinterLinkTest, DataIsRefusedWithDetail51WhilePaperIsOut)
{
    ASSERT_EQ(Connect(), RC_OK);
    const std::uint8_t job[] = {0x1B, 0x40};
    printer.SetState(PRINTER_STATE_ERROR, PRINTER_ERROR_PAPER_OUT);
    EXPECT_EQ(link.SendDataChannel(job, 2, &flag), RC_D4_ERROR);
    EXPECT_EQ(link.GetD4ErrorCode(), D4_DETAIL_NOT_TAKEN);
    EXPECT_TRUE(printer.ReceivedData().empty());

    printer.SetState(PRINTER_STATE_READY);
    EXPECT_EQ(link.SendDataChannel(job, 2, &flag), RC_OK);
    EXPECT_EQ(link.SendDataChannel(job, 0, &flag), RC_OK);
    EXPECT_EQ(printer.ReceivedData(), std::vector<std::uint8_t>({0x1B, 0x40}));

    printer.SetRefuseData(true);
    EXPECT_EQ(link.SendDataChannel(job, 2, &flag), RC_D4_ERROR);
    EXPECT_EQ(link.GetD4ErrorCode(), D4_DETAIL_NOT_TAKEN);
}

// A negotiation and the power switch each start a fresh stream: what they
// cut off is dropped and counted; switching off also ends a PF trial in force.
TEST_F(VirtualPrinterLinkTest, NegotiationAndPowerStartAFreshStream)
{
    ASSERT_EQ(Connect(), RC_OK);
    const std::uint8_t halfCommand[] = {0x1B, 0x28};
    ASSERT_EQ(link.SendDataChannel(halfCommand, 2, &flag), RC_OK);
    ASSERT_EQ(link.D4Negotiation(&flag), RC_OK);
    EXPECT_EQ(printer.InterruptionCount(), 1u);

    // PF trial +3, put in force with command 0x50.
    const std::uint8_t trial[] = {0x1B, 0x7C, 0x00, 0x06, 0x00, FACTORY_KEY_1, FACTORY_KEY_2, 0x04, 0xFB, 0x02, 0x03};
    ASSERT_EQ(link.SendDataChannel(trial, sizeof trial, &flag), RC_OK);
    EXPECT_EQ(printer.InForce()[PrinterMechanism::PAPER_FEED], 3);
    ASSERT_EQ(link.SendDataChannel(halfCommand, 2, &flag), RC_OK);
    printer.SetPowerOn(false);
    printer.SetPowerOn(true);
    EXPECT_EQ(printer.InterruptionCount(), 2u);
    EXPECT_EQ(printer.InForce()[PrinterMechanism::PAPER_FEED], static_cast<std::int8_t>(printer.ReadEeprom(0x77)));
    EXPECT_EQ(printer.ProtocolErrorCount(), 0u);
}

TEST_F(VirtualPrinterLinkTest, ReportsItsModelNameZeroTerminated)
{
    std::array<char, MODEL_NAME_BUFFER_SIZE> name;
    name.fill('x');
    ASSERT_EQ(Connect(), RC_OK);
    ASSERT_EQ(link.GetModelNameByOsSw(name), RC_OK);
    EXPECT_STREQ(name.data(), "Pictava Line 4100");
}

// The EEPROM is the printer's: it is there again after the program restarts,
// unless the printer is started from its factory image.
TEST(VirtualPrinterEepromTest, SurvivesARestartUnlessStartedFromFactory)
{
    TempDir dir;
    VirtualClock clock;
    VirtualPrinterStack::Options options;
    options.model = MODEL_LINE_4200;
    options.eepromPath = dir.File("printer.eep");
    {
        VirtualPrinterStack first(clock, options);
        first.Printer().WriteEeprom(0x77, 0xFD);
        EXPECT_TRUE(first.Printer().EepromSaved());
    }
    {
        VirtualPrinterStack second(clock, options);
        EXPECT_EQ(second.Printer().ReadEeprom(0x77), 0xFD);
        EXPECT_EQ(second.Printer().ReadEeprom(0xE0), 2);
    }
    options.factoryImage = true;
    VirtualPrinterStack fresh(clock, options);
    EXPECT_EQ(fresh.Printer().EepromImage(), FactoryImage::Build(MODEL_LINE_4200));
    options.factoryImage = false;
    VirtualPrinterStack after(clock, options);
    EXPECT_EQ(after.Printer().ReadEeprom(0x77), FactoryImage::Build(MODEL_LINE_4200)[0x77]);
}

// A file found at start that is no EEPROM image is kept aside under a
// name with the time, never overwritten; the printer starts from its
// factory image, keeps that in the file, and says what happened.
TEST(VirtualPrinterEepromTest, AFileThatIsNoImageIsSetAside)
{
    struct Row {
        const char* name;
        std::size_t bytes;
    };
    for (const Row row : {Row{"short", 100}, Row{"long", 300}}) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        VirtualClock clock;
        clock.SetLocalNow({2026, 12, 12, 19, 7, 0});
        const std::string path = dir.File("printer.eep");
        std::ofstream(path, std::ios::binary) << std::string(row.bytes, '\x11');

        VirtualPrinter printer(clock, MODEL_LINE_4100, path);
        const std::string aside = path + ".bad-20261212-190700";
        EXPECT_EQ(printer.EepromImage(), FactoryImage::Build(MODEL_LINE_4100));
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(std::filesystem::file_size(aside), row.bytes);
        EXPECT_EQ(EepromFile(path).Load().image, FactoryImage::Build(MODEL_LINE_4100));
        EXPECT_NE(printer.EepromStartNote().find("moved to " + aside), std::string::npos) << printer.EepromStartNote();
        EXPECT_NE(printer.EepromStartNote().find("factory"), std::string::npos);
        EXPECT_TRUE(printer.EepromSaved());
    }
}

// A good file, or none, is nothing to speak of.
TEST(VirtualPrinterEepromTest, AGoodFileOrNoneGivesNoNote)
{
    TempDir dir;
    VirtualClock clock;
    const std::string path = dir.File("printer.eep");
    {
        VirtualPrinter fresh(clock, MODEL_LINE_4200, path);
        EXPECT_TRUE(fresh.EepromStartNote().empty());
        ASSERT_TRUE(fresh.WriteEeprom(0x40, 0x99));
    }
    VirtualPrinter again(clock, MODEL_LINE_4200, path);
    EXPECT_TRUE(again.EepromStartNote().empty());
    EXPECT_EQ(again.ReadEeprom(0x40), 0x99);
    // The EEPROM file and the mechanism file beside it, nothing set aside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

// A byte the file cannot keep is not written: the link fails the write as
// the packet channel does, the byte keeps its old value, and the printer
// says why. Once the file can be saved again, writes succeed.
TEST(VirtualPrinterEepromTest, AWriteTheFileCannotKeepFailsOnTheLink)
{
    TempDir dir;
    VirtualClock clock;
    VirtualPrinterStack::Options options;
    options.eepromPath = dir.File("store/printer.eep");
    VirtualPrinterStack stack(clock, options);
    VirtualPrinterLink& link = stack.PrinterLink();
    std::uint8_t flag = 0;
    ASSERT_EQ(link.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_OK);
    ASSERT_EQ(link.D4Negotiation(&flag), RC_OK);
    ASSERT_EQ(link.D4WriteEeprom(0x68, 0x11, &flag), RC_OK);

    // Tests may run as root: a folder that is a regular file stops any writer.
    std::filesystem::remove_all(dir.File("store"));
    std::ofstream(dir.File("store")) << "not a folder";
    EXPECT_EQ(link.D4WriteEeprom(0x68, 0x22, &flag), RC_D4_ERROR);
    EXPECT_EQ(link.GetD4ErrorCode(), VirtualPrinterLink::D4_DETAIL_EEPROM_NOT_WRITTEN);
    std::uint8_t value = 0;
    ASSERT_EQ(link.D4ReadEeprom(0x68, &value, &flag), RC_OK);
    EXPECT_EQ(value, 0x11);
    EXPECT_FALSE(stack.Printer().EepromSaved());
    EXPECT_NE(stack.Printer().EepromSaveError().find("Not a directory"), std::string::npos)
        << stack.Printer().EepromSaveError();

    std::filesystem::remove(dir.File("store"));
    ASSERT_EQ(link.D4WriteEeprom(0x68, 0x33, &flag), RC_OK);
    EXPECT_TRUE(stack.Printer().EepromSaved());
    EXPECT_EQ(EepromFile(options.eepromPath).Load().image[0x68], 0x33);
}

} // namespace
