#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/protocol.h"
#include "link/resultcode.h"
#include "procedures/checkedvalue.h"

class EepromAccess;
class TPFactory;
class TPRaster;
class TrialPutBack;

// The Bi-D adjustment values: one signed byte for Black and one for Color
// of each dot type. The printer stores a value itself when it receives the
// factory Bi-D command; the program reads the byte back to know it did.
class TPBid {
public:
    static constexpr int MIN_VALUE = -72;
    static constexpr int MAX_VALUE = 72;
    // What a text that is no integer counts as: out of range.
    static constexpr int NOT_A_NUMBER = 100;
    // A row's detail plus this: the printer did not store the value sent.
    static constexpr std::int16_t NOT_STORED_DETAIL = 8;

    // One of the eight values, in the order the input page writes and reads them.
    struct Row {
        BidDotType dotType;
        bool black;
        std::uint8_t address;
        std::uint8_t commandDotType; // VSD2' is 4 and VSD4 is 3 in the command
        std::int16_t detail;
    };
    static const std::array<Row, 8>& Rows();
    static const Row& RowOf(bool isBlack, BidDotType dotType);

    TPBid(EepromAccess& eeprom, TPFactory& factory, TPRaster& raster, TrialPutBack& trials);

    // Sends one value with the factory Bi-D command, which makes the printer
    // store it, and reads the byte back: the printer answers the command
    // before it stores anything, so only the byte says the value is there.
    static ResultCode StoreValue(TPFactory& factory, EepromAccess& eeprom, const Row& row, int value, bool& stored);

    // The stored byte as a signed decimal text; the text is left as it was on a failure.
    ResultCode ReadBidValue(bool isBlack, BidDotType dotType, std::string& text);
    // Checks the range (setting BidValueDetail on a rejection), sends the
    // value with the factory Bi-D command and reads the byte back: a value
    // the printer did not store fails with the row's detail plus
    // NOT_STORED_DETAIL.
    ResultCode WriteBidValue(bool isBlack, BidDotType dotType, std::string_view text);
    // The input page's "Input": the ticked values, one per row of Rows(),
    // written in that order; the first failure ends the writes. Progress,
    // when given, tells which rows were stored and which one failed.
    ResultCode WriteBidValues(std::span<const CheckedValue, 8> values, RowWriteProgress* progress = nullptr);
    // The input page's "Read": all eight stored values in the order of
    // Rows(), stopping at the first failure.
    ResultCode ReadBidValues(std::array<std::string, 8>& texts);
    // The Bi-D pattern of each chosen dot type on one page, each printed
    // around that type's stored values. A print that fails after a trial
    // went out sends the stored values back (trialputback.h).
    ResultCode PrintBidCheckPattern(bool vsd1, bool vsd2, bool vsd2d, bool vsd4);

    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t BidValueDetail = 0;

private:
    EepromAccess& eeprom_;
    TPFactory& factory_;
    TPRaster& raster_;
    TrialPutBack& trials_;
};
