// The length of an Ogg Vorbis clip, read from its first and last pages.
#include <cmath>

#include "fuzz.h"
#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double length = headless::FileMedia::oggLength(fuzz::text(data, size));
    fuzz::require(length == -1 || (std::isfinite(length) && length >= 0), "a length or -1");
    return 0;
}
