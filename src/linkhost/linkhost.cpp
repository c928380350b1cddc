// pictava-linkhost.exe: the 32-bit process that loads the maker's device-link
// libraries (OSSWITCH.DLL, D4COMM.DLL, DATAMANU.DLL) for the 64-bit program,
// which cannot load them itself. It serves one request at a time over its
// standard input and output in the frames of hostlink/hostmessage.h.
//   pictava-linkhost.exe [folder of the libraries]   (default: its own folder)
//
// The libraries are loaded, bound and called by MakerLibraries; this is the
// pipe around them.
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hostlink/framereader.h"
#include "hostlink/hostmessage.h"
#include "link/linkop.h"
#include "link/resultcode.h"
#include "linkhost/makerlibraries.h"
#include "linkhost/makerlibrarylink.h"

namespace {

// Exit codes (cut to 8 bits by whoever waits for them).
constexpr int EXIT_END_OF_INPUT = 0;
// Returned after the first refused frame, once an error frame naming the refusal has been written.
constexpr int EXIT_BAD_FRAME = 3;
// Returned when a reply cannot be written whole, meaning nobody reads standard output any more.
constexpr int EXIT_PIPE_BROKEN = 4;

// Turns one call frame into its reply. call.op picks the operation, call.a and call.b carry its
// scalar arguments and call.data its buffer; the reply carries the result code in a, an output
// word in b and an output buffer in data. An operation the libraries cannot serve answers
// RC_DLL_MISSING without touching the link.
HostMessage Perform(const MakerLibraries& libraries, MakerLibraryLink& link, const HostMessage& call)
{
    const LinkOp op = static_cast<LinkOp>(call.op);
    HostMessage reply = HostMessage::Reply(call.op);
    if (!libraries.Has(op)) {
        reply.a = RC_DLL_MISSING;
        return reply;
    }
    // The D4 operations write this flag, but it is never put into the reply; only their result
    // codes and values go back.
    std::uint8_t flag = 0;
    switch (op) {
    case LinkOp::PortCloseByOsSw:
        reply.a = link.PortCloseByOsSw();
        break;
    case LinkOp::CheckDeviceIDByOsSw:
        reply.a = link.CheckDeviceIDByOsSw();
        break;
    case LinkOp::PortOpenByOsSw:
        // Only the low 16 bits of call.a name the port.
        reply.a = link.PortOpenByOsSw(static_cast<PortNumber>(call.a & 0xFFFF));
        break;
    case LinkOp::GetIoErrorCodeByOsSw: {
        std::int16_t detail = 0;
        reply.a = link.GetIoErrorCodeByOsSw(&detail);
        // The signed detail travels as its 16-bit pattern, so -1 goes out as 0xFFFF.
        reply.b = static_cast<std::uint16_t>(detail);
        break;
    }
    case LinkOp::GetModelNameByOsSw: {
        std::array<char, HostMessage::MODEL_NAME_BYTES> name{};
        reply.a = link.GetModelNameByOsSw(name);
        // The whole fixed-size buffer is sent, zeros after the name included, so this reply's data
        // is always MODEL_NAME_BYTES long.
        reply.data.assign(name.begin(), name.end());
        break;
    }
    case LinkOp::SetD4CommandRCode:
        // The two keys are the low bytes of a and b.
        reply.a = link.SetD4CommandRCode(static_cast<std::uint8_t>(call.a), static_cast<std::uint8_t>(call.b));
        break;
    case LinkOp::D4Negotiation:
        reply.a = link.D4Negotiation(&flag);
        break;
    case LinkOp::D4Termination:
        reply.a = link.D4Termination(&flag);
        break;
    case LinkOp::D4Reset:
        reply.a = link.D4Reset(&flag);
        break;
    case LinkOp::D4ReadEeprom: {
        std::uint8_t value = 0;
        reply.a = link.D4ReadEeprom(call.a, &value, &flag);
        reply.b = value;
        break;
    }
    case LinkOp::D4WriteEeprom:
        reply.a = link.D4WriteEeprom(call.a, static_cast<std::uint8_t>(call.b), &flag);
        break;
    case LinkOp::InquireStatus: {
        PrinterStatusRecord record;
        reply.a = link.InquireStatus(&record, &flag);
        // The status record goes back as its raw bytes.
        reply.data.assign(record.bytes.begin(), record.bytes.end());
        break;
    }
    case LinkOp::SendDataChannel:
        reply.a = link.SendDataChannel(call.data.data(), static_cast<std::uint32_t>(call.data.size()), &flag);
        break;
    case LinkOp::GetD4ErrorCode:
        // This operation has no result code: only b is set, and a keeps whatever
        // HostMessage::Reply gave it.
        reply.b = static_cast<std::uint16_t>(link.GetD4ErrorCode());
        break;
    case LinkOp::BinaryToHexAscii: {
        std::array<char, HostMessage::HEX_TEXT_BYTES> text{};
        link.BinaryToHexAscii(static_cast<std::uint8_t>(call.a), text.data());
        // The library's conversion returns nothing, so the reply reports RC_OK whenever the
        // operation is bound.
        reply.a = RC_OK;
        reply.data.assign(text.begin(), text.end());
        break;
    }
    case LinkOp::HexAsciiToBinary: {
        // Zero-terminated, as the caller's text was.
        std::array<char, HostMessage::HEX_TEXT_BYTES + 1> text{};
        // The array starts zeroed, so when data holds at most HEX_TEXT_BYTES bytes, at least the
        // final byte stays zero and ends the string.
        std::copy(call.data.begin(), call.data.end(), text.begin());
        std::uint8_t value = 0;
        reply.a = link.HexAsciiToBinary(text.data(), &value);
        reply.b = value;
        break;
    }
    }
    return reply;
}

// The printer ports as the connection window lists them: names that begin
// with USB, VXUSB or LPT.
HostMessage PortList()
{
    HostMessage reply = HostMessage::Ports();
    DWORD needed = 0;
    DWORD returned = 0;
    // The first call only asks for the size. With no buffer it has to fail with
    // ERROR_INSUFFICIENT_BUFFER; any other outcome, success included, leaves the list empty.
    if (EnumPortsA(nullptr, 1, nullptr, 0, &needed, &returned) || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return reply;
    std::vector<BYTE> buffer(needed);
    if (!EnumPortsA(nullptr, 1, buffer.data(), needed, &needed, &returned))
        return reply;
    // At level 1 the buffer holds PORT_INFO_1A records, whose pName pointers point into the same
    // buffer.
    const auto* ports = reinterpret_cast<const PORT_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < returned; ++i) {
        const std::string name = ports[i].pName == nullptr ? std::string() : ports[i].pName;
        const bool printerPort = name.starts_with("USB") || name.starts_with("VXUSB") || name.starts_with("LPT");
        // A name that would push the list past MAX_TEXT_BYTES, counting its zero, is skipped, but
        // a later, shorter name may still fit.
        if (!printerPort || reply.data.size() + name.size() + 1 > HostMessage::MAX_TEXT_BYTES)
            continue;
        reply.data.insert(reply.data.end(), name.begin(), name.end());
        // Each name ends with its own zero: "USB001" then "LPT1" give 7 + 5 = 12 bytes.
        reply.data.push_back(0);
    }
    return reply;
}

// Reads raw chunks from standard input into a FrameReader, which cuts them into frames, and writes
// each encoded reply to standard output.
class Pipe {
public:
    Pipe()
        : in_(GetStdHandle(STD_INPUT_HANDLE))
        , out_(GetStdHandle(STD_OUTPUT_HANDLE))
    {
    }

