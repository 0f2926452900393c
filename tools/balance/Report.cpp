/*
 * Turns finished runs into printed reports. A run's rows are searched by stage and wave to tell
 * whether it won, reached or cleared a wave. figures() folds every row of one skill into a map
 * keyed by waveIndex, and both the wave table and the curve targets of printSummary read that map.
 * Each target prints its own line and is ANDed into the summary's result. printQuickSummary only
 * asks whether each run won.
 */
#include "tools/balance/Report.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace balance {

namespace {

// Puts the campaign's waves in one row of ten per stage: stage 1 wave 1 gives 0, stage 2 wave 5
// gives 14. The summary turns it back with index / 10 + 1 and index % 10 + 1, which holds only
// while a stage has at most ten waves.
int waveIndex(int stage, int wave) { return (stage - 1) * 10 + wave - 1; }

// Sums for one wave over all runs that met it. runs counts every meeting; every other field adds
// up cleared meetings only, so a lost wave's partial losses and time never enter the means.
struct WaveFigures {
    int runs = 0;
    int cleared = 0;
    // Hull and shield losses added together.
    double lost = 0;      // hull and shield
    double hullLost = 0;
    double seconds = 0;
    double idle = 0;
    double maxSeconds = 0;
    double maxIdle = 0;
    // Damage taken, in the WaveRecord's order: hunters, armadillos, bandits, cruisers.
    double damage[4] = {};
};

const char* verdict(bool holds) { return holds ? "holds " : "FAILS "; }

// Keeps pointers into runs, so the vector must not change while the result is used.
std::vector<const Run*> select(const std::vector<Run>& runs, const std::string& skill,
                               bool campaign)
{
    std::vector<const Run*> chosen;
    for (const Run& r : runs)
        if (r.skill == skill && r.campaign() == campaign)
            chosen.push_back(&r);
    return chosen;
}

int count(const std::vector<const Run*>& runs, bool (*test)(const Run&))
{
    // Works with a plain function pointer, so callers pass lambdas that capture nothing.
    return static_cast<int>(std::count_if(runs.begin(), runs.end(),
                                          [&](const Run* r) { return test(*r); }));
}

// Per wave of the campaign, over the skilled player's campaigns and stage starts alike.
std::map<int, WaveFigures> figures(const std::vector<Run>& runs, const std::string& skill)
{
    std::map<int, WaveFigures> byWave;
    for (const Run& run : runs) {
        // Campaigns and stage starts are both counted here, so a stage 2 wave gets figures from
        // the campaigns that lasted that long and from the games begun on stage 2.
        if (run.skill != skill)
            continue;
        for (const WaveRecord& w : run.rows) {
            // operator[] makes the entry on its first meeting.
            WaveFigures& f = byWave[waveIndex(w.stage, w.wave)];
            ++f.runs;
            if (!w.cleared)
                continue;
            ++f.cleared;
            f.lost += w.hullLost + w.shieldLost;
            f.hullLost += w.hullLost;
            f.seconds += w.seconds;
            f.idle += w.idle;
            f.maxSeconds = std::max(f.maxSeconds, static_cast<double>(w.seconds));
            f.maxIdle = std::max(f.maxIdle, static_cast<double>(w.idle));
            for (int k = 0; k < 4; ++k)
                f.damage[k] += w.damage[k];
        }
    }
    return byWave;
}

// Gives 0 for a wave never cleared rather than dividing by zero.
double mean(const WaveFigures& f, double total) { return f.cleared ? total / f.cleared : 0; }

}  // namespace

bool Run::won() const
{
    // rows stops at the wave the base fell on, so a won run needs every asked wave recorded and
    // the last one cleared. For 30 waves asked, 30 rows with row 30 cleared gives true.
    return static_cast<int>(rows.size()) == waves && !rows.empty() && rows.back().cleared;
}

bool Run::cleared(int stage, int wave) const
{
    // Takes the first row for that stage and wave; a wave never reached counts as not cleared.
    for (const WaveRecord& w : rows)
        if (w.stage == stage && w.wave == wave)
            return w.cleared;
    return false;
}

bool Run::reached(int stage, int wave) const
{
    for (const WaveRecord& w : rows)
        if (w.stage == stage && w.wave == wave)
            return true;
    return false;
}

