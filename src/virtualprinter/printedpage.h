#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the virtual printer put on one sheet, kept compact so a renderer can
// draw it later: raster bands as runs of decoded bytes, and text lines.
// Positions are from the top-left corner of the sheet in 1/14400 inch, a
// unit both the 1/3600 and the 1/2880 inch command units divide. They are
// where the ink landed, which is where the commands put it unless the
// printer's mechanism is out of adjustment.
inline constexpr std::int64_t POSITION_UNITS_PER_INCH = 14400;

// The units the movement commands were using: vertical / base and
// horizontal / base inch (ESC "(U" n gives base 3600 and n for both).
struct PrintUnits {
    std::uint16_t base = 3600;
    std::uint16_t vertical = 10;
    std::uint16_t horizontal = 10;

    // A position in 1/14400 inch expressed in these units.
    std::int64_t ToVertical(std::int64_t position) const;
    std::int64_t ToHorizontal(std::int64_t position) const;
    bool operator==(const PrintUnits&) const = default;
};

// Dot spacing of raster data: vertical / base and horizontal / base inch.
struct RasterResolution {
    std::uint16_t base = 360;
    std::uint8_t vertical = 1;
    std::uint8_t horizontal = 1;
    bool operator==(const RasterResolution&) const = default;
};

struct PagePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const PagePoint&) const = default;
};

// A run of one byte value inside decoded raster data.
struct RasterRun {
    std::uint32_t length = 0;
    std::uint8_t value = 0;
    bool operator==(const RasterRun&) const = default;
};

// The runs of one band. Copies share one list until one of them changes,
// so content printed again and again (the nozzle check) is kept once.
class RunList {
public:
    using const_iterator = std::vector<RasterRun>::const_iterator;

    RunList() = default;
    RunList(std::initializer_list<RasterRun> runs);

    const_iterator begin() const { return List().begin(); }
    const_iterator end() const { return List().end(); }
    std::size_t size() const { return List().size(); }
    bool empty() const { return List().empty(); }
    const RasterRun& operator[](std::size_t i) const { return List()[i]; }
    const RasterRun& back() const { return List().back(); }

    void push_back(RasterRun run) { Own().push_back(run); }
    void insert(const_iterator at, std::initializer_list<RasterRun> runs);
    void clear() { runs_.reset(); }
    // Length bytes of value, joined to the last run when it holds the same value.
    void Append(std::uint32_t length, std::uint8_t value);

    // Heap bytes held by this list alone; a list shared with others counts nothing.
    std::size_t OwnBytes() const;
    bool operator==(const RunList& other) const;
    bool operator==(const std::vector<RasterRun>& other) const { return List() == other; }

private:
    const std::vector<RasterRun>& List() const;
    // The list to change, copied first when it is shared.
    std::vector<RasterRun>& Own();

    std::shared_ptr<std::vector<RasterRun>> runs_;
};

struct PrintedBand {
    enum class Source {
        RasterBlock,
        NozzleCheck
    };

    Source source = Source::RasterBlock;
    std::uint8_t color = 0; // colour byte as the block header gave it
    std::uint8_t bits = 2; // bits per pixel
    std::uint16_t bytesPerLine = 0;
    std::uint16_t lines = 0;
    PagePoint at; // top-left corner where the ink landed, 1/14400 inch
    PagePoint commanded; // where the commands put it
    std::int64_t x = 0; // the commanded corner in the units in force
    std::int64_t y = 0;
    PrintUnits units;
    std::uint8_t direction = 0;
    std::uint8_t dotSize = 0;
    std::uint8_t colorMode = 0;
    RasterResolution resolution;
    // How far each line stands right of where it was sent, per the same
    // distance below the band's middle line: a head turned on the paper
    // slants its nozzle rows, so a stroke down the band leans.
    double lean = 0.0;
    RunList runs; // bytesPerLine x lines bytes in all

    std::size_t DataSize() const;
    std::vector<std::uint8_t> Data() const;
    std::uint8_t ByteAt(std::size_t line, std::size_t column) const;
    // Printed size in 1/14400 inch.
    std::int64_t Width() const;
    std::int64_t Height() const;
    // Memory the band takes, its runs included.
    std::size_t KeptBytes() const { return sizeof(PrintedBand) + runs.OwnBytes(); }
};

struct PrintedText {
    PagePoint at; // where the first character landed, 1/14400 inch
    std::int64_t x = 0; // where the commands put it, in the units in force
    std::int64_t y = 0;
    PrintUnits units;
    std::string text;

    std::size_t KeptBytes() const { return sizeof(PrintedText) + text.capacity(); }
};

class PrintedPage {
public:
    void AddBand(PrintedBand band)
    {
        keptBytes_ += band.KeptBytes();
        bands_.push_back(std::move(band));
    }
    void AddText(PrintedText text)
    {
        keptBytes_ += text.KeptBytes();
        texts_.push_back(std::move(text));
    }

    const std::vector<PrintedBand>& Bands() const { return bands_; }
    const std::vector<PrintedText>& Texts() const { return texts_; }
    std::vector<const PrintedBand*> BandsOfColor(std::uint8_t color) const;
    // Every text line in the order printed, one per line.
    std::string AllText() const;
    bool Blank() const { return bands_.empty() && texts_.empty(); }
    // Where the cutter cut roll paper across the sheet, from its top.
    std::optional<std::int64_t> Cut() const { return cut_; }
    void SetCut(std::int64_t y) { cut_ = y; }
    // The paper the sheet was printed on, when the printer knows it (the
    // PW sensor pattern is printed on the cut sheet it asks for): ink
    // beyond its edges is not on the sheet.
    std::optional<PagePoint> Paper() const { return paper_; }
    void SetPaper(PagePoint size) { paper_ = size; }
    // Memory the sheet's bands and text take, as they were added.
    std::size_t KeptBytes() const { return keptBytes_; }

private:
    std::vector<PrintedBand> bands_;
    std::vector<PrintedText> texts_;
    std::size_t keptBytes_ = 0;
    std::optional<std::int64_t> cut_;
    std::optional<PagePoint> paper_;
};
