#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The hidden truth of one virtual printer: for each thing an adjustment
// corrects, the value that adjustment must hold for the printer to print
// straight, in the units of the value the program enters. What the
// printer puts on paper carries the residual, this value minus the value
// in force (inklanding.h); the head angle is the lever's position, which
// nothing corrects but the lever, and the CR motor drive dispersion is
// what the measurement drive reports.
//
// A printer is drawn from a seed when it is first made and kept in a small
// text file beside its EEPROM (mechanismfile.h).
class PrinterMechanism {
public:
    using Eeprom = std::array<std::uint8_t, 256>;

    enum Value : std::size_t {
        BID_VSD1_BLACK,
        BID_VSD1_COLOR,
        BID_VSD2_BLACK,
        BID_VSD2_COLOR,
        BID_VSD2D_BLACK,
        BID_VSD2D_COLOR,
        BID_VSD4_BLACK,
        BID_VSD4_COLOR,
        PAPER_FEED,
        FIRST_DOT,
        PW_TOP,
        PW_BOTTOM,
        PW_LEFT,
        PW_RIGHT,
        PIXEL_SHIFT_A,
        PIXEL_SHIFT_B,
        PIXEL_SHIFT_C,
        PIXEL_SHIFT_D,
        PIXEL_SHIFT_E,
        PIXEL_SHIFT_F,
        HEAD_ANGLE,
        CR_DRIVE_DISPERSION,
        CUT_OFFSET,
        COUNT
    };
    using Values = std::array<int, COUNT>;

    // No EEPROM byte holds the value in force.
    static constexpr int NO_ADDRESS = -1;

    struct Field {
        std::string_view key; // as the file names it
        std::string_view caption; // as the trainer's controls name it
        int minimum; // the range a value may take
        int maximum;
        int drawn; // the spread of a fresh printer around the value in force (Drawn)
        int address; // EEPROM byte of the value in force (a signed byte), or NO_ADDRESS
    };
    static const std::array<Field, COUNT>& Fields();
    static const Field& FieldOf(Value value) { return Fields()[value]; }

    // All zero: a printer whose adjustments should all read 0.
    PrinterMechanism() = default;
    static PrinterMechanism Perfect() { return {}; }
    // A fresh printer, as after a head replacement: every value drawn from
    // the seed, the same on every machine, off the value in force by the
    // difference of two even draws from 0 to its spread (off by s in
    // (spread + 1 - |s|) of (spread + 1)^2 printers), within its range. The
    // carriage drive, which nothing corrects, is drawn evenly within its
    // spread of 0.
    static PrinterMechanism Drawn(std::uint32_t seed, const Values& inForce = {});
    // A printer the values in this EEPROM adjust perfectly, its carriage
    // drive told by the serial number in it: how a printer leaves the
    // factory line.
    static PrinterMechanism Matching(const Eeprom& eeprom);

    int Get(Value value) const { return values_[value]; }
    // Held to the value's range.
    void Set(Value value, int to);
    const Values& All() const { return values_; }
    bool operator==(const PrinterMechanism&) const = default;

    // The file's text: a heading of comment lines, then one "key = value"
    // line per value.
    std::string Text(std::string_view heading) const;
    struct Parsed {
        Values values{}; // what the text gave; 0 where it gave nothing usable
        std::vector<std::string> problems; // "line 4: ...", one per line not taken, then values missing
        PrinterMechanism Mechanism() const;
    };
    // Blank lines and text from "#" on are ignored. Unknown keys, lines
    // without "=", values that are no whole number or out of range and keys
    // given twice are reported and left out; a value not given stays 0.
    static Parsed Parse(std::string_view text);

private:
    Values values_{};
};
