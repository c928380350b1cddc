/*
 * Loads the three device-link libraries from one folder and binds each LinkOp to an export,
 * through a table kept in LinkOp's order. The constructor fills functions_ and records in missing_
 * each library or export it could not find; Has then refuses every operation while anything is
 * recorded. Call copies up to three 32-bit words and hands them to an assembly routine that works
 * whether the callee or the caller clears the arguments from the stack.
 */
#include "makerlibraries.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace {

struct Operation {
    const char* name;
    int library; // index into MakerLibraries::LIBRARIES
    // The number of 32-bit words pushed. It gives the N of the decorated export name and matches
    // the words each MakerLibraryLink method passes.
    int argumentWords;
};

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
    // esi keeps the entry stack pointer across the call; the loop counts down in ecx, so count is
    // read from memory, not from a register the loop changes.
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

void* Find(HMODULE module, const Operation& operation)
{
    const std::string plain = operation.name;
    // For example, D4ReadEeprom with three words is tried as D4ReadEeprom, then _D4ReadEeprom@12,
    // then D4ReadEeprom@12.
    const std::string bytes = "@" + std::to_string(4 * operation.argumentWords);
    for (const std::string& name : {plain, "_" + plain + bytes, plain + bytes}) {
        if (const FARPROC function = GetProcAddress(module, name.c_str()))
            return reinterpret_cast<void*>(function);
    }
    return nullptr;
}

} // namespace

MakerLibraries::MakerLibraries(const std::string& folder)
{
    std::array<HMODULE, LIBRARIES.size()> modules{};
    // D4COMM first: a port library may look for the channel library
    // already loaded.
    for (const int library : {1, 0, 2}) {
        const std::string path = folder + "\\" + LIBRARIES[library];
        // With a full path, LOAD_WITH_ALTERED_SEARCH_PATH searches that library's own folder first
        // for its dependencies.
        modules[library] = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    for (std::size_t library = 0; library < LIBRARIES.size(); ++library) {
        if (modules[library] == nullptr)
            Note(std::string(LIBRARIES[library]) + " missing");
    }
    for (std::size_t op = 0; op < OPERATIONS.size(); ++op) {
        const Operation& operation = OPERATIONS[op];
        const HMODULE module = modules[operation.library];
        // The operations of a library that did not load stay null and add no notes of their own,
        // so the message names that library only once.
        if (module == nullptr)
            continue;
        functions_[op] = Find(module, operation);
        if (functions_[op] == nullptr)
            Note(std::string(LIBRARIES[operation.library]) + ": " + operation.name + " missing");
    }
}

std::uint32_t MakerLibraries::Call(LinkOp op, std::initializer_list<std::uint32_t> words) const
{
    // Unused words stay zero; three is the most any entry of OPERATIONS takes.
    std::array<std::uint32_t, 3> arguments{};
    std::copy(words.begin(), words.end(), arguments.begin());
    return CallWithWords(functions_[static_cast<std::size_t>(op)], arguments.data(),
                         static_cast<std::uint32_t>(words.size()));
}

std::uint32_t MakerLibraries::Word(const void* pointer)
{
    // The process is 32-bit, so a pointer fits one word unchanged.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

std::string MakerLibraries::OwnFolder()
{
    std::array<char, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A failed lookup gives length zero and an empty text, which has no slash and so yields the
    // folder ".".
    std::string text(path.data(), length);
    const std::size_t slash = text.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : text.substr(0, slash);
}

void MakerLibraries::Note(const std::string& what)
{
    // Notes are joined with "; ", the first one without a separator.
    missing_ += missing_.empty() ? what : "; " + what;
}
