#include "engine/ZE_Platform.h"
#include "game/Game.h"

int main()
{
    // The game and all it loads live until the process ends, and the system takes them back
    // then; static, they stay reachable for a leak checker after the game has ended.
    static Game game(2, true);
    game.initGame();
    game.runGame();
    // Ended explicitly rather than by returning: in a browser, main has long handed control to
    // the page's event loop by now, and the page must hear that the game is over.
    ZE_Platform::end(0);
}
