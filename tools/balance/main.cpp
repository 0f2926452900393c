// Scripted players through the real game: balance run SKILL SEED STAGE WAVES plays one game.
#include "tools/balance/BalancePlayer.h"
#include "tools/balance/Skill.h"

#include "engine/ZE_Display.h"
#include "game/Game.h"
#include "support/GameHarness.h"
#include "support/TestSupport.h"

#include <allegro5/allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 6 || std::string(argv[1]) != "run") {
        std::fprintf(stderr, "usage: balance run SKILL SEED STAGE WAVES\n");
        return 1;
    }
    const balance::Skill* skill = balance::skillNamed(argv[2]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    const int stage = std::atoi(argv[4]);
    const int waves = std::atoi(argv[5]);
    setenv("ALSA_CONFIG_PATH", SOURCE_DIR "/tests/alsa-null.conf", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::endFatalErrorsWithoutBox();
    testsupport::GameHarness harness("[screen_resolution] 0\n[fullscreen] 0\n");
    // The same game drawn into a tiny window: every rule, timing and hit test is the same
    // (they work in the layout's own size), only the pixels filled are fewer.
    al_resize_display(harness.game().getDisplay()->getDisplay(), 64, 48);
    std::srand(seed);
    balance::BalancePlayer player(harness, *skill, seed, stage - 1);
    const auto start = std::chrono::steady_clock::now();
    const bool won = player.play(waves, 60L * 60 * 60 * 3, [](const balance::WaveRecord& r) {
        std::printf("%s\n", r.toLine().c_str());
        std::fflush(stdout);
    });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("run won=%d seconds=%.1f\n", won ? 1 : 0, seconds);
    return 0;
}
