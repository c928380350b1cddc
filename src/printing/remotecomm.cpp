/*
 * Builds printer remote-mode commands as bytes appended to a shared TPRaster buffer. RemoteSendSN,
 * RemoteNozzleCheck and RemoteCutPosition each open a TPRaster::Job, place their command between
 * RemoteModeEnter and RemoteModeExit, call SendBuffer and return job.Result(). The return values
 * of the individual appends are never checked. RemoteModeEnter and RemoteModeExit only append
 * their sequence and send nothing themselves.
 */
#include "remotecomm.h"

namespace {

// Table returns this for every selector except 2. RemoteSendSN sends it byte for byte, followed by
// its byte sum.
constexpr TPRemoteComm::SnTable SN_TABLE_1 = {0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x44,
                                              0x00, 0x3A, 0x00, 0x22, 0x01, 0x20, 0x00, 0x8A, 0x03, 0x38, 0x02,
                                              0x94, 0x03, 0x00, 0x00, 0x62, 0x61, 0x64, 0x64, 0x61, 0x12, 0x02,
                                              0x15, 0x13, 0x31, 0x07, 0x01, 0x00, 0x01, 0x01, 0x00};

// Table returns this only for the selector 2.
constexpr TPRemoteComm::SnTable SN_TABLE_2 = {0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x4F,
                                              0x00, 0x3A, 0x00, 0x46, 0x01, 0x14, 0x00, 0x8A, 0x03, 0x38, 0x02,
                                              0x95, 0x03, 0x00, 0x00, 0x63, 0x62, 0x64, 0x64, 0x62, 0x12, 0x02,
                                              0x15, 0x13, 0x31, 0x01, 0x07, 0x00, 0x02, 0x01, 0x01};

} // namespace

TPRemoteComm::TPRemoteComm(TPRaster& raster)
    : raster_(raster)
{
}

// Returns a reference to namespace-scope constexpr storage, so it stays valid after the call. The
// selectors 0, 3 and any negative value all give SN_TABLE_1.
const TPRemoteComm::SnTable& TPRemoteComm::Table(int table)
{
    return table == 2 ? SN_TABLE_2 : SN_TABLE_1;
}

ResultCode TPRemoteComm::RemoteModeEnter()
{
    return raster_.AddData(Protocol::REMOTE_ENTER_SEQUENCE);
}

ResultCode TPRemoteComm::RemoteModeExit()
{
    return raster_.AddData(Protocol::REMOTE_EXIT_SEQUENCE);
}

ResultCode TPRemoteComm::RemoteSendSN(int table)
{
    const SnTable& bytes = Table(table);
    // A plain sum of the chosen table's bytes. It is appended after the table, split by
    // Protocol::LowByte and then Protocol::HighByte.
    unsigned sum = 0;
    for (const std::uint8_t byte : bytes)
        sum += byte;
    TPRaster::Job job(raster_);
    RemoteModeEnter();
    raster_.AddData(Protocol::RemoteHeader(Protocol::SERIAL_TABLE));
    raster_.AddData(Protocol::SERIAL_TABLE_PREFIX);
    raster_.AddData(bytes);
    raster_.AddData({Protocol::LowByte(sum), Protocol::HighByte(sum)});
    RemoteModeExit();
    raster_.SendBuffer();
    return job.Result();
}

ResultCode TPRemoteComm::RemoteNozzleCheck()
{
    TPRaster::Job job(raster_);
    raster_.AddCaption("Nozzle check pattern\r\n");
    RemoteModeEnter();
    raster_.AddData(Protocol::RemoteHeader(Protocol::NOZZLE_CHECK));
    raster_.AddData(Protocol::NOZZLE_CHECK_PARAMETERS);
    RemoteModeExit();
    raster_.NewLines(2);
    raster_.SendBuffer();
    return job.Result();
}

ResultCode TPRemoteComm::RemoteCutPosition(std::int8_t value)
{
    TPRaster::Job job(raster_);
    RemoteModeEnter();
    raster_.AddData(Protocol::RemoteHeader(Protocol::CUT_POSITION));
    raster_.AddData(Protocol::CUT_POSITION_PREFIX);
    // The signed offset goes out as its two's-complement byte: -3 becomes 0xFD, and 5 stays 0x05.
    raster_.AddData({static_cast<std::uint8_t>(value), Protocol::CUT_POSITION_SUFFIX});
    // The save header follows the value inside the same remote bracket, before RemoteModeExit.
    raster_.AddData(Protocol::RemoteHeader(Protocol::SAVE));
    RemoteModeExit();
    raster_.SendBuffer();
    return job.Result();
}
