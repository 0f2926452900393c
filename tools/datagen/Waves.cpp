#include "tools/datagen/Waves.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace datagen {

namespace {

constexpr int kWaves = 10;
constexpr int kPool[4] = {25, 20, 15, 5};  // hunters, armadillos, bandits, cruisers
const char* const kLabels[4] = {"Hunter", "Armadillo", "Bandit", "Cruiser"};

struct Wave {
    int count[4];
    int shield[4];
};

int clampTo(int value, int hi)
{
    return std::max(0, std::min(hi, value));
}

// The campaign's three stages, wave by wave: how many craft of each kind (hunters, armadillos,
// bandits, cruisers) and which kinds come shielded. The curve is tuned by play with the
// scripted players (tests/balance): each stage opens with a breather that a new game's base
// (one basic cannon, no shield) comes through, since the map lets a new game start there, and
// climbs to its last wave. Armadillos, bandits and above all cruisers do most of the damage and
// a hull point costs 15 coins to mend, so the heavy craft stay few and the counts grow with
// hunters: a wave must cost less than the coins it brings in can mend, or the campaign is lost
// by attrition whatever the player buys.
struct CampaignStage {
    int count[4][kWaves];
    int shield[4][kWaves];
};

const CampaignStage kCampaign[3] = {
    // Amber Dunes: hunters alone, then an armadillo, and bandits at the end.
    {{{3, 4, 5, 5, 6, 6, 7, 7, 8, 8},
      {0, 0, 0, 1, 1, 1, 1, 1, 1, 1},
      {0, 0, 0, 0, 0, 0, 0, 1, 1, 2},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
     {{0}, {0}, {0}, {0}}},
    // Spice Flats: more hunters, shielded in the second half, an armadillo in every wave,
    // bandits from the third and the first cruiser at the end.
    {{{5, 6, 6, 7, 7, 8, 8, 9, 9, 10},
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {0, 0, 1, 1, 1, 1, 1, 1, 2, 1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
     {{0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
      {0},
      {0},
      {0}}},
    // Red Mesa Pass: more hunters again, and one kind after another shielded, every kind in
    // the last wave. Its first wave has no bandit: a new game opens here with one basic cannon,
    // which needs minutes to bring a bandit down.
    {{{6, 7, 7, 8, 8, 9, 9, 10, 10, 11},
      {1, 1, 1, 1, 1, 1, 1, 1, 2, 2},
      {0, 1, 1, 1, 1, 1, 1, 2, 1, 1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
     {{0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
      {0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}},
};

// The later worlds start hard and each leans on a different craft.
Wave makeWave(int stage, int wave)
{
    Wave w{};
    if (stage < 3) {
        for (int t = 0; t < 4; ++t) {
            w.count[t] = kCampaign[stage].count[t][wave];
            w.shield[t] = w.count[t] > 0 ? kCampaign[stage].shield[t][wave] : 0;
        }
        return w;
    }
    const float p = std::min(1.0f, 0.45f + 0.04f * (stage - 3) + 0.06f * wave);  // pressure
    w.count[0] = clampTo(static_cast<int>(std::lround(4 + 21 * p)), kPool[0]);
    w.count[1] = clampTo(static_cast<int>(std::lround(20 * std::pow(p, 1.2f))), kPool[1]);
    w.count[2] = clampTo(static_cast<int>(std::lround(15 * std::pow(p, 1.4f))), kPool[2]);
    w.count[3] = clampTo(static_cast<int>(std::lround(5 * std::pow(p, 1.6f))), kPool[3]);
    // Each later world favours one kind of craft over another.
    const int favoured = stage % 4;
    const int spared = (stage + 2) % 4;
    w.count[favoured] = clampTo(w.count[favoured] + kPool[favoured] / 4, kPool[favoured]);
    w.count[spared] = clampTo(w.count[spared] - kPool[spared] / 4, kPool[spared]);
    w.shield[0] = p > 0.55f ? 1 : 0;
    w.shield[1] = p > 0.3f && (wave % 2 == 1 || p > 0.6f) ? 1 : 0;
    w.shield[2] = p > 0.4f ? 1 : 0;
    w.shield[3] = w.count[3] > 0 ? 1 : 0;
    for (int t = 0; t < 4; ++t)
        if (w.count[t] == 0)
            w.shield[t] = 0;
    return w;
}

}  // namespace

std::string waveTable(int stage, const std::string& name)
{
    Wave waves[kWaves];
    for (int w = 0; w < kWaves; ++w)
        waves[w] = makeWave(stage, w);
    std::ostringstream out;
    out << 4 << ' ' << kWaves << ' ' << 2 << ' ' << name << '\n';
    for (int t = 0; t < 4; ++t) {
        out << kLabels[t];
        for (int w = 0; w < kWaves; ++w)
            out << "  " << waves[w].count[t] << ' ' << waves[w].shield[t];
        out << '\n';
    }
    return out.str();
}

}  // namespace datagen
