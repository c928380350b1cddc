#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "link/linkop.h"

// The maker's three device-link libraries loaded into this 32-bit process
// from one folder, each operation bound by its plain name, then _Name@N,
// then Name@N (N: bytes of arguments), and called so that either calling
// convention works. The link host serves them over its pipe; the Windows
// service tool calls them directly (MakerLibraryLink).
class MakerLibraries {
public:
    static constexpr std::array<const char*, 3> LIBRARIES = {"OSSWITCH.DLL", "D4COMM.DLL", "DATAMANU.DLL"};

    explicit MakerLibraries(const std::string& folder);
    MakerLibraries(const MakerLibraries&) = delete;
    MakerLibraries& operator=(const MakerLibraries&) = delete;

    // Whether the operation can be called. An incomplete set serves none (a
    // port library may need the channel library it lacks): every operation
    // says so from the first call, rather than a half that seems to work.
    bool Has(LinkOp op) const { return missing_.empty() && functions_[static_cast<std::size_t>(op)] != nullptr; }
    // What could not be found, for example
    // "OSSWITCH.DLL missing; DATAMANU.DLL: HexAsciiToBinary missing"; empty when all is there.
    const std::string& Missing() const { return missing_; }
    // Calls a bound operation with its arguments as 32-bit words and gives
    // eax; the caller cuts it to the result's width. The operation must be there.
    std::uint32_t Call(LinkOp op, std::initializer_list<std::uint32_t> words) const;

    // A pointer as the 32-bit word a library takes.
    static std::uint32_t Word(const void* pointer);
    // The folder of this program.
    static std::string OwnFolder();

private:
    void Note(const std::string& what);

    std::array<void*, LINK_OP_COUNT> functions_{};
    std::string missing_;
};
