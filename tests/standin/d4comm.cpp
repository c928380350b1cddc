// The stand-in D4COMM.DLL of the link host's tests (never shipped as the
// maker's): the packet channel of a virtual printer, which OSSWITCH.DLL's
// port operations reach too. PICTAVA_STANDIN_EEPROM names the file that
// keeps its EEPROM (none: memory only), PICTAVA_STANDIN_MODEL its model
// (4100 or 4200), PICTAVA_STANDIN_CLOCK=steps gives it the SteppingClock
// of the trace comparisons instead of the PC's. PICTAVA_STANDIN_FAULT makes
// an operation misbehave as a broken library could ("kind", which is
// D4Reset, or "kind@D4WriteEeprom"): "hang" never returns, "die" ends the
// host process in the middle of the call, "garble" writes a frame length
// out of bounds onto the host's standard output before it returns, "junk"
// a frame of a kind no host sends.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "standinexport.h"
#include "steppingclock.h"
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

Clock& PrinterClock()
{
    static SteadyClock steady;
    static SteppingClock stepping;
    if (Environment("PICTAVA_STANDIN_CLOCK") == "steps")
        return stepping;
    return steady;
}

struct StandIn {
    Clock& clock = PrinterClock();
    VirtualPrinter printer{clock, Environment("PICTAVA_STANDIN_MODEL") == "4200" ? MODEL_LINE_4200 : MODEL_LINE_4100,
                           Environment("PICTAVA_STANDIN_EEPROM")};
    VirtualPrinterLink link{printer};
};

DeviceLink& Link()
{
    static StandIn standIn;
    return standIn.link;
}

void WriteToHostOutput(std::initializer_list<std::uint8_t> bytes)
{
    const std::vector<std::uint8_t> data(bytes);
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
}

// Does what PICTAVA_STANDIN_FAULT asks of the operation, if anything.
void Misbehave(const std::string& operation)
{
    std::string fault = Environment("PICTAVA_STANDIN_FAULT");
    const std::size_t at = fault.find('@');
    const std::string target = at == std::string::npos ? "D4Reset" : fault.substr(at + 1);
    if (target != operation)
        return;
    fault = fault.substr(0, at);
    if (fault == "hang") {
        for (;;)
            ::Sleep(INFINITE);
    }
    if (fault == "die")
        ::TerminateProcess(::GetCurrentProcess(), 9);
    if (fault == "garble")
        WriteToHostOutput({0xFF, 0xFF, 0xFF, 0x7F});
    // Ten bytes of frame: kind 0xEE, then nonsense.
    if (fault == "junk")
        WriteToHostOutput({10, 0, 0, 0, 0xEE, 1, 2, 3, 4, 5, 6, 7, 8, 9});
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
    Misbehave("D4Reset");
    return Link().D4Reset(flag);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag)
{
    return Link().D4ReadEeprom(address, value, flag);
}

STANDIN_EXPORT std::uint16_t STANDIN_CALL D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* flag)
{
    Misbehave("D4WriteEeprom");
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
