// Any text as a sprite sheet's ".dat": a frame grid of positive sizes, or "malformed".
#include "FuzzReader.h"

#include "engine/ZE_Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZE_TextReader reader = fuzz::readerOf(data, size);
    try {
        const ZE_Sprite::Layout l = ZE_Sprite::readLayout(reader, "fuzz.dat", nullptr);
        fuzz::require(l.rows > 0 && l.columns > 0 && l.width > 0 && l.height > 0);
    } catch (const fuzz::Rejected& rejected) {
        fuzz::requireMalformed(rejected, "fuzz.dat");
    }
    return 0;
}
