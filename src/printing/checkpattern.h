#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "link/resultcode.h"
#include "printing/raster.h"

class SeededRandom;

// The check pattern prints: the head check print of the head ID item, the
// A4 check page, and the prepared print files sent as they are.
class TPCheckPattern {
public:
    // A print file goes to the printer in reads of this many bytes, one send each.
    static constexpr std::size_t FILE_READ_SIZE = 1000;
    static constexpr std::size_t FILE_BLOCK_SIZE = 1024;

    // Repaints the main window between two tries of a refused send.
    using Repaint = std::function<void()>;
    // A step of the page that reaches past the job writer.
    using Step = std::function<ResultCode()>;

    explicit TPCheckPattern(TPRaster& raster);

    // Horizontal alignment, nozzle row alignment and Uni-D, then a form feed.
    ResultCode PrintHeadCheck();
    // "clip.prn" (the PW sensor check marks), two new lines, the PF check
    // pattern and a form feed, on one sheet. `beforePFCheck`, when given,
    // runs after the new lines have gone out and before the PF check block:
    // the panel puts the stored PF value in force there.
    ResultCode PrintA4CheckPage(SeededRandom& random, const Repaint& repaint, const Step& beforePFCheck = {});
    // Sends the named file of the working folder unchanged, past the job
    // writer's buffer (whose pending bytes the caller sends first). While the
    // printer cannot take a read it retries as the job writer does, but
    // repaints instead of waiting. RC_FILE_OPEN_ERROR when it cannot be
    // opened; the file is closed again on every path.
    ResultCode PrintFile(std::string_view name, const Repaint& repaint);

private:
    TPRaster& raster_;
};
