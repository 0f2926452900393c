// The balance run's verdicts: each target of the campaign's curve holds or fails on the figures
// the scripted players bring back, and a wave's line survives the trip between processes.
#include "tools/balance/Report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Games = std::vector<balance::Run>;
using balance::WaveRecord;

// A wave that lasted `seconds` and cost `lost` hull.
WaveRecord wave(int stage, int number, bool cleared, int lost, float seconds = 45)
{
    WaveRecord w;
    w.stage = stage;
    w.wave = number;
    w.cleared = cleared;
    w.hull = 300;
    w.maxHull = 500;
    w.hullLost = lost;
    w.seconds = seconds;
    w.idle = 8;
    w.damage[0] = lost;
    return w;
}

// A game from `start` that clears every wave up to (not including) the one it falls in; the
// loss grows within each stage and starts low in the next.
balance::Run game(const std::string& skill, int start, int waves, int fallsAt = 0)
{
    balance::Run r;
    r.skill = skill;
    r.startStage = start;
    r.waves = waves;
    for (int i = 0; i < waves; ++i) {
        const int stage = start + i / 10;
        const int number = i % 10 + 1;
        const bool falls = fallsAt == i + 1;
        r.rows.push_back(wave(stage, number, !falls, 10 + 5 * number));
        if (falls)
            break;
    }
    return r;
}

// Five seeds of every player that meet every target.
Games sound()
{
    Games runs;
    for (int seed = 1; seed <= 5; ++seed) {
        runs.push_back(game("skilled", 1, 30));
        runs.push_back(game("skilled", 2, 10));
        runs.push_back(game("skilled", 3, 10));
        runs.push_back(game("novice", 1, 30, 16));
        runs.push_back(game("noshop", 1, 30, 14));
    }
    return runs;
}

}  // namespace

TEST(BalanceReport, EachTargetFailsOnTheFiguresThatBreakIt)
{
    struct Case {
        const char* what;
        std::function<void(Games&)> spoil;
        bool holds;
    };
    const Case cases[] = {
        {"every target met", [](Games&) {}, true},
        {"a skilled player falls in stage 1",
         [](Games& r) { r[0] = game("skilled", 1, 30, 9); }, false},
        {"three skilled campaigns lost in stage 3",
         [](Games& r) {
             for (int i : {0, 5, 10})
                 r[i] = game("skilled", 1, 30, 25);
         },
         false},
        {"two skilled campaigns lost in stage 3 (three of five still won)",
         [](Games& r) {
             for (int i : {0, 5})
                 r[i] = game("skilled", 1, 30, 25);
         },
         true},
        {"two novices fall in stage 1",
         [](Games& r) {
             for (int i : {3, 8})
                 r[i] = game("novice", 1, 30, 7);
         },
         false},
        {"a player without the shop reaches stage 3",
         [](Games& r) { r[4] = game("noshop", 1, 30, 22); }, false},
        {"a later stage's first wave is lost",
         [](Games& r) { r[2] = game("skilled", 3, 10, 1); }, false},
        {"a wave of two minutes in every game",
         [](Games& r) {
             for (balance::Run& run : r)
                 if (run.skill == "skilled")
                     run.rows[4].seconds = 120;
         },
         false},
        {"one game's wave of two minutes among ones of 45 s",
         [](Games& r) { r[0].rows[4].seconds = 120; }, true},
        {"a stage whose first waves cost the most",
         [](Games& r) {
             for (balance::Run& run : r)
                 for (WaveRecord& w : run.rows)
                     if (w.stage == 2)
                         w.hullLost = 100 - 5 * w.wave;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Games runs = sound();
        c.spoil(runs);
        EXPECT_EQ(balance::printSummary(runs), c.holds);
    }
}

TEST(BalanceReport, AWaveLineReadsBackAsWritten)
{
    WaveRecord w = wave(2, 7, true, 43, 61.5f);
    w.shield = 120;
    w.maxShield = 200;
    w.shieldLost = 80;
    w.coins = 2345;
    w.precision = 78;
    w.damage[3] = 42;
    WaveRecord back;
    ASSERT_TRUE(WaveRecord::fromLine(w.toLine(), back));
    EXPECT_EQ(back.toLine(), w.toLine());
    EXPECT_FALSE(WaveRecord::fromLine("time 12.5", back));
    EXPECT_FALSE(WaveRecord::fromLine("wave stage=2 wave=7", back));
}
