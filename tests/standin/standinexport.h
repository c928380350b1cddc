#pragma once

#include <cstdint>

// How the stand-in libraries export the operations, in two sets: stdcall
// under the plain name (the linker's --kill-at drops the @N), the shape
// Windows libraries usually have; and cdecl under the decorated name
// _Name@N (N: bytes of arguments; the <library>-cdecl.def files name them),
// so the host meets both conventions and every way of finding a name.
#ifdef STANDIN_CDECL_DECORATED
#define STANDIN_EXPORT extern "C"
#define STANDIN_CALL __cdecl
#else
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#define STANDIN_CALL __stdcall
#endif

class DeviceLink;
// D4COMM.DLL's extra export: the link to the one printer the three share.
using StandInLinkFunction = DeviceLink*(STANDIN_CALL*)();
inline constexpr const char* STANDIN_LINK_EXPORT = "StandInLink";
