// The libFuzzer entry of one target, chosen when it is compiled.
#include "fuzztargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return PICTAVA_FUZZ_TARGET(data, size);
}
