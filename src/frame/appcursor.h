#pragma once

// The hourglass: at most one override level, so "normal" always restores
// the arrow however many steps asked for the hourglass.
class AppCursor {
public:
    static void SetHourglass();
    static void SetNormal();
    static bool IsHourglass();
};
