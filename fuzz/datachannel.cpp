#include <algorithm>
#include <cmath>

#include "fuzzcheck.h"
#include "fuzztargets.h"
#include "virtualclock.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/printerlimits.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinter/virtualprinterlink.h"

namespace {

constexpr std::size_t WRITER_CHUNK = 1000;
constexpr int RETRY_MS = 500;

// Every sheet as the program gets it: drawn, within the ceilings.
class SheetWatcher final : public PageObserver {
public:
    explicit SheetWatcher(const VirtualPrinter& printer)
        : printer_(printer)
    {
    }

    void PageEjected(const PrintedPage& page) override
    {
        CheckSheet(page);
        const PageRenderer renderer;
        CheckPicture(renderer.Render(page), renderer.DotsPerInch());
        const OutputTray& tray = printer_.Tray();
        FUZZ_CHECK(&tray.Last() == &page);
        FUZZ_CHECK(tray.Count() <= OutputTray::MAX_SHEETS);
        FUZZ_CHECK(tray.Count() == 1 || tray.KeptBytes() <= OutputTray::MAX_BYTES);
    }

    static void CheckSheet(const PrintedPage& page)
    {
        FUZZ_CHECK(page.KeptBytes() <= PrinterLimits::SHEET_MEMORY_BYTES);
        const PagePoint sheet = PageRenderer::SheetSize(page);
        FUZZ_CHECK(sheet.x > 0 && sheet.x <= PrinterLimits::PAPER_WIDTH);
        FUZZ_CHECK(sheet.y > 0 && sheet.y <= PrinterLimits::SHEET_LENGTH);
    }

    static void CheckPicture(const RgbImage& picture, int dotsPerInch)
    {
        const auto most = [dotsPerInch](std::int64_t length) {
            return static_cast<int>(std::ceil(static_cast<double>(length) * dotsPerInch / POSITION_UNITS_PER_INCH));
        };
        FUZZ_CHECK(picture.Width() > 0 && picture.Width() <= most(PrinterLimits::PAPER_WIDTH));
        FUZZ_CHECK(picture.Height() > 0 && picture.Height() <= most(PrinterLimits::SHEET_LENGTH));
        FUZZ_CHECK(std::int64_t{picture.Width()} * picture.Height() <= PageRenderer::PICTURE_PIXELS);
    }

private:
    const VirtualPrinter& printer_;
};

// The pieces a sender cuts the stream into, told by its length so that a
// stream stays a plain file: the job writer's 1000-byte chunks, pieces of
// any size up to that, or the whole stream at once as a print file goes.
std::vector<std::size_t> Pieces(std::size_t size)
{
    std::vector<std::size_t> pieces;
    std::uint32_t state = static_cast<std::uint32_t>(size) * 2654435761u + 1;
    for (std::size_t at = 0; at < size;) {
        std::size_t piece = size - at;
        if (size % 3 == 0) {
            piece = std::min(piece, WRITER_CHUNK);
        } else if (size % 3 == 1) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            piece = std::min<std::size_t>(piece, 1 + state % WRITER_CHUNK);
        }
        pieces.push_back(piece);
        at += piece;
    }
    return pieces;
}

// As the job writer sends: a message refused as "not taken yet" is sent
// again after a wait.
void Send(VirtualPrinterLink& link, VirtualClock& clock, const std::uint8_t* data, std::size_t size)
{
    std::uint8_t flag = 0;
    std::int64_t wait = RETRY_MS;
    for (;;) {
        const ResultCode rc = link.SendDataChannel(data, static_cast<std::uint32_t>(size), &flag);
        if (rc == RC_OK)
            return;
        FUZZ_CHECK(rc == RC_D4_ERROR && link.GetD4ErrorCode() == D4_DETAIL_NOT_TAKEN);
        // Virtual time is free: longer waits keep a slow stream's replay short.
        clock.Advance(wait);
        wait = std::min<std::int64_t>(wait * 2, 60000);
    }
}

} // namespace

int FuzzDataChannel(const std::uint8_t* data, std::size_t size)
{
    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    VirtualPrinterLink link(printer);
    SheetWatcher watcher(printer);
    printer.AddPageObserver(watcher);
    std::uint8_t flag = 0;
    FUZZ_CHECK(link.PortOpenByOsSw(VirtualPrinterLink::USB_PORT) == RC_OK);
    FUZZ_CHECK(link.SetD4CommandRCode(FACTORY_KEY_1, FACTORY_KEY_2) == RC_OK);
    FUZZ_CHECK(link.D4Negotiation(&flag) == RC_OK);

    std::size_t at = 0;
    for (const std::size_t piece : Pieces(size)) {
        Send(link, clock, data + at, piece);
        at += piece;
    }
    printer.EndOfData();
    printer.RemovePageObserver(watcher);

    const StreamInterpreter& interpreter = printer.Interpreter();
    FUZZ_CHECK(printer.ProtocolErrors().size() <= StreamInterpreter::KEPT_ERRORS);
    FUZZ_CHECK(printer.ProtocolErrorCount() >= printer.ProtocolErrors().size());
    FUZZ_CHECK(interpreter.Offset() == size);
    const PagePoint position = interpreter.Position();
    FUZZ_CHECK(position.x >= 0 && position.x <= PrinterLimits::PAPER_WIDTH);
    FUZZ_CHECK(position.y >= 0 && position.y <= PrinterLimits::SHEET_LENGTH);
    // The sheet still in the printer, as it would come out.
    const PrintedPage& rest = interpreter.CurrentPage();
    SheetWatcher::CheckSheet(rest);
    if (!rest.Blank()) {
        const PageRenderer renderer;
        PageRenderer::Drawing drawing;
        SheetWatcher::CheckPicture(renderer.Render(rest, drawing), renderer.DotsPerInch());
        FUZZ_CHECK(drawing.work <= PageRenderer::DRAWING_WORK);
    }
    return 0;
}
