/*
 * Runs the screen state machine. startLoop enters the intro and starts the timer; each runFrame
 * then reads input, clears to black, calls the current state's handler and presents and paces the
 * frame. Handlers change the state themselves, and runGame stops once a frame leaves the state at
 * STATE_EXIT.
 */
#include "game/Game.h"

#include "engine/ZE.h"
#include "engine/ZE_Display.h"
#include "engine/ZE_Font.h"
#include "engine/ZE_Keyboard.h"
#include "engine/ZE_Timer.h"
#include "engine/ZE_Util.h"

Game::Game(int resolution, bool fullscreen)
    : ZE_Game(resolution, fullscreen), noCoins(ZE::errNoCoins())
{
    // The longest message of the shop fits without growing while the shop is shown.
    message.reserve(80);
}

void Game::startLoop()
{
    state = STATE_INTRO;
    timer->start();
}

void Game::runGame()
{
    startLoop();
    while (state != STATE_EXIT)
        runFrame();
}

void Game::runFrame()
{
    getStartTime();
    display->beginFrame();
    ZE_Util::clearColor(0, 0, 0);
    keyboard->getEvent();
    // The window's close button leaves from any screen, as the menu's exit does.
    if (keyboard->isCloseRequested())
        state = STATE_EXIT;
    switch (state) {
    case STATE_INTRO:
        gameIntro();
        break;
    case STATE_MENU:
        gameMenu();
        break;
    case STATE_PLAY:
        gamePlay();
        break;
    case STATE_GAME_OVER:
        gameOver();
        break;
    case STATE_START:
        gameStart();
        break;
    case STATE_PROLOGUE:
        gamePrologue();
        break;
    case STATE_START_STAGE:
        gameStartStage();
        break;
    case STATE_START_WAVE:
        gameStartWave();
        break;
    case STATE_END_WAVE:
        gameEndWave();
        break;
    case STATE_SHOP:
        gameShop();
        break;
    case STATE_EPILOGUE:
        gameEpilogue();
        break;
    default:
        // 0, STATE_EXIT and unknown states run no handler.
        break;
    }
    drawToDisplay();
    waitFPS();
}

bool Game::generalKey() const
{
    // True while any of the three fire controls or the confirm control is down.
    return controlDown(CONTROL_FIRE1) || controlDown(CONTROL_FIRE2) ||
           controlDown(CONTROL_FIRE3) || controlDown(CONTROL_CONFIRM);
}

bool Game::pauseKey() const
{
    return controlDown(CONTROL_PAUSE);
}

void Game::fadeOut()
{
    // pacing chooses the step passed to the fade: 0.004 when it is on, 0 when it is off.
    display->fade(0, 0, 0, pacing ? 0.004f : 0.0f);
}
