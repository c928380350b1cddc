#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The EEPROM's bytes by what the program calls them, so the history reads
// "Bi-D VSD1 Black: -3 -> 2" instead of a list of addresses.
class EepromFields {
public:
    using Image = std::array<std::uint8_t, 256>;

    enum class Shape {
        Signed, // one signed byte
        Count, // an unsigned little-endian number
        Text, // ASCII characters
        Hex, // bytes shown as hex digits
        Market, // the market setting's bytes, one set
        HeadId, // the head ID record
    };
    struct Field {
        QString name;
        int first;
        int last;
        Shape shape;
    };

    static const std::vector<Field>& All();
    // The field holding the address; null for a byte the map does not name.
    static const Field* At(int address);
    // The field's value as the technician reads it.
    static QString Value(const Field& field, const Image& image);
    // What happened to the touched bytes between two images, by name where
    // the map names them, by address elsewhere, in address order.
    static QStringList Describe(const Image& before, const Image& after, const std::vector<int>& touched);
    // The counters worth a line in a report, as "name: value".
    static QStringList Counters(const Image& image);
    // "0x6A"
    static QString Hex(int value);
};
