/*
 * Puts the stored Bi-D and PF values back in force after a trial print. PutBack merges what a
 * print left into the outstanding set, renews the channel after a failure, then runs
 * PutBackOutstanding, which a later Get Status also calls. A Bi-D dot type is cleared only once
 * both its values were kept, and PF only once its command succeeded.
 */
#include "trialputback.h"

#include "printing/factory.h"
#include "printing/printerconnection.h"
#include "procedures/bid.h"
#include "procedures/feedadjustments.h"
#include "records/eepromaccess.h"

TrialPutBack::TrialPutBack(PrinterConnection& connection, EepromAccess& eeprom, TPFactory& factory)
    : connection_(connection)
    , eeprom_(eeprom)
    , factory_(factory)
{
}

ResultCode TrialPutBack::PutBack(const TrialsLeft& left, const BidValues& storedBid, bool afterFailure)
{
    // A newer print's stored values stand for the Bi-D rows it names; the
    // older ones stay for the rest.
    for (std::size_t type = 0; type < left.bid.size(); ++type) {
        // Types this print does not name keep the flag and values of an earlier print.
        if (left.bid[type]) {
            outstanding_.bid[type] = true;
            storedBid_[type * 2] = storedBid[type * 2];
            storedBid_[type * 2 + 1] = storedBid[type * 2 + 1];
        }
    }
    outstanding_.pf = outstanding_.pf || left.pf;
    if (afterFailure) {
        // A failed renewal returns after the merge, so all of it stays outstanding for the next
        // Get Status.
        if (const ResultCode rc = connection_.RenewChannel(); rc != RC_OK)
            return rc;
    }
    return PutBackOutstanding();
}

ResultCode TrialPutBack::PutBackOutstanding()
{
    for (std::size_t type = 0; type < outstanding_.bid.size(); ++type) {
        if (!outstanding_.bid[type])
            continue;
        bool stored = false;
        if (const ResultCode rc = PutBackBid(type, stored); rc != RC_OK)
            return rc;
        // A type sent but not kept stays outstanding. A link failure returns before this line,
        // leaving this type and the later ones as they were.
        outstanding_.bid[type] = !stored;
    }
    if (outstanding_.pf) {
        if (const ResultCode rc = PutStoredPFInForce(); rc != RC_OK)
            return rc;
        outstanding_.pf = false;
    }
    return RC_OK;
}

ResultCode TrialPutBack::PutBackBid(std::size_t type, bool& stored)
{
    const auto dotType = static_cast<BidDotType>(DOT_VSD1 + type);
    stored = true;
    for (const bool black : {true, false}) {
        bool kept = false;
        // Black takes the even slot and colour the odd one: type 1 uses storedBid_[2] and
        // storedBid_[3].
        if (const ResultCode rc = TPBid::StoreValue(factory_, eeprom_, TPBid::RowOf(black, dotType),
                                                    storedBid_[type * 2 + (black ? 0 : 1)], kept);
            rc != RC_OK)
            return rc;
        stored = stored && kept;
    }
    return RC_OK;
}

ResultCode TrialPutBack::PutStoredPFInForce()
{
    std::uint8_t byte = 0;
    if (const ResultCode rc = eeprom_.EepromByteRead(FeedAdjustments::PF_ADDRESS, byte); rc != RC_OK)
        return rc;
    // The stored byte is signed, so 0xFE goes in force as -2.
    return factory_.PFValueInForce(static_cast<std::int8_t>(byte));
}
