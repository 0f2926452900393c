// Any text as a stage's "data.dat": a whole wave table whose crowds fit the pools and whose
// shields are 0 or 1, or "malformed".
#include "FuzzReader.h"

#include "game/Stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int kPools[] = {25, 20, 15, 5};  // hunters, armadillos, bandits, cruisers
    ZE_TextReader reader = fuzz::readerOf(data, size);
    try {
        const Stage::WaveTable t = Stage::readWaveTable(reader, "fuzz.dat", nullptr);
        fuzz::require(t.types >= 4 && t.waves >= 10 && t.stride == 2);
        fuzz::require(t.numbers.size() == static_cast<size_t>(t.types) * t.waves * 2);
        for (size_t k = 0; k < t.numbers.size(); k += 2) {
            const size_t type = k / (2 * static_cast<size_t>(t.waves));
            const int craft = t.numbers[k];
            const int shield = t.numbers[k + 1];
            fuzz::require(craft >= 0 && (type >= 4 || craft <= kPools[type]));
            fuzz::require(shield == 0 || shield == 1);
        }
    } catch (const fuzz::Rejected& rejected) {
        fuzz::requireMalformed(rejected, "fuzz.dat");
    }
    return 0;
}
