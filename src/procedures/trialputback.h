#pragma once

#include <array>
#include <cstdint>

#include "link/resultcode.h"
#include "printing/testpatterns.h"

// What the technician is told while stored values wait to go back, and
// once they have.
inline constexpr char TRIAL_OUTSTANDING_TEXT[] =
    "The printer may still hold a trial value; it is put back at the next Get Status.";
inline constexpr char TRIAL_PUT_BACK_TEXT[] = "The stored adjustment values are in force again.";

class PrinterConnection;
class EepromAccess;
class TPFactory;

// Puts the stored adjustment values back in force after a pattern that
// sent trials: the Bi-D values stored before the print (the printer stored
// each trial over them) and the PF value (the printer feeds with the last
// trial until told otherwise). What it cannot put back now, because the
// link is down, it keeps until Get Status reaches the printer again.
//
// After a failed print the printer may be in the middle of a raster block
// and would read the commands as its data, so the put-back starts a new
// channel first; and each Bi-D value is read back, since only the stored
// byte shows it arrived.
class TrialPutBack {
public:
    // Bi-D values in the order of TPBid::Rows(): VSD1 Black, VSD1 Color, ...
    using BidValues = std::array<std::int8_t, 8>;

    TrialPutBack(PrinterConnection& connection, EepromAccess& eeprom, TPFactory& factory);

    // Puts back what `left` names, once, on a new channel when `afterFailure`;
    // keeps what did not go. Returns the first link failure; a value sent
    // but not stored stays outstanding without one.
    ResultCode PutBack(const TrialsLeft& left, const BidValues& storedBid, bool afterFailure);
    // Something could not be put back yet.
    bool Outstanding() const { return outstanding_.Any(); }
    // Puts back what is still outstanding (Get Status has just opened a new
    // channel) and forgets what went.
    ResultCode PutBackOutstanding();
    // Reads the stored PF value and puts it in force: the PF value command,
    // then command 0x50, as the A4 check page does.
    ResultCode PutStoredPFInForce();

private:
    // One dot type's two values, each read back; `stored` says whether both arrived.
    ResultCode PutBackBid(std::size_t type, bool& stored);

    PrinterConnection& connection_;
    EepromAccess& eeprom_;
    TPFactory& factory_;
    TrialsLeft outstanding_;
    BidValues storedBid_{};
};
