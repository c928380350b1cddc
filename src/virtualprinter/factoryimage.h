#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "link/linktypes.h"

// The EEPROM a new printer of each model leaves the factory with.
class FactoryImage {
public:
    using Image = std::array<std::uint8_t, 256>;

    static Image Build(ModelCode model);

    // Identity records written into the image, so tests can compare.
    static std::string_view HeadId(ModelCode model);
    static std::string_view UsbId(ModelCode model);
    static std::array<std::uint8_t, 5> Ieee1394Id(ModelCode model);
};
