#ifndef TOOLS_BALANCE_REPORT_H
#define TOOLS_BALANCE_REPORT_H

#include "tools/balance/WaveRecord.h"

#include <string>
#include <vector>

namespace balance {

// One game of one scripted player: a campaign (from stage 1, 30 waves) or a new game started
// on a later stage of the map (its ten waves).
struct Run {
    std::string skill;
    unsigned seed = 0;
    int startStage = 1;
    int waves = 0;                  // asked for
    std::vector<WaveRecord> rows;   // as met, the last one lost if the base fell
    double seconds = 0;             // to play it

    bool campaign() const { return startStage == 1 && waves == 30; }
    bool won() const;
    // Whether it cleared the given wave (both from 1).
    bool cleared(int stage, int wave) const;
    bool reached(int stage, int wave) const;
};

// The wave-by-wave table of one run.
void printRun(const Run& run);
// The figures of every wave across the runs of one skill, and each target of the campaign's
// curve with its figures and whether it holds. True when all hold.
bool printSummary(const std::vector<Run>& runs);
// The short check: the skilled player clears stage 1 and the first wave of the other stages
// the map opens. True when it does.
bool printQuickSummary(const std::vector<Run>& runs);

}  // namespace balance

#endif
