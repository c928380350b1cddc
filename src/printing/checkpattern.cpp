#include "checkpattern.h"

#include <array>
#include <fstream>
#include <string>

#include "printing/printfiles.h"
#include "printing/testpatterns.h"

TPCheckPattern::TPCheckPattern(TPRaster& raster)
    : raster_(raster)
{
}

ResultCode TPCheckPattern::PrintHeadCheck()
{
    TestPatterns patterns(raster_);
    TPRaster::Job job(raster_);
    patterns.PrintHorizontalAlignment();
    patterns.PrintRetsukanzure();
    patterns.PrintUniDPattern();
    raster_.FormFeed();
    return job.Result();
}

ResultCode TPCheckPattern::PrintA4CheckPage(SeededRandom& random, const Repaint& repaint, const Step& beforePFCheck)
{
    TPRaster::Job job(raster_);
    job.Run([&] { return PrintFile(PrintFileBuilder::CLIP_FILE, repaint); });
    raster_.NewLines(2);
    if (beforePFCheck) {
        // Factory commands go straight to the link: what is written goes first.
        raster_.SendBuffer();
        job.Run(beforePFCheck);
    }
    TestPatterns(raster_).PrintPFCheckPattern(random);
    raster_.FormFeed();
    return job.Result();
}

ResultCode TPCheckPattern::PrintFile(std::string_view name, const Repaint& repaint)
{
    // Closed when it goes out of scope, whichever way the send ends.
    std::ifstream file{std::string(name), std::ios::binary};
    if (!file.is_open())
        return RC_FILE_OPEN_ERROR;
    std::array<std::uint8_t, FILE_BLOCK_SIZE> block{};
    for (;;) {
        file.read(reinterpret_cast<char*>(block.data()), FILE_READ_SIZE);
        const auto count = static_cast<std::size_t>(file.gcount());
        if (count == 0)
            break;
        if (const ResultCode rc = raster_.SendDirect({block.data(), count}, repaint); rc != RC_OK)
            return rc;
        if (count < FILE_READ_SIZE)
            break;
    }
    return RC_OK;
}
