#pragma once

#include <cstdint>
#include <string_view>

#include "link/resultcode.h"

class TPRaster;
class TPRemoteComm;

// The prepared print files that the program later sends unchanged, written
// with our own printer commands into whatever link the writer sends to.
class PrintFileBuilder {
public:
    static constexpr std::string_view CLIP_FILE = "clip.prn";
    static constexpr std::string_view CUT_POSITION_FILE = "cutpos.prn";
    static constexpr std::string_view PIXEL_SHIFT_FILE = "gzksen2.tmp";
    static constexpr std::string_view FILES[] = {CLIP_FILE, CUT_POSITION_FILE, PIXEL_SHIFT_FILE};

    // Cut position list: entry k (1..17) cuts at 64 - 8 (k - 1).
    static constexpr int CUT_ENTRIES = 17;
    // Pixel shift lines A to F, each printed at these trial offsets.
    static constexpr int PIXEL_SHIFT_LINES = 6;
    static constexpr int FIRST_OFFSET = -5;
    static constexpr int LAST_OFFSET = 5;

    PrintFileBuilder(TPRaster& raster, TPRemoteComm& remote);

    // The PW sensor check pattern of the A4 page: the PW adjustment's
    // stream without its factory commands and without the form feed, as the
    // page goes on with the PF check pattern on the same sheet.
    ResultCode WriteClip();
    // A mark for each cut position entry with its number. It ends with a
    // form feed: the cut position print sends nothing after the file.
    ResultCode WriteCutPosition();
    // Lines A to F: each pairs Black with one colour at every trial offset.
    // The caller ejects the sheet.
    ResultCode WritePixelShift();

private:
    TPRaster& raster_;
    TPRemoteComm& remote_;
};