    // False at the end of input.
    bool Read(FrameReader& reader)
    {
        std::array<std::uint8_t, 4096> buffer{};
        DWORD got = 0;
        // A closed pipe shows either as a failed read or as zero bytes; both count as end of
        // input.
        if (!ReadFile(in_, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) || got == 0)
            return false;
        reader.Feed(std::span(buffer.data(), got));
        return true;
    }

    bool Write(const HostMessage& message)
    {
        const std::vector<std::uint8_t> frame = message.Encode();
        std::size_t written = 0;
        // WriteFile may put fewer bytes than asked, so the loop carries on from where it stopped;
        // a write of zero bytes counts as a broken pipe, which keeps the loop from spinning.
        while (written < frame.size()) {
            DWORD put = 0;
            if (!WriteFile(out_, frame.data() + written, static_cast<DWORD>(frame.size() - written), &put, nullptr)
                || put == 0)
                return false;
            written += put;
        }
        return true;
    }

private:
    HANDLE in_;
    HANDLE out_;
};

} // namespace

int main(int argc, char** argv)
{
    // No error boxes of the system's own: a library that cannot load is
    // reported in the hello reply.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // An argument names the library folder; without one, the program's own folder is used. The
    // libraries load once, before the first frame is read.
    const MakerLibraries libraries(argc > 1 ? std::string(argv[1]) : MakerLibraries::OwnFolder());
    MakerLibraryLink link(libraries);
    Pipe pipe;
    FrameReader reader;
    // The first frame has to be a hello, and a second hello is refused.
    bool greeted = false;
    for (;;) {
        HostMessage request;
        const FrameReader::Result result = reader.Next(request);
        // One read may hold several frames or part of one, so each turn first takes a complete
        // frame from the reader and reads more only when none is left.
        if (result == FrameReader::Result::NeedMore) {
            if (!pipe.Read(reader))
                return EXIT_END_OF_INPUT;
            continue;
        }
        std::string refusal;
        if (result == FrameReader::Result::Malformed)
            refusal = reader.Fault();
        else if (!greeted && request.kind != HostMessage::Kind::Hello)
            refusal = "the first frame must be a hello";
        else if (request.kind == HostMessage::Kind::Hello
                 && (greeted || request.a != HostMessage::MAGIC || request.b != HostMessage::VERSION))
            refusal = "hello of another protocol version, or a second hello";
        else if (request.kind != HostMessage::Kind::Hello && request.kind != HostMessage::Kind::Call
                 && request.kind != HostMessage::Kind::Ports)
            refusal = "a frame of a kind the program never sends";
        // A refusal ends the process after one error frame. The result of that write is not
        // checked, since the process exits either way.
        if (!refusal.empty()) {
            pipe.Write(HostMessage::Error(refusal));
            return EXIT_BAD_FRAME;
        }
        HostMessage reply;
        if (request.kind == HostMessage::Kind::Hello) {
            greeted = true;
            // The hello reply carries the text of whatever could not be found, empty when
            // everything bound, so the program learns at the start why calls will answer
            // RC_DLL_MISSING.
            reply = HostMessage::Hello(libraries.Missing());
        } else if (request.kind == HostMessage::Kind::Ports) {
            reply = PortList();
        } else {
            reply = Perform(libraries, link, request);
        }
        if (!pipe.Write(reply))
            return EXIT_PIPE_BROKEN;
    }
}
