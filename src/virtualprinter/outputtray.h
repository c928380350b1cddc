#pragma once

#include <cstddef>
#include <vector>

#include "virtualprinter/printedpage.h"

// The sheets the virtual printer has ejected, oldest first. It keeps the
// newest only: beyond a number of sheets, or of bytes kept for them, the
// oldest leave (their pictures went to the page observers as they came).
// The newest sheet always stays.
class OutputTray {
public:
    static constexpr std::size_t MAX_SHEETS = 100;
    static constexpr std::size_t MAX_BYTES = std::size_t{64} << 20;

    void Add(PrintedPage page)
    {
        keptBytes_ += page.KeptBytes();
        pages_.push_back(std::move(page));
        ++added_;
        MakeRoom();
    }
    const std::vector<PrintedPage>& Pages() const { return pages_; }
    std::size_t Count() const { return pages_.size(); }
    bool Empty() const { return pages_.empty(); }
    // The newest sheet; only when the tray is not empty.
    const PrintedPage& Last() const { return pages_.back(); }
    void Clear()
    {
        pages_.clear();
        keptBytes_ = 0;
        added_ = 0;
    }

    // Sheets added since the start or the last Clear, those that left included.
    std::size_t Added() const { return added_; }
    // Sheets that left to make room: the first sheet in the tray is number Left() + 1.
    std::size_t Left() const { return added_ - pages_.size(); }
    std::size_t KeptBytes() const { return keptBytes_; }
    void SetLimits(std::size_t sheets, std::size_t bytes)
    {
        maxSheets_ = sheets;
        maxBytes_ = bytes;
        MakeRoom();
    }

private:
    void MakeRoom()
    {
        std::size_t leaving = 0;
        while (pages_.size() - leaving > 1 && (pages_.size() - leaving > maxSheets_ || keptBytes_ > maxBytes_))
            keptBytes_ -= pages_[leaving++].KeptBytes();
        pages_.erase(pages_.begin(), pages_.begin() + static_cast<std::ptrdiff_t>(leaving));
    }

    std::vector<PrintedPage> pages_;
    std::size_t keptBytes_ = 0;
    std::size_t added_ = 0;
    std::size_t maxSheets_ = MAX_SHEETS;
    std::size_t maxBytes_ = MAX_BYTES;
};
