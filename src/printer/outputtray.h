#pragma once

#include <cstddef>
#include <vector>

#include "printer/printedpage.h"

// The sheets the virtual printer has ejected, oldest first.
class OutputTray {
public:
    void Add(PrintedPage page) { pages_.push_back(std::move(page)); }
    const std::vector<PrintedPage>& Pages() const { return pages_; }
    std::size_t Count() const { return pages_.size(); }
    bool Empty() const { return pages_.empty(); }
    // The newest sheet; only when the tray is not empty.
    const PrintedPage& Last() const { return pages_.back(); }
    void Clear() { pages_.clear(); }

private:
    std::vector<PrintedPage> pages_;
};