void printRun(const Run& run)
{
    std::printf("\n%s, seed %u, %s stage %d: %s after %zu waves (%.0f s to play)\n",
                run.skill.c_str(), run.seed, run.campaign() ? "campaign from" : "new game on",
                run.startStage, run.won() ? "won" : "lost", run.rows.size(), run.seconds);
    std::printf("  st wv  result   hull      shield   lost hull+sh  coins  prec   secs  idle"
                "  damage from hunters/armadillos/bandits/cruisers\n");
    for (const WaveRecord& w : run.rows)
        std::printf("  %2d %2d  %-7s %4d/%-4d  %3d/%-3d  %4d+%-4d  %6d  %3d%%  %5.1f  %4.1f"
                    "  %d/%d/%d/%d\n",
                    w.stage, w.wave, w.cleared ? "cleared" : "LOST", w.hull, w.maxHull, w.shield,
                    w.maxShield, w.hullLost, w.shieldLost, w.coins, w.precision, w.seconds,
                    w.idle, w.damage[0], w.damage[1], w.damage[2], w.damage[3]);
}

bool printSummary(const std::vector<Run>& runs)
{
    const std::map<int, WaveFigures> skilled = figures(runs, "skilled");
    std::printf("\nThe skilled player, wave by wave over all its games (cleared waves only):\n");
    std::printf("  st wv  cleared  lost (hull)   secs (max)   idle (max)  damage %% H/A/B/C\n");
    // Only waves some skilled run reached appear, in the map's order of index.
    for (const auto& [index, entry] : skilled) {
        const WaveFigures& f = entry;  // a lambda may not capture a structured binding
        const double total = f.damage[0] + f.damage[1] + f.damage[2] + f.damage[3];
        auto share = [&](int k) { return total > 0 ? 100.0 * f.damage[k] / total : 0.0; };
        std::printf("  %2d %2d  %3d/%-3d  %5.0f (%4.0f)  %4.0f (%4.0f)  %4.1f (%4.1f)  "
                    "%.0f/%.0f/%.0f/%.0f\n",
                    index / 10 + 1, index % 10 + 1, f.cleared, f.runs, mean(f, f.lost),
                    mean(f, f.hullLost), mean(f, f.seconds), f.maxSeconds, mean(f, f.idle),
                    f.maxIdle, share(0), share(1), share(2), share(3));
    }

    bool all = true;
    // Prints one verdict and folds it into all, so a single failing target makes printSummary
    // return false.
    auto target = [&](bool holds, const char* text) {
        all = all && holds;
        std::printf("  %s %s\n", verdict(holds), text);
    };
    std::printf("\nTargets:\n");
    char line[256];

    const auto novice = select(runs, "novice", true);
    const int noviceStage1 = count(novice, [](const Run& r) { return r.cleared(1, 10); });
    const int noviceReach = count(novice, [](const Run& r) { return r.reached(2, 5); });
    std::snprintf(line, sizeof line,
                  "the novice clears stage 1 in %d of %zu campaigns and reaches stage 2 wave 5 "
                  "in %d (four of five wanted for both)",
                  noviceStage1, novice.size(), noviceReach);
    // Checks "four of five" in whole numbers: with 5 campaigns, 4 * 5 >= 4 * 5 holds and 3 * 5 >=
    // 20 does not. Without !novice.empty(), 0 >= 0 would pass with no campaigns at all.
    target(noviceStage1 * 5 >= 4 * static_cast<int>(novice.size()) &&
               noviceReach * 5 >= 4 * static_cast<int>(novice.size()) && !novice.empty(),
           line);

    const auto campaigns = select(runs, "skilled", true);
    const int wins = count(campaigns, [](const Run& r) { return r.won(); });
    const int stage1 = count(campaigns, [](const Run& r) { return r.cleared(1, 10); });
    std::snprintf(line, sizeof line,
                  "the skilled player wins %d of %zu campaigns (three of five wanted) and clears "
                  "stage 1 in %d (all wanted)",
                  wins, campaigns.size(), stage1);
    // Three of five the same way: with 5 campaigns, 3 wins gives 15 >= 15.
    target(!campaigns.empty() && wins * 5 >= 3 * static_cast<int>(campaigns.size()) &&
               stage1 == static_cast<int>(campaigns.size()),
           line);

    const auto noShop = select(runs, "noshop", true);
    // Never reaching stage 3 wave 1 means the base fell somewhere in stages 1 or 2.
    const int fell = count(noShop, [](const Run& r) { return !r.reached(3, 1); });
    std::snprintf(line, sizeof line,
                  "without the shop the skilled player falls before the end of stage 2 in %d "
                  "of %zu campaigns (all wanted)",
                  fell, noShop.size());
    target(!noShop.empty() && fell == static_cast<int>(noShop.size()), line);

    int starts = 0, survived = 0;
    // Every skilled stage start counts once, judged on that stage's first wave.
    for (const Run& r : runs)
        if (r.skill == "skilled" && !r.campaign()) {
            ++starts;
            survived += r.cleared(r.startStage, 1) ? 1 : 0;
        }
    // Campaigns count as a start on stage 1, judged on wave 1.
    for (const Run* r : campaigns) {
        ++starts;
        survived += r->cleared(1, 1) ? 1 : 0;
    }
    std::snprintf(line, sizeof line,
                  "the skilled player starting a new game on a stage of the map clears its first "
                  "wave in %d of %d games (all wanted)",
                  survived, starts);
    target(starts > 0 && survived == starts, line);

    // The curve: within a stage the loss rises (the last three waves cost more than the first
    // three), and a stage's first two waves cost less than the last two before them.
    auto lost = [&](int stage, int wave) {
        const auto it = skilled.find(waveIndex(stage, wave));
        // A wave no skilled run reached counts as 0.
        return it == skilled.end() ? 0.0 : mean(it->second, it->second.lost);
    };
    bool rises = true, breathers = true;
    std::string curve;
    for (int s = 1; s <= 3; ++s) {
        const double first = lost(s, 1) + lost(s, 2) + lost(s, 3);
        const double last = lost(s, 8) + lost(s, 9) + lost(s, 10);
        // Compares sums of the mean loss of three waves. For example, 120 + 150 + 180 = 450 for
        // the first three against 600 for the last three holds.
        rises = rises && last > first;
        char part[96];
        std::snprintf(part, sizeof part, "%sstage %d: first three %.0f, last three %.0f", s > 1 ? "; " : "",
                      s, first, last);
        curve += part;
        // Stage 1 has no stage before it, so breathers is first tested from stage 2. There stage
        // 2's waves 1 and 2 are weighed against stage 1's waves 9 and 10.
        if (s > 1)
            breathers = breathers && lost(s, 1) + lost(s, 2) < lost(s - 1, 9) + lost(s - 1, 10);
    }
    std::snprintf(line, sizeof line, "within a stage the loss per wave rises (%s)",
                  curve.c_str());
    target(rises, line);
    std::snprintf(line, sizeof line,
                  "a stage's first two waves cost less than the two before them (stage 2: %.0f "
                  "against %.0f; stage 3: %.0f against %.0f)",
                  lost(2, 1) + lost(2, 2), lost(1, 9) + lost(1, 10), lost(3, 1) + lost(3, 2),
                  lost(2, 9) + lost(2, 10));
    target(breathers, line);

    double shortest = 1e9, longest = 0, idle = 0;
    for (const auto& [index, f] : skilled) {
        // Skipped because mean gives 0 for such a wave, which would become the shortest.
        if (f.cleared == 0)
            continue;
        shortest = std::min(shortest, mean(f, f.seconds));
        longest = std::max(longest, mean(f, f.seconds));
        // Takes the longest single stretch in any one game, not the mean of those stretches.
        idle = std::max(idle, f.maxIdle);
    }
    std::snprintf(line, sizeof line,
                  "a wave lasts 20 to 90 s for the skilled player (means from %.0f to %.0f s), "
                  "no craft in view for at most 20 s on end (longest %.0f s)",
                  shortest, longest, idle);
    target(shortest >= 20 && longest <= 90 && idle <= 20, line);
    return all;
}

bool printQuickSummary(const std::vector<Run>& runs)
{
    bool all = true;
    std::printf("\nShort balance check:\n");
    for (const Run& r : runs) {
        // Each quick run must clear every wave it was asked for.
        const bool holds = r.won();
        all = all && holds;
        // Quick runs that start on a later stage ask for one wave, so they get their own wording.
        if (r.waves == 1)
            std::printf("  %s the %s player, seed %u, clears wave 1 of stage %d as a new game\n",
                        verdict(holds), r.skill.c_str(), r.seed, r.startStage);
        else
            std::printf("  %s the %s player, seed %u, clears the %d waves from stage %d on\n",
                        verdict(holds), r.skill.c_str(), r.seed, r.waves, r.startStage);
    }
    return all;
}

}  // namespace balance
