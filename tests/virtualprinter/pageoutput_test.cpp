#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "virtualclock.h"
#include "virtualprinter/virtualprinter.h"

// The virtual printer tells its page observers of every sheet it ejects.
namespace {

// One small black band and a form feed.
const std::vector<std::uint8_t> SHEET = {0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01, 0x1B, 0x69,
                                         0x00, 0x01, 0x02, 0x0A, 0x00, 0x02, 0x00, 0xED, 0xFF, 0x0C};

// Writes down what it is told, and does what it is given to do then.
class Listener final : public PageObserver {
public:
    Listener(std::string name, std::vector<std::string>& log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    void PageEjected(const PrintedPage& page) override
    {
        log_.push_back(name_);
        if (onEjected)
            onEjected(page);
    }
    std::function<void(const PrintedPage&)> onEjected;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class PageOutputTest : public testing::Test {
protected:
    void Eject(int sheets = 1)
    {
        for (int i = 0; i < sheets; ++i)
            printer.ReceiveData(SHEET);
    }

    VirtualClock clock;
    VirtualPrinter printer{clock, MODEL_LINE_4100};
    std::vector<std::string> log;
};

// Each observer hears of each sheet once, after it lies in the tray.
TEST_F(PageOutputTest, AnObserverGetsEachSheet)
{
    Listener listener("a", log);
    std::vector<std::size_t> trayCounts;
    listener.onEjected = [&](const PrintedPage& page) {
        trayCounts.push_back(printer.Tray().Count());
        EXPECT_EQ(&page, &printer.Tray().Last());
        EXPECT_FALSE(page.Bands().empty());
    };
    printer.AddPageObserver(listener);
    printer.AddPageObserver(listener); // once is enough
    Eject(2);
    EXPECT_EQ(trayCounts, std::vector<std::size_t>({1, 2}));
    printer.RemovePageObserver(listener);
    Eject();
    EXPECT_EQ(trayCounts.size(), 2u);
    EXPECT_EQ(printer.Tray().Count(), 3u);
}

// Observers are told in the order they were added. One that goes away
// while told (taking a later one with it) is not told again, and the one
// it took along is not told of this sheet.
TEST_F(PageOutputTest, ObserversAreToldInOrderAndMayLeaveWhileTold)
{
    Listener first("first", log), second("second", log), third("third", log);
    printer.AddPageObserver(first);
    printer.AddPageObserver(second);
    printer.AddPageObserver(third);
    Eject();
    EXPECT_EQ(log, std::vector<std::string>({"first", "second", "third"}));

    log.clear();
    second.onEjected = [&](const PrintedPage&) {
        printer.RemovePageObserver(second);
        printer.RemovePageObserver(third);
    };
    Eject();
    EXPECT_EQ(log, std::vector<std::string>({"first", "second"}));
    log.clear();
    Eject();
    EXPECT_EQ(log, std::vector<std::string>({"first"}));
}

// The tray keeps the newest sheets only, by their number and by what they
// keep, the newest always; every sheet still reaches the observers, so its
// picture is saved.
TEST_F(PageOutputTest, TheOldestSheetsLeaveAFullTray)
{
    Eject();
    const std::size_t sheetBytes = printer.Tray().Last().KeptBytes();
    struct Row {
        const char* name;
        std::size_t sheets;
        std::size_t bytes;
        std::size_t kept;
    };
    const Row rows[] = {
        {"three sheets", 3, OutputTray::MAX_BYTES, 3},
        {"the bytes of two sheets", OutputTray::MAX_SHEETS, 2 * sheetBytes + 1, 2},
        {"no room at all", OutputTray::MAX_SHEETS, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualPrinter fresh(clock, MODEL_LINE_4100);
        fresh.Tray().SetLimits(row.sheets, row.bytes);
        Listener listener("told", log);
        fresh.AddPageObserver(listener);
        log.clear();
        for (int i = 0; i < 5; ++i)
            fresh.ReceiveData(SHEET);
        EXPECT_EQ(log.size(), 5u);
        EXPECT_EQ(fresh.Tray().Count(), row.kept);
        EXPECT_EQ(fresh.Tray().Added(), 5u);
        EXPECT_EQ(fresh.Tray().Left(), 5u - row.kept);
        EXPECT_LE(fresh.Tray().KeptBytes(), std::max(row.bytes, sheetBytes));
        fresh.RemovePageObserver(listener);
    }
}

} // namespace
