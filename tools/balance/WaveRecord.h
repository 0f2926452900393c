#ifndef TOOLS_BALANCE_WAVERECORD_H
#define TOOLS_BALANCE_WAVERECORD_H

#include <string>

namespace balance {

// One wave as a scripted player met it.
struct WaveRecord {
    int stage = 0;         // from 1
    int wave = 0;          // from 1
    bool cleared = false;
    int hull = 0, maxHull = 0;
    int shield = 0, maxShield = 0;
    int hullLost = 0;      // from the wave's start to its end
    int shieldLost = 0;
    int coins = 0;         // after the wave's pay (at a loss: what was left)
    int precision = 0;     // percent
    float seconds = 0;
    float idle = 0;        // the longest stretch with no live craft in view, seconds
    int damage[4] = {};    // taken from hunters, armadillos, bandits, cruisers

    // One line of "key=value" words, and back; false for a line that is not one.
    std::string toLine() const;
    static bool fromLine(const std::string& line, WaveRecord& record);
};

}  // namespace balance

#endif
