// The stand-in D4COMM.DLL of the link host's tests (never shipped as the
// maker's): the packet channel of a virtual printer, which OSSWITCH.DLL's
// port operations reach too. PICTAVA_STANDIN_EEPROM names the file that
// keeps its EEPROM (none: memory only), PICTAVA_STANDIN_MODEL its model
// (4100 or 4200). PICTAVA_STANDIN_FAULT makes D4Reset misbehave as a
// broken library could: "hang" never returns, "die" ends the host process
// in the middle of the call, "garble" writes a frame length out of bounds
// onto the host's standard output before it returns.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "standinexport.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinter/virtualprinterlink.h"

// Last: its macros would change the names above.
#include <windows.h>

namespace {

class SteadyClock final : public Clock {
public:
    std::int64_t NowMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    LocalDateTime LocalNow() const override
    {
        const std::time_t now = std::time(nullptr);
        const std::tm* local = std::localtime(&now);
        return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec};
    }
};

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

struct StandIn {
    SteadyClock clock;
    VirtualPrinter printer{clock, Environment("PICTAVA_STANDIN_MODEL") == "4200" ? MODEL_LINE_4200 : MODEL_LINE_4100,
                           Environment("PICTAVA_STANDIN_EEPROM")};
    VirtualPrinterLink link{printer};
};

DeviceLink& Link()
{
    static StandIn standIn;
    return standIn.link;
}

} // namespace

STANDIN_EXPORT DeviceLink* STANDIN_CALL StandInLink()
{
    return &Link();
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2)
{
    return Link().SetD4CommandRCode(key1, key2);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL D4Negotiation(std::uint8_t* flag)
{
    return Link().D4Negotiation(flag);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL D4Termination(std::uint8_t* flag)
{
    return Link().D4Termination(flag);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL D4Reset(std::uint8_t* flag)
{
    const std::string fault = Environment("PICTAVA_STANDIN_FAULT");
    if (fault == "hang") {
        for (;;)
            ::Sleep(INFINITE);
    }
    if (fault == "die")
        ::TerminateProcess(::GetCurrentProcess(), 9);
    if (fault == "garble") {
        const std::uint8_t length[] = {0xFF, 0xFF, 0xFF, 0x7F};
        DWORD written = 0;
        ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), length, sizeof length, &written, nullptr);
    }
    return Link().D4Reset(flag);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag)
{
    return Link().D4ReadEeprom(address, value, flag);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* flag)
{
    return Link().D4WriteEeprom(address, value, flag);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL InquireStatus(PrinterStatusRecord* record, std::uint8_t* flag)
{
    return Link().InquireStatus(record, flag);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL SendDataChannel(const std::uint8_t* data, std::uint32_t length,
                                                          std::uint8_t* flag)
{
    return Link().SendDataChannel(data, length, flag);
}

STANDIN_EXPORT std::int16_t STANDIN_CALL GetD4ErrorCode()
{
    return Link().GetD4ErrorCode();
}
