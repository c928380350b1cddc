#include "remotecomm.h"

namespace {

constexpr TPRemoteComm::SnTable SN_TABLE_1 = {
    0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x44, 0x00, 0x3A, 0x00,
    0x22, 0x01, 0x20, 0x00, 0x8A, 0x03, 0x38, 0x02, 0x94, 0x03, 0x00, 0x00, 0x62, 0x61,
    0x64, 0x64, 0x61, 0x12, 0x02, 0x15, 0x13, 0x31, 0x07, 0x01, 0x00, 0x01, 0x01, 0x00};

constexpr TPRemoteComm::SnTable SN_TABLE_2 = {
    0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x4F, 0x00, 0x3A, 0x00,
    0x46, 0x01, 0x14, 0x00, 0x8A, 0x03, 0x38, 0x02, 0x95, 0x03, 0x00, 0x00, 0x63, 0x62,
    0x64, 0x64, 0x62, 0x12, 0x02, 0x15, 0x13, 0x31, 0x01, 0x07, 0x00, 0x02, 0x01, 0x01};

} // namespace

TPRemoteComm::TPRemoteComm(TPRaster& raster)
    : raster_(raster)
{
}

const TPRemoteComm::SnTable& TPRemoteComm::Table(int table)
{
    return table == 2 ? SN_TABLE_2 : SN_TABLE_1;
}

ResultCode TPRemoteComm::RemoteModeEnter()
{
    return raster_.AddData({0x1B, 0x28, 0x52, 0x08, 0x00, 0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'});
}

ResultCode TPRemoteComm::RemoteModeExit()
{
    return raster_.AddData({0x1B, 0x00, 0x00, 0x00});
}

ResultCode TPRemoteComm::RemoteSendSN(int table)
{
    const SnTable& bytes = Table(table);
    unsigned sum = 0;
    for (const std::uint8_t byte : bytes)
        sum += byte;
    if (const ResultCode rc = RemoteModeEnter(); rc != RC_OK)
        return rc;
    // 46 parameter bytes: 00 04, the table and its sum.
    if (const ResultCode rc = raster_.AddData({'S', 'N', 0x2E, 0x00, 0x00, 0x04}); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster_.AddData(bytes); rc != RC_OK)
        return rc;
    const auto low = static_cast<std::uint8_t>(sum & 0xFF);
    const auto high = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
    if (const ResultCode rc = raster_.AddData({low, high}); rc != RC_OK)
        return rc;
    if (const ResultCode rc = RemoteModeExit(); rc != RC_OK)
        return rc;
    return raster_.SendBuffer();
}

ResultCode TPRemoteComm::RemoteNozzleCheck()
{
    if (const ResultCode rc = raster_.AddCaption("Nozzle check pattern\r\n"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = RemoteModeEnter(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster_.AddData({'N', 'C', 0x02, 0x00, 0x00, 0x00}); rc != RC_OK)
        return rc;
    if (const ResultCode rc = RemoteModeExit(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster_.NewLines(2); rc != RC_OK)
        return rc;
    return raster_.SendBuffer();
}

ResultCode TPRemoteComm::RemoteCutPosition(std::int8_t value)
{
    if (const ResultCode rc = RemoteModeEnter(); rc != RC_OK)
        return rc;
    const auto v = static_cast<std::uint8_t>(value);
    if (const ResultCode rc = raster_.AddData({'D', 'D', 0x05, 0x00, 0x00, 0x10, 0x00, v, 0x02}); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster_.AddData({'S', 'V', 0x00, 0x00}); rc != RC_OK)
        return rc;
    if (const ResultCode rc = RemoteModeExit(); rc != RC_OK)
        return rc;
    return raster_.SendBuffer();
}
