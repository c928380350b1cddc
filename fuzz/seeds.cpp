// Writes starting inputs for every fuzz target into <folder>/<target>/,
// made by the program's own writers: every test pattern, the print files,
// remote and factory commands, the factory EEPROM images and a backup.
//   pictava-fuzzseeds <folder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hostlink/hostmessage.h"
#include "link/linkop.h"
#include "platform/fatalstop.h"
#include "platform/seededrandom.h"
#include "printfilewriter.h"
#include "printing/bytesinklink.h"
#include "printing/checkpattern.h"
#include "printing/factory.h"
#include "printing/printerstatus.h"
#include "printing/printfilebuilder.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "printing/testpatterns.h"
#include "records/eepromcopy.h"
#include "scripteddialogservice.h"
#include "virtualclock.h"
#include "virtualprinter/factoryimage.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The print channel into a byte vector.
struct Channel {
    // Members are built in declaration order and each later one is handed references to earlier
    // ones, so this order must stay as it is.
    Bytes bytes;
    ByteSinkLink link{&bytes};
    PrinterStatus status{link};
    ScriptedDialogService dialogs;
    VirtualClock clock;
    StderrFatalStop fatal;
    TPRaster raster{link, status, dialogs, clock, fatal};
    TPFactory factory{link};
    TPRemoteComm remote{raster};
    TPCheckPattern check{raster};
    TestPatterns patterns{raster};
    // Started from the fixed value 1 and handed to the pattern writers that take a random source,
    // the pfadjust and pfcheck seeds.
    SeededRandom random{1};
};

// What one writer sends, its sheet ejected.
Bytes Stream(const std::function<ResultCode(Channel&)>& write)
{
    // A fresh channel per writer, so each seed holds only that writer's bytes followed by its form
    // feed.
    Channel channel;
    // The form feed runs only when the writer returned RC_OK; a failure of either ends the whole
    // program with status 1, before any file is written.
    if (write(channel) != RC_OK || channel.raster.FormFeed() != RC_OK) {
        std::fprintf(stderr, "a writer failed\n");
        std::exit(1);
    }
    return channel.bytes;
}

