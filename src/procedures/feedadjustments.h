#pragma once

#include <cstdint>
#include <string_view>

#include "link/resultcode.h"

class SeededRandom;
class EepromAccess;
class TPFactory;
class TPRaster;
class TPRemoteComm;
class TrialPutBack;

// The feed and margin adjustments: the first dot position and the PF value,
// each one signed EEPROM byte, and the cut position, which the printer
// keeps itself after a remote command and the program never reads back.
class FeedAdjustments {
public:
    static constexpr std::uint8_t FIRST_DOT_ADDRESS = 0x68;
    static constexpr std::uint8_t PF_ADDRESS = 0x77;
    static constexpr int FIRST_DOT_LIMIT = 72;
    // What a text that is no integer counts as: outside each range.
    static constexpr int FIRST_DOT_NOT_A_NUMBER = 80;
    static constexpr int PF_NOT_A_NUMBER = 10;
    static constexpr int PF_LIMIT = 4;
    static constexpr int CUT_ENTRIES = 17;

    FeedAdjustments(EepromAccess& eeprom, TPFactory& factory, TPRaster& raster, TPRemoteComm& remote,
                    SeededRandom& random, TrialPutBack& trials);

    static int FirstDotValue(std::string_view text);
    // The typed PF value as its byte: -4 to 4 give 0-4 and 252-255, which are
    // valid; any other text gives an invalid byte.
    static std::uint8_t PFByte(std::string_view text);
    static bool PFByteValid(std::uint8_t byte);
    // List entry index 0 ("1") gives 64, each later entry 8 less.
    static std::int8_t CutPositionValue(int index);

    // The value's low byte, then the factory command that follows every
    // first dot write.
    ResultCode WriteFirstDot(int value);
    // 0x80 reads as 128 and only bytes above it as negative values.
    ResultCode ReadFirstDot(int& value);
    ResultCode PrintFirstDotPattern();

    // Stores the value, then puts it in force as the A4 check page puts the
    // stored one (PF value command, command 0x50), so the next print feeds
    // with what was written and not with a trial left in force.
    ResultCode WritePF(std::uint8_t byte);
    ResultCode ReadPF(int& value);
    // Sends the stored PF value as the PF pattern sends its trial values.
    // The pattern leaves its last trial value in force, so a PF check
    // printed after it would show that trial and not the stored value.
    ResultCode PutStoredPFInForce();
    // The nine trial steps and a form feed; then the stored value goes back
    // in force, whether the page was whole or not (trialputback.h).
    ResultCode PrintPFPage();

    ResultCode WriteCutPosition(std::int8_t value);

private:
    EepromAccess& eeprom_;
    TPFactory& factory_;
    TPRaster& raster_;
    TPRemoteComm& remote_;
    SeededRandom& random_;
    TrialPutBack& trials_;
};
