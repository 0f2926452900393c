// Random play of the whole campaign through the scripted harness, with the invariants checked
// after every frame: soak [FRAMES] [SEED] (defaults 100000 and a seed from the clock). Prints
// the seed first, so a failing run can be played again, and at the end the frames, waves,
// games and time. Exit status 1 at the first broken rule, with the frame and what broke.
#include "soak/Invariants.h"
#include "soak/RandomPlayer.h"

#include "game/Game.h"
#include "support/GameHarness.h"
#include "support/TestSupport.h"

#ifdef SOAK_ALLOCATION_PROBE
#include "tools/allocprobe/AllocationProbe.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace {

unsigned long gameAllocations()
{
#ifdef SOAK_ALLOCATION_PROBE
    return allocprobe::ours();
#else
    return 0;  // sanitized builds keep the sanitizers' allocator: nothing counts
#endif
}

bool readNumber(const char* text, unsigned long& value)
{
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

int countPlayed(const bool (&stagePlayed)[Game::kStages])
{
    return static_cast<int>(std::count(std::begin(stagePlayed), std::end(stagePlayed), true));
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned long frames = 100000;
    unsigned long seed = static_cast<unsigned long>(std::time(nullptr));
    if (argc > 3 || (argc > 1 && !readNumber(argv[1], frames)) ||
        (argc > 2 && !readNumber(argv[2], seed))) {
        std::fprintf(stderr, "usage: soak [FRAMES] [SEED]\n");
        return 1;
    }
    // No sound card needed: the null ALSA device and OpenAL's own null output.
    setenv("ALSA_CONFIG_PATH", SOURCE_DIR "/tests/alsa-null.conf", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // A failed start ends the run with its message, not with an error box nobody will click.
    testsupport::endFatalErrorsWithoutBox();
    std::printf("soak: %lu frames, seed %lu\n", frames, seed);
    std::fflush(stdout);

    testsupport::GameHarness harness;
    Game& game = harness.game();
    std::srand(static_cast<unsigned>(seed));
    RandomPlayer player(harness, static_cast<unsigned>(seed));
    Invariants rules(game);
    bool stagePlayed[Game::kStages] = {};
    unsigned long waves = 0, games = 0, gameOvers = 0, outsidePlay = 0;
    const auto start = std::chrono::steady_clock::now();
#ifdef SOAK_ALLOCATION_PROBE
    allocprobe::start();
#endif

    for (unsigned long frame = 1; frame <= frames; ++frame) {
        const int before = game.getState();
        player.beforeFrame();
        const unsigned long allocated = gameAllocations();
        harness.frames();
        const unsigned long made = gameAllocations() - allocated;
        const int after = game.getState();
        const bool inPlay = before == STATE_PLAY && after == STATE_PLAY;
        if (after != before) {
            waves += after == STATE_END_WAVE ? 1 : 0;
            games += after == STATE_START ? 1 : 0;
            gameOvers += after == STATE_GAME_OVER ? 1 : 0;
        }
        if (after == STATE_PLAY)
            stagePlayed[game.getCurrentStage()] = true;
        outsidePlay += inPlay ? 0 : made;
        const char* broken = rules.check(inPlay);
        if (!broken && inPlay && made > 0)
            broken = "the game allocated during play";
        if (!broken && after == STATE_EXIT)
            broken = "the game ended";
        if (broken) {
            std::printf("soak: FAILED at frame %lu (seed %lu, screen %d, stage %d, wave %d): %s\n",
                        frame, seed, after, game.getCurrentStage() + 1,
                        game.getCurrentWave() + 1, broken);
            return 1;
        }
        if (frame % 10000 == 0) {
            std::printf("soak: %lu frames, %lu waves, %lu games, %lu game overs, %d stages\n",
                        frame, waves, games, gameOvers, countPlayed(stagePlayed));
            std::fflush(stdout);
        }
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: passed: %lu frames, %lu waves cleared or ended, %lu games started, %lu game "
                "overs, %d of %d stages played, %.1f s (%.2f ms a frame)\n",
                frames, waves, games, gameOvers, countPlayed(stagePlayed), Game::kStages, seconds,
                1000.0 * seconds / static_cast<double>(frames));
#ifdef SOAK_ALLOCATION_PROBE
    std::printf("soak: allocations by the game: none in play, %lu on the other screens\n",
                outsidePlay);
#else
    std::printf("soak: allocations not counted (no allocation probe in this build)\n");
#endif
    return 0;
}
