#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "link/linkinterceptor.h"
#include "records/backupfiles.h"
#include "records/eepromaccess.h"
#include "records/eepromcopy.h"
#include "tempdir.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The file's addresses as the copy is documented, range by range.
std::vector<int> DocumentedFileOrder()
{
    const std::pair<int, int> ranges[] = {{0x20, 0x25}, {0x2E, 0x3A}, {0x50, 0x55}, {0x5C, 0x69}, {0x6E, 0x6F},
                                          {0x77, 0x7F}, {0x82, 0x9C}, {0xAC, 0xAC}, {0xC2, 0xD8}};
    std::vector<int> order;
    for (const auto& [first, last] : ranges) {
        for (int address = first; address <= last; ++address)
            order.push_back(address);
    }
    return order;
}

class LinkLog final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        if (call.op == LinkOp::D4WriteEeprom)
            writes.push_back(static_cast<int>(call.args[0].value));
        if (call.op == LinkOp::D4ReadEeprom)
            reads.push_back(static_cast<int>(call.args[0].value));
    }
    void Clear()
    {
        writes.clear();
        reads.clear();
    }
    std::vector<int> writes;
    std::vector<int> reads;
};

// The real files under a test folder, with one step made to fail or the
// program killed just before it. Steps of a backup: 1 create, 2-102 the
// bytes, 103 flush to disk, 104 close, 105 the rename.
class StepFiles final : public BackupFiles {
public:
    enum class Action {
        None,
        Fail,
        Kill
    };
    static constexpr int CREATE = 1;
    static constexpr int FIRST_BYTE = 2;
    static constexpr int SYNC = 103;
    static constexpr int CLOSE = 104;
    static constexpr int RENAME = 105;

    explicit StepFiles(fs::path home)
        : home_(std::move(home))
    {
    }

    void At(int step, Action action)
    {
        step_ = step;
        action_ = action;
        count_ = 0;
    }
    int Steps() const { return count_; }

    fs::path HomeFolder() const override { return home_; }
    void CreateFolder(const fs::path& folder) override { real_.CreateFolder(folder); }
    std::unique_ptr<Writer> Create(const fs::path& path) override
    {
        if (Strikes())
            return nullptr;
        std::unique_ptr<Writer> inner = real_.Create(path);
        if (!inner)
            return nullptr;
        return std::make_unique<StepWriter>(*this, std::move(inner));
    }
    std::unique_ptr<Reader> Open(const fs::path& path) override { return real_.Open(path); }
    bool Replace(const fs::path& from, const fs::path& to) override { return !Strikes() && real_.Replace(from, to); }
    void Remove(const fs::path& path) override { real_.Remove(path); }

private:
    class StepWriter final : public Writer {
    public:
        StepWriter(StepFiles& files, std::unique_ptr<Writer> inner)
            : files_(files)
            , inner_(std::move(inner))
        {
        }
        bool Put(std::uint8_t byte) override { return !files_.Strikes() && inner_->Put(byte); }
        bool Sync() override { return !files_.Strikes() && inner_->Sync(); }
        bool Close() override
        {
            // A failed close has still closed the file.
            const bool struck = files_.Strikes();
            return inner_->Close() && !struck;
        }

    private:
        StepFiles& files_;
        std::unique_ptr<Writer> inner_;
    };

    bool Strikes()
    {
        if (++count_ != step_)
            return false;
        if (action_ == Action::Kill)
            std::raise(SIGKILL);
        return action_ == Action::Fail;
    }

    PosixBackupFiles real_;
    fs::path home_;
    int step_ = 0;
    Action action_ = Action::None;
    int count_ = 0;
};

class EepromCopyTest : public testing::Test {
protected:
    EepromCopyTest()
    {
        stack.AddInterceptor(log);
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(FIRST_PARALLEL_PORT);
        stack.Link().D4Negotiation(&flag);
    }

