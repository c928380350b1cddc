/*
 * Implements the copy-on-write run list that printed bands keep their raster bytes in, converts
 * sheet positions to command units, expands and indexes band data, and answers page queries.
 * Readers go through List(), which never fails even with no storage. Every change goes through
 * Own(), which gives this list its own vector before touching it.
 */
#include "printedpage.h"

#include <algorithm>
#include <limits>

RunList::RunList(std::initializer_list<RasterRun> runs)
{
    if (runs.size() > 0)
        runs_ = std::make_shared<std::vector<RasterRun>>(runs);
}

const std::vector<RasterRun>& RunList::List() const
{
    static const std::vector<RasterRun> none;
    // A static empty vector lets an empty list still hand back a reference that stays valid.
    return runs_ ? *runs_ : none;
}

std::vector<RasterRun>& RunList::Own()
{
    if (!runs_)
        runs_ = std::make_shared<std::vector<RasterRun>>();
    else if (runs_.use_count() > 1)
        runs_ = std::make_shared<std::vector<RasterRun>>(*runs_);
    return *runs_;
}

void RunList::insert(const_iterator at, std::initializer_list<RasterRun> runs)
{
    // The index is taken before Own(), because Own() may swap in a copied vector and leave the
    // iterator pointing into the old one.
    const auto index = at - begin();
    std::vector<RasterRun>& list = Own();
    list.insert(list.begin() + index, runs);
}

void RunList::Append(std::uint32_t length, std::uint8_t value)
{
    std::vector<RasterRun>& list = Own();
    // Runs are joined only while the sum fits in 32 bits: a run of 4294967290 followed by 10 more
    // starts a new run.
    if (!list.empty() && list.back().value == value
        && list.back().length <= std::numeric_limits<std::uint32_t>::max() - length)
        list.back().length += length;
    else
        list.push_back({length, value});
}

std::size_t RunList::OwnBytes() const
{
    // A shared list counts as zero here, so no band that shares it counts its bytes.
    return runs_ && runs_.use_count() == 1 ? runs_->capacity() * sizeof(RasterRun) : 0;
}

bool RunList::operator==(const RunList& other) const
{
    return List() == other.List();
}

std::int64_t PrintUnits::ToVertical(std::int64_t position) const
{
    // With base 3600 and step 10, one inch (14400) gives 14400*3600/(14400*10) = 360; a zero step
    // gives 0 rather than dividing by zero.
    return vertical == 0 ? 0 : position * base / (POSITION_UNITS_PER_INCH * vertical);
}

std::int64_t PrintUnits::ToHorizontal(std::int64_t position) const
{
    return horizontal == 0 ? 0 : position * base / (POSITION_UNITS_PER_INCH * horizontal);
}

std::size_t PrintedBand::DataSize() const
{
    std::size_t size = 0;
    for (const RasterRun& run : runs)
        size += run.length;
    return size;
}

std::vector<std::uint8_t> PrintedBand::Data() const
{
    std::vector<std::uint8_t> data;
    data.reserve(DataSize());
    for (const RasterRun& run : runs)
        data.insert(data.end(), run.length, run.value);
    return data;
}

std::uint8_t PrintedBand::ByteAt(std::size_t line, std::size_t column) const
{
    // The runs are walked from the start each call; an index past the data reads as 0.
    std::size_t index = line * bytesPerLine + column;
    for (const RasterRun& run : runs) {
        if (index < run.length)
            return run.value;
        index -= run.length;
    }
    return 0;
}

std::int64_t PrintedBand::Width() const
{
    if (bits == 0 || resolution.base == 0)
        return 0;
    // With 90 bytes a line at 2 bits, a line has 360 pixels; at 1/360 inch these span
    // 360*1*14400/360 = 14400, one inch.
    const std::int64_t pixels = std::int64_t{bytesPerLine} * 8 / bits;
    return pixels * resolution.horizontal * POSITION_UNITS_PER_INCH / resolution.base;
}

std::int64_t PrintedBand::Height() const
{
    if (resolution.base == 0)
        return 0;
    return std::int64_t{lines} * resolution.vertical * POSITION_UNITS_PER_INCH / resolution.base;
}

std::vector<const PrintedBand*> PrintedPage::BandsOfColor(std::uint8_t color) const
{
    std::vector<const PrintedBand*> found;
    for (const PrintedBand& band : bands_) {
        if (band.color == color)
            found.push_back(&band);
    }
    return found;
}

std::string PrintedPage::AllText() const
{
    std::string all;
    for (const PrintedText& line : texts_) {
        all += line.text;
        all += '\n';
    }
    return all;
}
