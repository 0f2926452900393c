#include "game/Game.h"

int main()
{
    // The game and all it loads live until the process ends, and the system takes them back
    // then; static, they stay reachable for a leak checker after main has returned.
    static Game game(2, true);
    game.initGame();
    game.runGame();
    return 0;
}