    fs::path BackupPath() const { return home.Path() / "Adjustment Program" / "QX-7300TK" / "bkupdata.eep"; }
    Bytes FileBytes() const
    {
        std::ifstream in(BackupPath(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void PutFile(const Bytes& bytes) const
    {
        fs::create_directories(BackupPath().parent_path());
        std::ofstream out(BackupPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // What the backup folder holds besides the backup itself.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(BackupPath().parent_path())) {
            if (entry.path().filename() != "bkupdata.eep")
                names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // Every EEPROM byte holds its own address: the file shows where each byte came from.
    void FillWithAddresses()
    {
        for (int address = 0; address < 256; ++address)
            printer.WriteEeprom(static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address));
        for (const int bank : {0x00, 0x40, 0x80, 0xC0}) {
            printer.WriteEeprom(static_cast<std::uint8_t>(bank), 0x5A);
            printer.WriteEeprom(static_cast<std::uint8_t>(bank + 1), 0x0F);
        }
    }
    static Bytes Previous()
    {
        Bytes bytes(TPEEPROMCopy::COPY_SIZE);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(0xA5 ^ i);
        return bytes;
    }

    TempDir home;
    VirtualClock clock;
    VirtualPrinterStack stack{clock, {}};
    VirtualPrinter& printer = stack.Printer();
    LinkLog log;
    EepromAccess eeprom{stack.Link()};
    StepFiles files{home.Path()};
    TPEEPROMCopy copy{eeprom, files};
};

// The file is 101 raw bytes in the documented order, read after the eight
// signature bytes, with nothing else around it.
TEST_F(EepromCopyTest, BackupWritesTheCopiedBytesInFileOrder)
{
    FillWithAddresses();
    ASSERT_EQ(copy.BackupEeprom(), RC_OK);

    const std::vector<int> order = DocumentedFileOrder();
    ASSERT_EQ(order.size(), 101u);
    EXPECT_EQ(FileBytes(), Bytes(order.begin(), order.end()));
    std::vector<int> reads = {0x00, 0x01, 0x40, 0x41, 0x80, 0x81, 0xC0, 0xC1};
    reads.insert(reads.end(), order.begin(), order.end());
    EXPECT_EQ(log.reads, reads);
    EXPECT_TRUE(log.writes.empty());
    EXPECT_TRUE(Leftovers().empty());
}

// A file of the original format, written by hand, goes back to its
// addresses, and a new backup of the board gives the same bytes again.
TEST_F(EepromCopyTest, FileOfTheOriginalFormatRoundTripsByteForByte)
{
    Bytes original(101);
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<std::uint8_t>(i * 7 + 3);
    PutFile(original);
    ASSERT_EQ(copy.RestoreEeprom(MODEL_LINE_4100), RC_OK);
    const std::vector<int> order = DocumentedFileOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(printer.ReadEeprom(static_cast<std::uint8_t>(order[i])), original[i]) << "offset " << i;

    PutFile({});
    ASSERT_EQ(copy.BackupEeprom(), RC_OK);
    EXPECT_EQ(FileBytes(), original);
}

// A broken signature stops the backup where it is found, before any copy
// read and before the file is touched.
TEST_F(EepromCopyTest, BrokenSignatureStopsTheBackupAtOnce)
{
    struct Row {
        const char* name;
        std::uint8_t address;
        std::uint8_t value;
        std::size_t reads;
    };
    const Row rows[] = {
        {"first pair 5A 0E", 0x01, 0x0E, 2},
        {"first byte of the first pair", 0x00, 0x5B, 2},
        {"third quarter", 0x81, 0x00, 6},
        {"last quarter", 0xC0, 0xA5, 8},
    };
    PutFile(Previous());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        printer.RestoreFactoryImage();
        printer.WriteEeprom(row.address, row.value);
        log.Clear();
        copy.EepromCopyDetail = 0;
        EXPECT_EQ(copy.BackupEeprom(), RC_EEPROM_COPY_ERROR);
        EXPECT_EQ(copy.EepromCopyDetail, TPEEPROMCopy::DETAIL_BAD_SIGNATURE);
        EXPECT_EQ(log.reads.size(), row.reads);
        EXPECT_EQ(FileBytes(), Previous());
        EXPECT_EQ(files.Steps(), 0);
    }
}

// Whatever step of the file fails, the previous backup stays byte for byte
// and no part file is left; the open reports "Cannot file open.", every
// later step "Cannot create file.".
TEST_F(EepromCopyTest, BackupFailingAtAnyStepKeepsThePreviousFile)
{
    PutFile(Previous());
    for (int step = StepFiles::CREATE; step <= StepFiles::RENAME; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        files.At(step, StepFiles::Action::Fail);
        copy.EepromCopyDetail = 0;
        const ResultCode rc = copy.BackupEeprom();
        if (step == StepFiles::CREATE) {
            EXPECT_EQ(rc, RC_FILE_OPEN_ERROR);
        } else {
            EXPECT_EQ(rc, RC_EEPROM_COPY_ERROR);
            EXPECT_EQ(copy.EepromCopyDetail, TPEEPROMCopy::DETAIL_CANNOT_CREATE);
        }
        EXPECT_EQ(FileBytes(), Previous());
        EXPECT_TRUE(Leftovers().empty());
    }
    files.At(0, StepFiles::Action::None);
    ASSERT_EQ(copy.BackupEeprom(), RC_OK);
    EXPECT_EQ(files.Steps(), StepFiles::RENAME);
    EXPECT_NE(FileBytes(), Previous());
    EXPECT_EQ(FileBytes().size(), 101u);
}

// The program killed before any step of the file leaves the previous
// backup whole; a part file it leaves behind does not hinder the next backup.
TEST_F(EepromCopyTest, BackupKilledAtAnyStepNeverLeavesAShortFile)
{
    PutFile(Previous());
    for (int step = StepFiles::CREATE; step <= StepFiles::RENAME; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        EXPECT_EXIT(
            {
                files.At(step, StepFiles::Action::Kill);
                copy.BackupEeprom();
                std::_Exit(0);
            },
            testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(FileBytes(), Previous());
    }
    files.At(0, StepFiles::Action::None);
    ASSERT_EQ(copy.BackupEeprom(), RC_OK);
    EXPECT_EQ(FileBytes().size(), 101u);
    EXPECT_NE(FileBytes(), Previous());
    EXPECT_TRUE(Leftovers().empty());
}

// With the real files: a file where the folder should be stops the open; a
// folder where the backup should be stops the rename, and the new bytes
// are cleaned away.
TEST_F(EepromCopyTest, RealFileSystemFailuresAreReported)
{
    {
        std::ofstream blocker(home.Path() / "Adjustment Program");
    }
    EXPECT_EQ(copy.BackupEeprom(), RC_FILE_OPEN_ERROR);
    fs::remove(home.Path() / "Adjustment Program");

    fs::create_directories(BackupPath() / "inside");
    EXPECT_EQ(copy.BackupEeprom(), RC_EEPROM_COPY_ERROR);
    EXPECT_EQ(copy.EepromCopyDetail, TPEEPROMCopy::DETAIL_CANNOT_CREATE);
    EXPECT_TRUE(fs::is_directory(BackupPath() / "inside"));
    EXPECT_EQ(Leftovers().size(), 0u);
}

// Every problem with the file is "Cannot read data from file." and reaches
// the printer with nothing.
TEST_F(EepromCopyTest, RestoreRefusesAFileOfTheWrongSize)
{
    struct Row {
        const char* name;
        std::optional<std::size_t> size; // absent: no file
    };
    const Row rows[] = {{"no file", std::nullopt}, {"empty", 0}, {"100 bytes", 100}, {"102 bytes", 102}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(BackupPath());
        if (row.size)
            PutFile(Bytes(*row.size, 0x11));
        log.Clear();
        copy.EepromCopyDetail = 0;
        EXPECT_EQ(copy.RestoreEeprom(MODEL_LINE_4100), RC_EEPROM_COPY_ERROR);
        EXPECT_EQ(copy.EepromCopyDetail, TPEEPROMCopy::DETAIL_CANNOT_READ);
        EXPECT_TRUE(log.writes.empty());
        EXPECT_TRUE(log.reads.empty());
    }
}

// The restore writes the copied bytes, then 0x48, 0x49, 0xA7 and the market
// code (with the name field for the second model): 105 and 129 writes, never
// 0x6A or 0x6B, and then reads every one of them back in the same order.
TEST_F(EepromCopyTest, RestoreWritesTheCopyAndTheMarketOfTheModel)
{
    PutFile(Previous());
    const std::vector<int> order = DocumentedFileOrder();
    for (const ModelCode model : {MODEL_LINE_4100, MODEL_LINE_4200}) {
        SCOPED_TRACE(static_cast<int>(model));
        log.Clear();
        ASSERT_EQ(copy.RestoreEeprom(model), RC_OK);

        std::vector<int> expected = order;
        expected.insert(expected.end(), {0x48, 0x49, 0xA7, 0xE0});
        if (model == MODEL_LINE_4200) {
            for (int address = 0xE2; address <= 0xF9; ++address)
                expected.push_back(address);
        }
        EXPECT_EQ(log.writes, expected);
        EXPECT_EQ(log.writes.size(), model == MODEL_LINE_4100 ? 105u : 129u);
        EXPECT_EQ(log.reads, expected);
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(printer.ReadEeprom(static_cast<std::uint8_t>(order[i])), Previous()[i]);
        EXPECT_EQ(printer.ReadEeprom(0x48), 0);
        EXPECT_EQ(printer.ReadEeprom(0x49), 1);
        EXPECT_EQ(printer.ReadEeprom(0xA7), 0x98);
        EXPECT_EQ(printer.ReadEeprom(0xE0), model == MODEL_LINE_4100 ? 0 : 2);
    }
    const auto& e = printer.EepromImage();
    EXPECT_EQ(std::string(e.begin() + 0xE2, e.begin() + 0xF9), "KORVA,Pictava Line 4200");
    EXPECT_EQ(e[0xF9], 0);
}

// A backup of the second model restored into a board chosen as the first
// carries the old board's values but the market of the model chosen now;
// the new board's signatures are not looked at.
TEST_F(EepromCopyTest, FileOfTheOtherModelGivesItsValuesAndTheChosenMarket)
{
    VirtualPrinterStack::Options options;
    options.model = MODEL_LINE_4200;
    VirtualPrinterStack other(clock, options);
    std::uint8_t flag = 0;
    other.Link().PortOpenByOsSw(FIRST_PARALLEL_PORT);
    other.Link().D4Negotiation(&flag);
    EepromAccess otherEeprom(other.Link());
    TPEEPROMCopy otherCopy(otherEeprom, files);
    ASSERT_EQ(otherCopy.BackupEeprom(), RC_OK);

    for (const int bank : {0x00, 0x40, 0x80, 0xC0})
        printer.WriteEeprom(static_cast<std::uint8_t>(bank), 0x00);
    const auto nameBefore = printer.EepromImage();
    ASSERT_EQ(copy.RestoreEeprom(MODEL_LINE_4100), RC_OK);

    const auto& e = printer.EepromImage();
    for (const int address : DocumentedFileOrder())
        EXPECT_EQ(e[address], other.Printer().ReadEeprom(static_cast<std::uint8_t>(address))) << address;
    EXPECT_EQ(std::string(e.begin() + 0xC2, e.begin() + 0xCC), "4200J00456");
    EXPECT_EQ(e[0xE0], 0);
    EXPECT_TRUE(std::equal(e.begin() + 0xE2, e.begin() + 0xFA, nameBefore.begin() + 0xE2));
    EXPECT_EQ(e[0x00], 0x00) << "the restore writes no signature";
}

// A cell that does not keep what was written: the restore reports it with
// its own detail once everything is written; nothing is written twice.
TEST_F(EepromCopyTest, RestoreVerifiesWhatItWrote)
{
    class WeakCell final : public LinkInterceptor {
    public:
        explicit WeakCell(VirtualPrinter& printer)
            : printer_(printer)
        {
        }
        void AfterCall(const LinkCall& call) override
        {
            if (call.op == LinkOp::D4WriteEeprom && call.args[0].value == 0x7A)
                printer_.WriteEeprom(0x7A, static_cast<std::uint8_t>(call.args[1].value ^ 0x01));
        }

    private:
        VirtualPrinter& printer_;
    };
    PutFile(Previous());
    WeakCell weak(printer);
    stack.AddInterceptor(weak);
    copy.EepromCopyDetail = 0;
    EXPECT_EQ(copy.RestoreEeprom(MODEL_LINE_4100), RC_EEPROM_COPY_ERROR);
    EXPECT_EQ(copy.EepromCopyDetail, TPEEPROMCopy::DETAIL_NOT_VERIFIED);
    EXPECT_EQ(log.writes.size(), 105u);
    EXPECT_EQ(log.reads.back(), 0x7A) << "the first byte that differs ends the check";
}

// A link failure in the middle of the restore ends it with that code; the
// bytes written before it stay.
TEST_F(EepromCopyTest, LinkFailureMidwayLeavesEarlierWrites)
{
    PutFile(Previous());
    stack.Faults().FailNthCallOf(LinkOp::D4WriteEeprom, 50, RC_NO_RESPONSE);
    EXPECT_EQ(copy.RestoreEeprom(MODEL_LINE_4100), RC_NO_RESPONSE);
    const std::vector<int> order = DocumentedFileOrder();
    EXPECT_EQ(printer.ReadEeprom(static_cast<std::uint8_t>(order[48])), Previous()[48]);
    EXPECT_NE(printer.ReadEeprom(static_cast<std::uint8_t>(order[49])), Previous()[49]);
    EXPECT_TRUE(log.reads.empty());
}

} // namespace
