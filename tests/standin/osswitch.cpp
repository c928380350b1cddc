// The stand-in OSSWITCH.DLL of the link host's tests (never shipped as the
// maker's): the port operations of the virtual printer that the stand-in
// D4COMM.DLL holds, looked up when called, so either library loads alone.
#include <windows.h>

#include "link/devicelink.h"
#include "standinexport.h"

namespace {

DeviceLink* Link()
{
    const HMODULE d4comm = GetModuleHandleA("D4COMM.DLL");
    if (d4comm == nullptr)
        return nullptr;
    const auto function =
        reinterpret_cast<StandInLinkFunction>(reinterpret_cast<void*>(GetProcAddress(d4comm, STANDIN_LINK_EXPORT)));
    return function == nullptr ? nullptr : function();
}

} // namespace

STANDIN_EXPORT std::uint16_t STANDIN_CALL PortCloseByOsSw()
{
    DeviceLink* link = Link();
    return link == nullptr ? RC_DLL_MISSING : link->PortCloseByOsSw();
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL PortOpenByOsSw(std::uint16_t port)
{
    DeviceLink* link = Link();
    return link == nullptr ? RC_DLL_MISSING : link->PortOpenByOsSw(port);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL CheckDeviceIDByOsSw()
{
    DeviceLink* link = Link();
    return link == nullptr ? RC_DLL_MISSING : link->CheckDeviceIDByOsSw();
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL GetIoErrorCodeByOsSw(std::int16_t* detail)
{
    DeviceLink* link = Link();
    return link == nullptr ? RC_DLL_MISSING : link->GetIoErrorCodeByOsSw(detail);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL GetModelNameByOsSw(char* buffer)
{
    DeviceLink* link = Link();
    return link == nullptr
        ? RC_DLL_MISSING
        : link->GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE>(buffer, MODEL_NAME_BUFFER_SIZE));
}
