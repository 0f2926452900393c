#include "engine/ZE_Platform.h"
#include "game/Game.h"

int main()
{
    // The game and all it loads live until the process ends, and the system takes them back
    // then; static, they stay reachable for a leak checker after the game has ended.
    // Full screen where the game may take it by itself; a page offers it on its own button.
    static Game game(2, ZE_Platform::canGoFullscreen());
    game.initGame();
    game.runGame();
    // Ended explicitly rather than by returning: in a browser, main has long handed control to
    // the page's event loop by now, and the page must hear that the game is over.
    ZE_Platform::end(0);
}
