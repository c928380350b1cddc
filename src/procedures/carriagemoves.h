#pragma once

#include <cstdint>

#include "link/resultcode.h"

class TPFactory;
class TPRaster;

// Where the carriage and the paper go for the mechanical adjustments: the
// head angular position, the five PG positions, home, and the paper feed
// every "Paper feed" button shares. Whether the carriage is home is the
// main window's to remember.
class CarriageMoves {
public:
    // PG positions along the shafts, in carriage units.
    static constexpr std::int16_t PG_MAIN_RIGHT = 630;
    static constexpr std::int16_t PG_MAIN_LEFT = 2580;
    static constexpr std::int16_t PG_SUB_RIGHT = 1020;
    static constexpr std::int16_t PG_SUB_LEFT = 2180;
    static constexpr std::int16_t PG_CENTER = 1580;

    CarriageMoves(TPFactory& factory, TPRaster& raster);

    // The pair that readies the carriage before it leaves home.
    ResultCode PrepareCarriage();
    // Preparation, then the two moves to where the head's angle is adjusted.
    ResultCode MoveToHeadAngularPosition();
    ResultCode MoveToPGPosition(std::int16_t position);
    // A PG move from wherever the carriage stands: only a carriage leaving
    // home is prepared first, and carriageHome turns false once it is.
    ResultCode MoveToPGPosition(std::int16_t position, bool& carriageHome);
    ResultCode MoveHome();
    // Five new lines, sent at once.
    ResultCode PaperFeed();
    // The patterns of the two adjustments, each on its own page.
    ResultCode PrintHeadAngularPage();
    ResultCode PrintPGPage();

private:
    TPFactory& factory_;
    TPRaster& raster_;
};
