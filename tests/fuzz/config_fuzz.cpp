// Any text as config.cfg: every setting ends within its range, whatever the text holds.
#include "FuzzReader.h"

#include "engine/ZE_Game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZE_TextReader reader = fuzz::readerOf(data, size);
    ZE_Game game(2, true, ZE_Game::NoLibrary{});
    game.readSettings(reader);
    fuzz::require(game.getScreenResolution() >= 0 && game.getScreenResolution() <= 3);
    for (int key : {game.getKeyLeft(), game.getKeyRight(), game.getKeyUp(), game.getKeyDown(),
                    game.getKeyFire1(), game.getKeyFire2(), game.getKeyFire3()})
        fuzz::require(key >= 1 && key <= 226);
    return 0;
}
