#pragma once

#include <array>
#include <cstdint>

#include "link/protocol.h"
#include "printing/raster.h"

// Remote commands: two-letter commands inside the "REMOTE1" enter and exit
// pair of the print stream. They go through the job writer, so they share
// its retry policy; every operation ends by sending the buffer.
class TPRemoteComm {
public:
    using SnTable = std::array<std::uint8_t, Protocol::SERIAL_TABLE_SIZE>;

    explicit TPRemoteComm(TPRaster& raster);

    ResultCode RemoteModeEnter();
    ResultCode RemoteModeExit();
    // Table 2 for the selector 2, table 1 for any other selector.
    ResultCode RemoteSendSN(int table);
    ResultCode RemoteNozzleCheck();
    ResultCode RemoteCutPosition(std::int8_t value);

    static const SnTable& Table(int table);

private:
    TPRaster& raster_;
};