// Reports the stream state after the write; the file is closed when out leaves scope.
bool Write(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

using Seeds = std::vector<std::pair<std::string, Bytes>>;

Seeds DataChannelSeeds()
{
    // Each entry writes one pattern or command group through its own channel; the first string
    // becomes the file name in the datachannel folder.
    Seeds seeds = {
        {"beta.prn", Stream([](Channel& c) { return c.patterns.PrintBetaPattern(); })},
        {"dotcheck.prn", Stream([](Channel& c) { return c.patterns.PrintDotCheckPattern(); })},
        {"headangular.prn", Stream([](Channel& c) { return c.patterns.PrintHeadAngularPattern(); })},
        {"pfadjust.prn", Stream([](Channel& c) { return c.patterns.PrintPFAdjustPattern(c.factory, c.random); })},
        {"pfcheck.prn", Stream([](Channel& c) { return c.patterns.PrintPFCheckPattern(c.random); })},
        {"bid-vsd1.prn",
         Stream([](Channel& c) { return c.patterns.PrintBidAdjustPattern(c.factory, DOT_VSD1, 3, -2); })},
        {"bid-vsd4.prn",
         Stream([](Channel& c) { return c.patterns.PrintBidAdjustPattern(c.factory, DOT_VSD4, 0, 2); })},
        {"bidcheck-vsd2.prn", Stream([](Channel& c) { return c.patterns.PrintBidCheckBlock(DOT_VSD2); })},
        {"horizontal.prn", Stream([](Channel& c) { return c.patterns.PrintHorizontalAlignment(); })},
        {"retsukanzure.prn", Stream([](Channel& c) { return c.patterns.PrintRetsukanzure(); })},
        {"firstdot.prn", Stream([](Channel& c) { return c.patterns.PrintFirstDotPattern(); })},
        {"unid.prn", Stream([](Channel& c) { return c.patterns.PrintUniDPattern(); })},
        {"inclined.prn", Stream([](Channel& c) { return c.patterns.PrintInclinedCarriagePattern(); })},
        {"pwmarks.prn", Stream([](Channel& c) {
             // A band, then marks at steps 1, 9 and 17 (step += 8 while step <= 17), then a line
             // advance; the first failing code is returned and the later calls are skipped.
             ResultCode rc = c.patterns.PrintPwBand();
             for (int step = 1; rc == RC_OK && step <= 17; step += 8)
                 rc = c.patterns.PrintPwMark(step, 0);
             return rc == RC_OK ? c.patterns.PrintPwLineAdvance() : rc;
         })},
        {"headcheck.prn", Stream([](Channel& c) { return c.check.PrintHeadCheck(); })},
        {"remote.prn", Stream([](Channel& c) {
             // Serial number, cut position, then nozzle check, each sent only while the calls
             // before it returned RC_OK.
             ResultCode rc = c.remote.RemoteSendSN(2);
             if (rc == RC_OK)
                 rc = c.remote.RemoteCutPosition(-8);
             return rc == RC_OK ? c.remote.RemoteNozzleCheck() : rc;
         })},
        {"factory.prn", Stream([](Channel& c) {
             TPFactory& f = c.factory;
             // The array initializer runs every factory call in the listed order before any result
             // is looked at, so all of them are sent even if an early one fails.
             const ResultCode results[] = {
                 f.FactoryBidValue(1, DOT_VSD2, -3),
                 f.FactoryCleaning(Protocol::CLEANING_HEAD),
                 f.FactoryCRHome(),
                 f.FactoryCommand50(),
                 f.FactoryPFValue(4),
                 f.FactoryCRMove(20, -6, 0),
                 f.FactoryCommandC5(24, 0, 250),
                 f.FactoryCommandCF(3, 0, 1097),
                 f.FactoryCommandD1(0),
                 f.FactoryCommandF1(0, 5000, 33, 1),
                 f.FactoryCommandF2(1),
                 f.FactoryExchangeSequence(),
             };
             // The first non-OK code among the results is returned.
             for (const ResultCode rc : results) {
                 if (rc != RC_OK)
                     return rc;
             }
             // Text is added only when every factory command returned RC_OK.
             return c.raster.AddText("text\r\n");
         })},
    };
    // The builder's print files join the hand-made streams, each under its own name.
    for (const std::string_view name : PrintFileBuilder::FILES)
        seeds.emplace_back(std::string(name), PrintFileWriter::Build(name));
    return seeds;
}

Seeds EepromSeeds()
{
    // Copies a factory image into a byte vector.
    const auto image = [](ModelCode model) {
        const auto bytes = FactoryImage::Build(model);
        return Bytes(bytes.begin(), bytes.end());
    };
    // One byte short of a 4100 image and one byte past a 4200 image, beside the empty file, give
    // the eepromfile target sizes other than a whole image.
    Bytes shorter = image(MODEL_LINE_4100);
    shorter.pop_back();
    Bytes longer = image(MODEL_LINE_4200);
    longer.push_back(0);
    return {{"factory-4100.eep", image(MODEL_LINE_4100)},
            {"factory-4200.eep", image(MODEL_LINE_4200)},
            {"short.eep", shorter},
            {"long.eep", longer},
            {"empty.eep", {}}};
}

Seeds HexSeeds()
{
    // Takes the characters of the view as bytes, without a terminator.
    const auto text = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
    // Pairs in both letter cases and of digits only, a lone digit, a non-hex first character, a
    // zero byte inside the text, and text longer than one pair.
    return {{"upper", text("A5")}, {"lower", text("a5")},        {"digits", text("09")},  {"one", text("F")},
            {"wrong", text("G0")}, {"zero", Bytes{'1', 0, '2'}}, {"long", text("FF00FF")}};
}

Seeds BackupSeeds()
{
    // The backup holds the factory image's bytes at the addresses EepromCopyList gives, in that
    // list's order; the short copy drops its last byte and the long one adds one.
    const auto eeprom = FactoryImage::Build(MODEL_LINE_4100);
    Bytes backup;
    for (const std::uint8_t address : TPEEPROMCopy::EepromCopyList())
        backup.push_back(eeprom[address]);
    Bytes shorter = backup;
    shorter.pop_back();
    Bytes longer = backup;
    longer.push_back(0x5A);
    return {{"factory.eep", backup}, {"short.eep", shorter}, {"long.eep", longer}};
}

// A host session as the program and the host write it, after the piece
// size byte: whole, byte by byte, and cut off half way.
Seeds HostFrameSeeds()
{
    // Turns a LinkOp into the byte a message carries.
    const auto op = [](LinkOp o) { return static_cast<std::uint8_t>(o); };
    HostMessage send = HostMessage::Call(op(LinkOp::SendDataChannel));
    // A data send with a 1000-byte body.
    send.data.assign(1000, 0x1B);
    HostMessage status = HostMessage::Reply(op(LinkOp::InquireStatus), RC_OK);
    // A status reply whose body is a whole status record, every byte set to the ready state.
    status.data.assign(HostMessage::STATUS_RECORD_BYTES, PRINTER_STATE_READY);
    HostMessage ports = HostMessage::Ports();
    // Thirteen bytes with two zero bytes inside; giving the view its length keeps them, where a
    // plain literal would stop at the first zero.
    ports.SetText(std::string_view("USB001\0LPT1:\0", 13));
    // Frames go into the stream in this order; the empty and the filled ports message both appear.
    const HostMessage session[] = {
        HostMessage::Hello(),
        HostMessage::Hello("OSSWITCH.DLL missing"),
        HostMessage::Call(op(LinkOp::PortOpenByOsSw), 1025),
        HostMessage::Reply(op(LinkOp::PortOpenByOsSw), RC_OK),
        HostMessage::Call(op(LinkOp::D4WriteEeprom), 0x68, 0x48),
        HostMessage::Reply(op(LinkOp::D4ReadEeprom), RC_OK, 0x48),
        send,
        status,
        HostMessage::Ports(),
        ports,
        HostMessage::Error("frame length out of bounds"),
    };
    // The first byte is the piece size the hostframes target reads; every frame's encoding
    // follows, then the whole is cut to at most cut bytes.
    const auto stream = [&](std::uint8_t piece, std::size_t cut) {
        Bytes bytes = {piece};
        for (const HostMessage& message : session) {
            const Bytes frame = message.Encode();
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        }
        bytes.resize(std::min(bytes.size(), cut));
        return bytes;
    };
    // The target's piece is 1 + byte % 64, multiplied by 1024 only for bytes of 128 or more: 127
    // gives 64-byte pieces, 0 single bytes, and 5 gives 6-byte pieces over 1100 bytes, piece byte
    // included; SIZE_MAX means no cut.
    return {{"session-whole", stream(127, SIZE_MAX)},
            {"session-bytewise", stream(0, SIZE_MAX)},
            {"session-cut", stream(5, 1100)},
            {"length-past-bound", Bytes{0, 0xFF, 0xFF, 0xFF, 0x7F}}};
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder; anything else returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Each folder name is the name of a target in FUZZ_TARGETS, so the replay runner can be
    // pointed at it by that name.
    const std::pair<const char*, Seeds> targets[] = {
        {"datachannel", DataChannelSeeds()}, {"eepromfile", EepromSeeds()},    {"hexparsers", HexSeeds()},
        {"backupfile", BackupSeeds()},       {"hostframes", HostFrameSeeds()},
    };
    for (const auto& [target, seeds] : targets) {
        const fs::path folder = fs::path(argv[1]) / target;
        std::error_code ec;
        // The error code is not checked; a folder that could not be made shows up as a failed
        // write below.
        fs::create_directories(folder, ec);
        for (const auto& [name, bytes] : seeds) {
            // The first file that cannot be written stops the program with status 1; files written
            // before it stay.
            if (!Write(folder / name, bytes)) {
                std::fprintf(stderr, "%s: could not be written\n", (folder / name).string().c_str());
                return 1;
            }
        }
    }
    return 0;
}
