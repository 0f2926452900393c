/*
 * Writes one wave as a line of key=value words and reads it back. The same kFormat is used for the
 * writing and the reading, so a field added to one side is added to the other. A line is a record
 * only if all 17 fields read.
 */
#include "tools/balance/WaveRecord.h"

#include <cstdio>

namespace balance {

namespace {
const char* const kFormat =
    "wave stage=%d wave=%d cleared=%d hull=%d/%d shield=%d/%d lost=%d/%d coins=%d "
    "precision=%d seconds=%f idle=%f damage=%d,%d,%d,%d";
}  // namespace

std::string WaveRecord::toLine() const
{
    char text[512];
    // seconds and idle are floats, promoted to double for printf's %f.
    std::snprintf(text, sizeof text, kFormat, stage, wave, cleared ? 1 : 0, hull, maxHull, shield,
                  maxShield, hullLost, shieldLost, coins, precision, seconds, idle, damage[0],
                  damage[1], damage[2], damage[3]);
    return text;
}

bool WaveRecord::fromLine(const std::string& line, WaveRecord& r)
{
    // Read through an int because %d cannot store into a bool.
    int cleared = 0;
    // The same %f that printed a double here stores into float pointers, which matches seconds and
    // idle. A line beginning with another word fails at the literal "wave" and reads 0 fields.
    const int read = std::sscanf(line.c_str(), kFormat, &r.stage, &r.wave, &cleared, &r.hull,
                                 &r.maxHull, &r.shield, &r.maxShield, &r.hullLost, &r.shieldLost,
                                 &r.coins, &r.precision, &r.seconds, &r.idle, &r.damage[0],
                                 &r.damage[1], &r.damage[2], &r.damage[3]);
    r.cleared = cleared != 0;
    return read == 17;
}

}  // namespace balance
