// pictava-linkhost.exe: the 32-bit process that loads the maker's device-link
// libraries (OSSWITCH.DLL, D4COMM.DLL, DATAMANU.DLL) for the 64-bit program,
// which cannot load them itself. It serves one request at a time over its
// standard input and output in the frames of hostlink/hostmessage.h.
//   pictava-linkhost.exe [folder of the libraries]   (default: its own folder)
//
// Each operation is bound by its plain name, then _Name@N, then Name@N (N:
// bytes of arguments), and called so that either convention works: the
// arguments are pushed as 32-bit words and the stack pointer is put back
// after the call, whether the callee cleaned the stack (stdcall) or left it
// to us (cdecl).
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

namespace {

// Exit codes (cut to 8 bits by whoever waits for them).
constexpr int EXIT_END_OF_INPUT = 0;
constexpr int EXIT_BAD_FRAME = 3;
constexpr int EXIT_PIPE_BROKEN = 4;

struct Operation {
    const char* name;
    int library; // index into LIBRARIES
    int argumentWords;
};

constexpr std::array<const char*, 3> LIBRARIES = {"OSSWITCH.DLL", "D4COMM.DLL", "DATAMANU.DLL"};

// In LinkOp's order.
constexpr std::array<Operation, LINK_OP_COUNT> OPERATIONS = {{
    {"PortCloseByOsSw", 0, 0},
    {"PortOpenByOsSw", 0, 1},
    {"CheckDeviceIDByOsSw", 0, 0},
    {"GetIoErrorCodeByOsSw", 0, 1},
    {"GetModelNameByOsSw", 0, 1},
    {"SetD4CommandRCode", 1, 2},
    {"D4Negotiation", 1, 1},
    {"D4Termination", 1, 1},
    {"D4Reset", 1, 1},
    {"D4ReadEeprom", 1, 3},
    {"D4WriteEeprom", 1, 3},
    {"InquireStatus", 1, 2},
    {"SendDataChannel", 1, 3},
    {"GetD4ErrorCode", 1, 0},
    {"BinaryToHexAscii", 2, 2},
    {"HexAsciiToBinary", 2, 2},
}};

// Pushes the words last first, calls, and restores the stack pointer from
// a callee-saved register: right after a stdcall callee popped its
// arguments and after a cdecl callee left them alike. The result is eax.
std::uint32_t CallWithWords(void* function, const std::uint32_t* words, std::uint32_t count)
{
    std::uint32_t result = 0;
    asm volatile("movl %%esp, %%esi\n\t"
                 "movl %[count], %%ecx\n\t"
                 "1:\n\t"
                 "testl %%ecx, %%ecx\n\t"
                 "jz 2f\n\t"
                 "decl %%ecx\n\t"
                 "pushl (%[words],%%ecx,4)\n\t"
                 "jmp 1b\n\t"
                 "2:\n\t"
                 "call *%[function]\n\t"
                 "movl %%esi, %%esp\n\t"
                 : "=&a"(result)
                 : [function] "b"(function), [words] "D"(words), [count] "m"(count)
                 : "ecx", "edx", "esi", "memory", "cc");
    return result;
}

std::uint32_t Word(const void* pointer)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

class Libraries {
public:
    explicit Libraries(const std::string& folder)
    {
        std::array<HMODULE, LIBRARIES.size()> modules{};
        // D4COMM first: a port library may look for the channel library
        // already loaded.
        for (const int library : {1, 0, 2}) {
            const std::string path = folder + "\\" + LIBRARIES[library];
            modules[library] = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        }
        for (std::size_t library = 0; library < LIBRARIES.size(); ++library) {
            if (modules[library] == nullptr)
                Note(std::string(LIBRARIES[library]) + " missing");
        }
        for (std::size_t op = 0; op < OPERATIONS.size(); ++op) {
            const Operation& operation = OPERATIONS[op];
            const HMODULE module = modules[operation.library];
            if (module == nullptr)
                continue;
            functions_[op] = Find(module, operation);
            if (functions_[op] == nullptr)
                Note(std::string(LIBRARIES[operation.library]) + ": " + operation.name + " missing");
        }
    }

    void* Function(std::size_t op) const { return functions_[op]; }
    const std::string& Missing() const { return missing_; }

private:
    static void* Find(HMODULE module, const Operation& operation)
    {
        const std::string plain = operation.name;
        const std::string bytes = "@" + std::to_string(4 * operation.argumentWords);
        for (const std::string& name : {plain, "_" + plain + bytes, plain + bytes}) {
            if (const FARPROC function = GetProcAddress(module, name.c_str()))
                return reinterpret_cast<void*>(function);
        }
        return nullptr;
    }

    void Note(const std::string& what) { missing_ += missing_.empty() ? what : "; " + what; }

