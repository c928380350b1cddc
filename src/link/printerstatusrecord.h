#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 52-byte status record that InquireStatus fills. Kept as bytes so the
// layout is exact whatever the host: words are little-endian.
class PrinterStatusRecord {
public:
    static constexpr std::size_t SIZE = 52;
    static constexpr std::size_t STATE_OFFSET = 0;
    static constexpr std::size_t ERROR_CODE_OFFSET = 1;
    static constexpr std::size_t INK_TEXT_OFFSET = 14;
    static constexpr std::size_t INK_VALID_OFFSET = 36;
    static constexpr std::size_t INK_LEVEL_OFFSET = 38;
    static constexpr std::size_t INK_COUNT = 7;

    // Ink order of the record: Black, Cyan, Magenta, Yellow, Light Cyan,
    // Light Magenta, Gray.
    enum Ink : std::size_t {
        Black,
        Cyan,
        Magenta,
        Yellow,
        LightCyan,
        LightMagenta,
        Gray
    };

    std::uint8_t PrinterState() const { return bytes[STATE_OFFSET]; }
    std::uint8_t PrinterErrorCode() const { return bytes[ERROR_CODE_OFFSET]; }
    void SetPrinterState(std::uint8_t state) { bytes[STATE_OFFSET] = state; }
    void SetPrinterErrorCode(std::uint8_t code) { bytes[ERROR_CODE_OFFSET] = code; }

    // The ink's two text bytes as one little-endian word: high digit in the
    // high byte (at the higher offset).
    std::uint16_t InkTextWord(std::size_t ink) const { return Word(INK_TEXT_OFFSET + 2 * ink); }
    void SetInkTextWord(std::size_t ink, std::uint16_t word) { SetWord(INK_TEXT_OFFSET + 2 * ink, word); }

    std::uint8_t InkValidFlag() const { return bytes[INK_VALID_OFFSET]; }
    void SetInkValidFlag(std::uint8_t flag) { bytes[INK_VALID_OFFSET] = flag; }

    std::int16_t InkLevel(std::size_t ink) const { return static_cast<std::int16_t>(Word(INK_LEVEL_OFFSET + 2 * ink)); }
    void SetInkLevel(std::size_t ink, std::int16_t level)
    {
        SetWord(INK_LEVEL_OFFSET + 2 * ink, static_cast<std::uint16_t>(level));
    }

    std::array<std::uint8_t, SIZE> bytes{};

private:
    std::uint16_t Word(std::size_t offset) const
    {
        return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    void SetWord(std::size_t offset, std::uint16_t word)
    {
        bytes[offset] = static_cast<std::uint8_t>(word & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t>(word >> 8);
    }
};

// Printer states the record reports.
inline constexpr std::uint8_t PRINTER_STATE_ERROR = 0;
inline constexpr std::uint8_t PRINTER_STATE_BUSY = 2;
inline constexpr std::uint8_t PRINTER_STATE_PRINTING = 3;
inline constexpr std::uint8_t PRINTER_STATE_READY = 4;
inline constexpr std::uint8_t PRINTER_STATE_CLEANING = 7;
inline constexpr std::uint8_t PRINTER_STATE_BEFORE_INK_CHARGE = 8;

// Printer error code for paper not loaded.
inline constexpr std::uint8_t PRINTER_ERROR_PAPER_OUT = 6;
// What a printer reports as its error number while it has no error: a value
// that names no error, so reading it in another state shows no error text.
inline constexpr std::uint8_t PRINTER_ERROR_NONE = 0xFF;
