#include <algorithm>
#include <vector>

#include "fuzzcheck.h"
#include "fuzztargets.h"
#include "hostlink/framereader.h"

// Any bytes on the link host's pipe, in pieces whose size the first byte
// tells: every message read is valid and encodes back to exactly the bytes
// it came from, in order; nothing is kept beyond one frame and one piece;
// a refused stream stays refused and keeps nothing.
int FuzzHostFrames(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 64 * (data[0] >= 128 ? 1024 : 1);
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    FrameReader reader;
    std::vector<std::uint8_t> readBack;
    bool refused = false;
    HostMessage message;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        reader.Feed(stream.subspan(at, std::min(piece, stream.size() - at)));
        for (;;) {
            const FrameReader::Result result = reader.Next(message);
            if (result == FrameReader::Result::Message) {
                FUZZ_CHECK(!refused);
                FUZZ_CHECK(message.Valid());
                const std::vector<std::uint8_t> frame = message.Encode();
                readBack.insert(readBack.end(), frame.begin(), frame.end());
                continue;
            }
            if (result == FrameReader::Result::Malformed) {
                refused = true;
                FUZZ_CHECK(reader.Broken() && reader.Pending() == 0);
            } else {
                FUZZ_CHECK(!refused);
                FUZZ_CHECK(reader.Pending() < HostMessage::LENGTH_BYTES + HostMessage::MAX_BODY_BYTES + piece);
            }
            break;
        }
    }
    FUZZ_CHECK(readBack.size() <= stream.size());
    FUZZ_CHECK(std::equal(readBack.begin(), readBack.end(), stream.begin()));
    if (!refused)
        FUZZ_CHECK(readBack.size() + reader.Pending() == stream.size());
    return 0;
}
