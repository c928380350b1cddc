/*
 * Names EEPROM address ranges and formats their bytes by shape, so a service record can say what a
 * write changed. The table is built once and sorted by first address; At finds the field holding
 * an address, and Value renders one field from a byte image. Describe turns the written addresses
 * into one line each, named fields with their old and new values and the other addresses byte by
 * byte. Counters lists the count fields of one image.
 */
#include "eepromfields.h"

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "records/headid.h"

namespace {

using Shape = EepromFields::Shape;

std::vector<EepromFields::Field> Build()
{
    // Each entry gives a name, first and last address (both inclusive) and a shape; several
    // entries share the Market shape and name.
    std::vector<EepromFields::Field> fields = {
        {"Waste ink pad counter", 0x20, 0x21, Shape::Count},
        {"CL1 count", 0x2E, 0x2F, Shape::Count},
        {"CL2 count", 0x30, 0x31, Shape::Count},
        {"CL3/CL4 count", 0x32, 0x33, Shape::Count},
        {"Timer CL count", 0x34, 0x35, Shape::Count},
        {"Exchange CL count", 0x36, 0x37, Shape::Count},
        {"Replace CL count", 0x38, 0x39, Shape::Count},
        {"Initial ink charge count", 0x3A, 0x3A, Shape::Count},
        {"Market setting", 0x49, 0x49, Shape::Market},
        {"PW sensor Right", 0x5C, 0x5C, Shape::Signed},
        {"PW sensor Top", 0x5D, 0x5D, Shape::Signed},
        {"PW sensor Left", 0x5E, 0x5E, Shape::Signed},
        {"PW sensor Bottom", 0x5F, 0x5F, Shape::Signed},
        {"Bi-D VSD1 Black", 0x60, 0x60, Shape::Signed},
        {"Bi-D VSD2 Black", 0x61, 0x61, Shape::Signed},
        {"Bi-D VSD2' Black", 0x62, 0x62, Shape::Signed},
        {"Bi-D VSD4 Black", 0x63, 0x63, Shape::Signed},
        {"Bi-D VSD1 Color", 0x64, 0x64, Shape::Signed},
        {"Bi-D VSD2 Color", 0x65, 0x65, Shape::Signed},
        {"Bi-D VSD2' Color", 0x66, 0x66, Shape::Signed},
        {"Bi-D VSD4 Color", 0x67, 0x67, Shape::Signed},
        {"First dot position", 0x68, 0x68, Shape::Signed},
        {"Market setting", 0x6A, 0x6B, Shape::Market},
        {"CR motor drive measurement", 0x6C, 0x6D, Shape::Count},
        {"Cut count", 0x6E, 0x6F, Shape::Count},
        {"PF", 0x77, 0x77, Shape::Signed},
        {"Total print page", 0x78, 0x7B, Shape::Count},
        {"Total print pass", 0x7C, 0x7F, Shape::Count},
        {"Head ID", 0x82, 0x96, Shape::HeadId},
        {"Market setting", 0xA7, 0xA7, Shape::Market},
        {"CR motor drive dispersion", 0xAC, 0xAC, Shape::Signed},
        {"USB ID", 0xC2, 0xD3, Shape::Text},
        {"IEEE1394 ID", 0xD4, 0xD8, Shape::Hex},
        {"Market setting", 0xE0, 0xE0, Shape::Market},
        {"Market setting", 0xE2, 0xF9, Shape::Market},
    };
    // The pixel shift fields A to F take one byte each at 0x97 to 0x9C; they are added after the
    // list, and the sort below puts them in place.
    const char* const lines = "ABCDEF";
    for (int i = 0; i < 6; ++i)
        fields.push_back(
            {QStringLiteral("Pixel shift %1 line").arg(QChar(lines[i])), 0x97 + i, 0x97 + i, Shape::Signed});
    // Sorted by first address, so At and Describe meet fields in address order; At returns the
    // first range that contains the address.
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return fields;
}

QString Market(const EepromFields::Image& image)
{
    // The market value comes from the same three single bytes, whichever market field asks; any
    // other combination reads "not set".
    if (image[0x49] == 1 && image[0xA7] == 0x98 && image[0xE0] == 0)
        return "Standard";
    if (image[0x49] == 1 && image[0xA7] == 0x98 && image[0xE0] == 2)
        return "ZAM/ZKR";
    return "not set";
}

} // namespace

const std::vector<EepromFields::Field>& EepromFields::All()
{
    // Built once on the first call and reused by every later call.
    static const std::vector<Field> fields = Build();
    return fields;
}

