/*
 * Reads, writes and prints the eight Bi-D values, each a signed EEPROM byte found through the
 * Rows() table. A write goes out with the factory Bi-D command and counts only when reading the
 * same address returns the sent byte. The batch writer stops sending after the first failure and
 * records which rows were stored, which one failed and which were skipped. The check print reads
 * all eight stored bytes first and prints the chosen dot types in one raster job. It then hands
 * any trials left in force to TrialPutBack.
 */
#include "bid.h"

#include "printing/factory.h"
#include "printing/raster.h"
#include "printing/testpatterns.h"
#include "procedures/decimaltext.h"
#include "procedures/trialputback.h"
#include "records/eepromaccess.h"

const std::array<TPBid::Row, 8>& TPBid::Rows()
{
    // Rows come in pairs per dot type, Black then Color, in the order VSD1, VSD2, VSD2D, VSD4.
    // PrintBidCheckPattern relies on this: for type index t it takes stored[t*2] as Black and
    // stored[t*2+1] as Color.
    static constexpr std::array<Row, 8> rows = {{
        {DOT_VSD1, true, 0x60, 1, 1},
        {DOT_VSD1, false, 0x64, 1, 5},
        {DOT_VSD2, true, 0x61, 2, 2},
        {DOT_VSD2, false, 0x65, 2, 6},
        {DOT_VSD2D, true, 0x62, 4, 4},
        {DOT_VSD2D, false, 0x66, 4, 8},
        {DOT_VSD4, true, 0x63, 3, 3},
        {DOT_VSD4, false, 0x67, 3, 7},
    }};
    return rows;
}

const TPBid::Row& TPBid::RowOf(bool isBlack, BidDotType dotType)
{
    for (const Row& row : Rows()) {
        if (row.dotType == dotType && row.black == isBlack)
            return row;
    }
    // A pair that is not in the table falls back to the first row, VSD1 Black at 0x60, so such a
    // call reads or writes that address.
    return Rows().front();
}

TPBid::TPBid(EepromAccess& eeprom, TPFactory& factory, TPRaster& raster, TrialPutBack& trials)
    : eeprom_(eeprom)
    , factory_(factory)
    , raster_(raster)
    , trials_(trials)
{
}

ResultCode TPBid::ReadBidValue(bool isBlack, BidDotType dotType, std::string& text)
{
    std::uint8_t value = 0;
    const ResultCode rc = eeprom_.EepromByteRead(RowOf(isBlack, dotType).address, value);
    if (rc != RC_OK)
        return rc;
    // The cast to int8_t makes bytes above 127 negative: 0xF8 gives "-8".
    text = std::to_string(static_cast<std::int8_t>(value));
    return RC_OK;
}

ResultCode TPBid::WriteBidValue(bool isBlack, BidDotType dotType, std::string_view text)
{
    const Row& row = RowOf(isBlack, dotType);
    // A text that is no number becomes 100 and fails the range check. For example, "abc" for VSD2
    // Color sets detail 6.
    const int value = DecimalOr(text, NOT_A_NUMBER);
    if (value < MIN_VALUE || value > MAX_VALUE) {
        BidValueDetail = row.detail;
        return RC_BID_VALUE_ERROR;
    }
    bool stored = false;
    if (const ResultCode rc = StoreValue(factory_, eeprom_, row, value, stored); rc != RC_OK)
        return rc;
    if (!stored) {
        // With VSD2 Color's detail of 6 this gives 14, which keeps a value that did not stick
        // apart from a range rejection.
        BidValueDetail = static_cast<std::int16_t>(row.detail + NOT_STORED_DETAIL);
        return RC_BID_VALUE_ERROR;
    }
    return RC_OK;
}

ResultCode TPBid::StoreValue(TPFactory& factory, EepromAccess& eeprom, const Row& row, int value, bool& stored)
{
    const std::uint8_t head = row.black ? Protocol::BID_HEAD_BLACK : Protocol::BID_HEAD_COLOR;
    if (const ResultCode rc = factory.FactoryBidValue(head, row.dotType, value); rc != RC_OK)
        return rc;
    std::uint8_t byte = 0;
    if (const ResultCode rc = eeprom.EepromByteRead(row.address, byte); rc != RC_OK)
        return rc;
    // A negative value is compared by its byte: a write of -8 must read back as 0xF8.
    stored = byte == static_cast<std::uint8_t>(value);
    return RC_OK;
}

ResultCode TPBid::WriteBidValues(std::span<const CheckedValue, 8> values, RowWriteProgress* progress)
{
    RowWriteProgress unused;
    RowWriteProgress& done = progress != nullptr ? *progress : unused;
    // The record is cleared on every call, so indices left over from an earlier write never carry
    // into this one.
    done = {};
    ResultCode rc = RC_OK;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i].checked)
            continue;
        // After a failure, ticked rows are only listed as skipped and unticked rows stay unlisted.
        // No further write runs, so rc keeps the first failure's code.
        if (rc != RC_OK) {
            done.skipped.push_back(i);
            continue;
        }
        const Row& row = Rows()[i];
        rc = WriteBidValue(row.black, row.dotType, values[i].text);
        if (rc == RC_OK)
            done.stored.push_back(i);
        else
            done.failed = i;
    }
    return rc;
}

ResultCode TPBid::ReadBidValues(std::array<std::string, 8>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Row& row = Rows()[i];
        if (const ResultCode rc = ReadBidValue(row.black, row.dotType, texts[i]); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TPBid::PrintBidCheckPattern(bool vsd1, bool vsd2, bool vsd2d, bool vsd4)
{
    if (!vsd1 && !vsd2 && !vsd2d && !vsd4)
        return RC_OK;
    // All eight stored values, whatever is chosen: 0x60, 0x64, 0x61, ...
    TrialPutBack::BidValues stored{};
    for (std::size_t i = 0; i < Rows().size(); ++i) {
        std::uint8_t value = 0;
        if (const ResultCode rc = eeprom_.EepromByteRead(Rows()[i].address, value); rc != RC_OK)
            return rc;
        stored[i] = static_cast<std::int8_t>(value);
    }
    TrialsLeft left;
    ResultCode rc = RC_OK;
    {
        TPRaster::Job job(raster_);
        raster_.AddCaption("Bi-D Check pattern");
        raster_.NewLines(2);
        const std::pair<bool, BidDotType> chosen[] = {
            {vsd1, DOT_VSD1}, {vsd2, DOT_VSD2}, {vsd2d, DOT_VSD2D}, {vsd4, DOT_VSD4}};
        TestPatterns patterns(raster_);
        // The loop stops once the job has failed, but the form feed and Result() below still run.
        for (std::size_t type = 0; type < 4 && !job.Failed(); ++type) {
            if (chosen[type].first)
                patterns.PrintBidAdjustPattern(factory_, chosen[type].second, stored[type * 2], stored[type * 2 + 1],
                                               &left);
        }
        raster_.FormFeed();
        // The job object goes out of scope at the end of this block, before any put-back below.
        rc = job.Result();
    }
    // Only a print that failed between a trial and its pattern's end leaves one.
    if (left.Any())
        trials_.PutBack(left, stored, rc != RC_OK);
    // The value returned is the print's result; the put-back's own result is not passed on.
    return rc;
}