    std::array<void*, LINK_OP_COUNT> functions_{};
    std::string missing_;
};

HostMessage Perform(const Libraries& libraries, const HostMessage& call)
{
    const LinkOp op = static_cast<LinkOp>(call.op);
    HostMessage reply = HostMessage::Reply(call.op);
    // An incomplete set cannot serve a printer (a port library may need the
    // channel library it lacks): every operation says so, from the first
    // call the program makes, rather than a half that seems to work.
    void* function = libraries.Missing().empty() ? libraries.Function(call.op) : nullptr;
    if (function == nullptr) {
        reply.a = RC_DLL_MISSING;
        return reply;
    }
    std::uint8_t flag = 0;
    std::array<std::uint32_t, 3> words{};
    const auto callWith = [&](std::initializer_list<std::uint32_t> arguments) {
        std::copy(arguments.begin(), arguments.end(), words.begin());
        return CallWithWords(function, words.data(), static_cast<std::uint32_t>(arguments.size()));
    };
    const auto result = [](std::uint32_t eax) { return eax & 0xFFFF; };
    switch (op) {
    case LinkOp::PortCloseByOsSw:
    case LinkOp::CheckDeviceIDByOsSw:
        reply.a = result(callWith({}));
        break;
    case LinkOp::PortOpenByOsSw:
        reply.a = result(callWith({call.a & 0xFFFF}));
        break;
    case LinkOp::GetIoErrorCodeByOsSw: {
        std::int16_t detail = 0;
        reply.a = result(callWith({Word(&detail)}));
        reply.b = static_cast<std::uint16_t>(detail);
        break;
    }
    case LinkOp::GetModelNameByOsSw: {
        std::array<char, HostMessage::MODEL_NAME_BYTES> name{};
        reply.a = result(callWith({Word(name.data())}));
        reply.data.assign(name.begin(), name.end());
        break;
    }
    case LinkOp::SetD4CommandRCode:
        reply.a = result(callWith({call.a & 0xFF, call.b & 0xFF}));
        break;
    case LinkOp::D4Negotiation:
    case LinkOp::D4Termination:
    case LinkOp::D4Reset:
        reply.a = result(callWith({Word(&flag)}));
        break;
    case LinkOp::D4ReadEeprom: {
        std::uint8_t value = 0;
        reply.a = result(callWith({call.a, Word(&value), Word(&flag)}));
        reply.b = value;
        break;
    }
    case LinkOp::D4WriteEeprom:
        reply.a = result(callWith({call.a, call.b & 0xFF, Word(&flag)}));
        break;
    case LinkOp::InquireStatus: {
        std::array<std::uint8_t, HostMessage::STATUS_RECORD_BYTES> record{};
        reply.a = result(callWith({Word(record.data()), Word(&flag)}));
        reply.data.assign(record.begin(), record.end());
        break;
    }
    case LinkOp::SendDataChannel:
        reply.a = result(callWith({Word(call.data.data()), static_cast<std::uint32_t>(call.data.size()), Word(&flag)}));
        break;
    case LinkOp::GetD4ErrorCode:
        reply.b = result(callWith({}));
        break;
    case LinkOp::BinaryToHexAscii: {
        std::array<char, HostMessage::HEX_TEXT_BYTES> text{};
        callWith({call.a & 0xFF, Word(text.data())});
        reply.a = RC_OK;
        reply.data.assign(text.begin(), text.end());
        break;
    }
    case LinkOp::HexAsciiToBinary: {
        // Zero-terminated, as the caller's text was.
        std::array<char, HostMessage::HEX_TEXT_BYTES + 1> text{};
        std::copy(call.data.begin(), call.data.end(), text.begin());
        std::uint8_t value = 0;
        reply.a = callWith({Word(text.data()), Word(&value)}) & 0xFF;
        reply.b = value;
        break;
    }
    }
    return reply;
}

std::string OwnFolder()
{
    std::array<char, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::string text(path.data(), length);
    const std::size_t slash = text.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : text.substr(0, slash);
}

// The printer ports as the connection window lists them: names that begin
// with USB, VXUSB or LPT.
HostMessage PortList()
{
    HostMessage reply = HostMessage::Ports();
    DWORD needed = 0;
    DWORD returned = 0;
    if (EnumPortsA(nullptr, 1, nullptr, 0, &needed, &returned) || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return reply;
    std::vector<BYTE> buffer(needed);
    if (!EnumPortsA(nullptr, 1, buffer.data(), needed, &needed, &returned))
        return reply;
    const auto* ports = reinterpret_cast<const PORT_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < returned; ++i) {
        const std::string name = ports[i].pName == nullptr ? std::string() : ports[i].pName;
        const bool printerPort = name.starts_with("USB") || name.starts_with("VXUSB") || name.starts_with("LPT");
        if (!printerPort || reply.data.size() + name.size() + 1 > HostMessage::MAX_TEXT_BYTES)
            continue;
        reply.data.insert(reply.data.end(), name.begin(), name.end());
        reply.data.push_back(0);
    }
    return reply;
}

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
        if (!ReadFile(in_, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) || got == 0)
            return false;
        reader.Feed(std::span(buffer.data(), got));
        return true;
    }

    bool Write(const HostMessage& message)
    {
        const std::vector<std::uint8_t> frame = message.Encode();
        std::size_t written = 0;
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
    const Libraries libraries(argc > 1 ? std::string(argv[1]) : OwnFolder());
    Pipe pipe;
    FrameReader reader;
    bool greeted = false;
    for (;;) {
        HostMessage request;
        const FrameReader::Result result = reader.Next(request);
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
        if (!refusal.empty()) {
            pipe.Write(HostMessage::Error(refusal));
            return EXIT_BAD_FRAME;
        }
        HostMessage reply;
        if (request.kind == HostMessage::Kind::Hello) {
            greeted = true;
            reply = HostMessage::Hello(libraries.Missing());
        } else if (request.kind == HostMessage::Kind::Ports) {
            reply = PortList();
        } else {
            reply = Perform(libraries, request);
        }
        if (!pipe.Write(reply))
            return EXIT_PIPE_BROKEN;
    }
}