const EepromFields::Field* EepromFields::At(int address)
{
    for (const Field& field : All()) {
        if (address >= field.first && address <= field.last)
            return &field;
    }
    return nullptr;
}

QString EepromFields::Value(const Field& field, const Image& image)
{
    switch (field.shape) {
    case Shape::Signed:
        // A signed field reads only its first byte as two's complement, so 0xFE shows as -2.
        return QString::number(static_cast<std::int8_t>(image[static_cast<std::size_t>(field.first)]));
    case Shape::Count: {
        quint64 value = 0;
        // Count bytes are little-endian, so the loop starts at the last, highest byte: 0x34 at
        // 0x20 and 0x12 at 0x21 give 0x1234, shown as 4660.
        for (int address = field.last; address >= field.first; --address)
            value = value * 256 + image[static_cast<std::size_t>(address)];
        return QString::number(value);
    }
    case Shape::Text: {
        QString text;
        for (int address = field.first; address <= field.last; ++address) {
            const std::uint8_t byte = image[static_cast<std::size_t>(address)];
            // Text stops at the first zero byte, unprintable bytes show as '?', and no bytes
            // before the zero give "(empty)".
            if (byte == 0)
                break;
            text += byte >= 0x20 && byte < 0x7F ? QChar(byte) : QChar('?');
        }
        return text.isEmpty() ? QStringLiteral("(empty)") : text;
    }
    case Shape::Hex: {
        QString text;
        for (int address = field.first; address <= field.last; ++address)
            text += QStringLiteral("%1").arg(image[static_cast<std::size_t>(address)], 2, 16, QChar('0')).toUpper();
        return text;
    }
    case Shape::Market:
        return Market(image);
    case Shape::HeadId: {
        std::string text;
        // The head ID reads a fixed-size record at TPHeadID's own address, not at the field's
        // range.
        TPHeadID::RecordText(std::span<const std::uint8_t, TPHeadID::RECORD_SIZE>(
                                 image.data() + TPHeadID::RECORD_ADDRESS, TPHeadID::RECORD_SIZE),
                             text);
        return QString::fromStdString(text);
    }
    }
    return {};
}

QStringList EepromFields::Describe(const Image& before, const Image& after, const std::vector<int>& touched)
{
    QStringList lines;
    // The set drops repeated addresses of one field; it is ordered by pointer value, so address
    // order is restored by the sort below.
    std::set<const Field*> named;
    std::set<int> raw;
    for (const int address : touched) {
        if (const Field* field = At(address))
            named.insert(field);
        else
            raw.insert(address);
    }
    // The market setting is one set, however many of its bytes were written.
    bool marketDone = false;
    std::vector<std::pair<int, QString>> ordered;
    for (const Field* field : named) {
        // Only one market line is written, because every market field gets its value from the same
        // bytes.
        if (field->shape == Shape::Market) {
            if (marketDone)
                continue;
            marketDone = true;
        }
        const QString was = Value(*field, before);
        const QString now = Value(*field, after);
        QString line;
        // The waste ink pad counter going from nonzero to zero is called a reset; an unchanged
        // value is reported as written again.
        if (field->first == 0x20 && now == "0" && was != "0")
            line = "Waste ink pad counter reset";
        else if (was == now)
            line = QStringLiteral("%1: %2 (written again)").arg(field->name, now);
        else
            line = QStringLiteral("%1: %2 -> %3").arg(field->name, was, now);
        ordered.emplace_back(field->first, line);
    }
    // Addresses outside every field get a raw byte line, e.g. "Address 0x10: 0x00 -> 0xFF".
    for (const int address : raw) {
        const auto at = static_cast<std::size_t>(address);
        ordered.emplace_back(address,
                             QStringLiteral("Address %1: %2 -> %3")
                                 .arg(Hex(static_cast<std::uint8_t>(address)), Hex(before[at]), Hex(after[at])));
    }
    // The stable sort merges named and raw lines into address order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [address, line] : ordered)
        lines << line;
    return lines;
}

QString EepromFields::Hex(int value)
{
    // Pads to at least two digits, and wider values keep every digit: 5 gives "0x05", 300 gives
    // "0x12C".
    return QStringLiteral("0x%1").arg(QStringLiteral("%1").arg(value, 2, 16, QChar('0')).toUpper());
}

QStringList EepromFields::Counters(const Image& image)
{
    QStringList lines;
    for (const Field& field : All()) {
        // Lists every count field except the one starting at 0x6C.
        if (field.shape == Shape::Count && field.first != 0x6C)
            lines << QStringLiteral("%1: %2").arg(field.name, Value(field, image));
    }
    return lines;
}
