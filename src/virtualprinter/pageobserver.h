#pragma once

#include "virtualprinter/printedpage.h"

// Told of every sheet the virtual printer ejects, once it lies in the tray.
// The printer draws no picture of it: drawing a large sheet takes longer
// than a window may wait, so whoever shows or saves one draws it where it
// keeps nobody waiting.
class PageObserver {
public:
    virtual void PageEjected(const PrintedPage& page) = 0;

protected:
    ~PageObserver() = default;
};
