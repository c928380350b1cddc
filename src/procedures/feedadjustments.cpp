/*
 * Handles the first dot, PF and cut position adjustments. Typed text becomes a number through
 * DecimalOr and is stored as one EEPROM byte, followed by the factory command that makes the
 * printer use it. The PF print runs its pattern in a raster job, then asks TrialPutBack to restore
 * the stored value when trials were left in force. The cut position goes only to the printer
 * through a remote command.
 */
#include "feedadjustments.h"

#include "printing/factory.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "printing/testpatterns.h"
#include "procedures/decimaltext.h"
#include "procedures/trialputback.h"
#include "records/eepromaccess.h"

FeedAdjustments::FeedAdjustments(EepromAccess& eeprom, TPFactory& factory, TPRaster& raster, TPRemoteComm& remote,
                                 SeededRandom& random, TrialPutBack& trials)
    : eeprom_(eeprom)
    , factory_(factory)
    , raster_(raster)
    , remote_(remote)
    , random_(random)
    , trials_(trials)
{
}

int FeedAdjustments::FirstDotValue(std::string_view text)
{
    return DecimalOr(text, FIRST_DOT_NOT_A_NUMBER);
}

std::uint8_t FeedAdjustments::PFByte(std::string_view text)
{
    int value = DecimalOr(text, PF_NOT_A_NUMBER);
    // Judged as a number, not by its low eight bits: "260" is no 4.
    if (value < -PF_LIMIT || value > PF_LIMIT)
        value = PF_NOT_A_NUMBER;
    // An out-of-range value becomes 10, byte 0x0A. PFByteValid rejects that byte because it lies
    // between 4 and 252.
    return static_cast<std::uint8_t>(value & 0xFF);
}

bool FeedAdjustments::PFByteValid(std::uint8_t byte)
{
    // Bytes 0 to 4 are the values 0 to 4, and 252 to 255 are -4 to -1 in two's complement.
    return byte <= PF_LIMIT || byte >= 256 - PF_LIMIT;
}

std::int8_t FeedAdjustments::CutPositionValue(int index)
{
    // Index 0 gives 64, index 8 gives 0 and index 16, the last of CUT_ENTRIES, gives -64.
    return static_cast<std::int8_t>((8 - index) * 8);
}

ResultCode FeedAdjustments::WriteFirstDot(int value)
{
    // Only the low byte is stored: -72 becomes 0xB8. Command 0x50 is not sent if this write fails.
    if (const ResultCode rc = eeprom_.EepromByteWrite(FIRST_DOT_ADDRESS, static_cast<std::uint8_t>(value & 0xFF));
        rc != RC_OK)
        return rc;
    return factory_.FactoryCommand50();
}

ResultCode FeedAdjustments::ReadFirstDot(int& value)
{
    std::uint8_t byte = 0;
    if (const ResultCode rc = eeprom_.EepromByteRead(FIRST_DOT_ADDRESS, byte); rc != RC_OK)
        return rc;
    // 0xB8 reads back as 184 - 256 = -72.
    value = byte <= 0x80 ? byte : byte - 256;
    return RC_OK;
}

ResultCode FeedAdjustments::PrintFirstDotPattern()
{
    return TestPatterns(raster_).PrintFirstDotPattern();
}

ResultCode FeedAdjustments::WritePF(std::uint8_t byte)
{
    if (const ResultCode rc = eeprom_.EepromByteWrite(PF_ADDRESS, byte); rc != RC_OK)
        return rc;
    // The same byte, as a signed value, is put in force only after it has been stored.
    return factory_.PFValueInForce(static_cast<std::int8_t>(byte));
}

ResultCode FeedAdjustments::ReadPF(int& value)
{
    std::uint8_t byte = 0;
    if (const ResultCode rc = eeprom_.EepromByteRead(PF_ADDRESS, byte); rc != RC_OK)
        return rc;
    value = static_cast<std::int8_t>(byte);
    return RC_OK;
}

ResultCode FeedAdjustments::PutStoredPFInForce()
{
    return trials_.PutStoredPFInForce();
}

ResultCode FeedAdjustments::PrintPFPage()
{
    TrialsLeft left;
    ResultCode rc = RC_OK;
    {
        TPRaster::Job job(raster_);
        TestPatterns(raster_).PrintPFAdjustPattern(factory_, random_, &left);
        raster_.FormFeed();
        rc = job.Result();
    }
    // With no trial left in force, the print's result is returned alone.
    if (!left.Any())
        return rc;
    const ResultCode putBack = trials_.PutBack(left, {}, rc != RC_OK);
    // A failed print takes precedence; otherwise the put-back's result is returned.
    return rc != RC_OK ? rc : putBack;
}

ResultCode FeedAdjustments::WriteCutPosition(std::int8_t value)
{
    // Nothing goes to the EEPROM here; the value is sent only to the printer.
    return remote_.RemoteCutPosition(value);
}
