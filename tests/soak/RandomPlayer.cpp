#include "soak/RandomPlayer.h"

#include "combat/Player.h"
#include "engine/ZE_Gamepad.h"
#include "engine/ZE_Keyboard.h"
#include "engine/ZE_Pads.h"
#include "game/Game.h"

#include "support/GameHarness.h"

#include <allegro5/allegro.h>

namespace {

const int kPlayKey[] = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_Z, ALLEGRO_KEY_X,
                        ALLEGRO_KEY_C};
const int kArrows[] = {ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT};
constexpr int kGameStart = 2;   // main menu entries: setup, options, game start, exit
constexpr int kShopLastCell = 16;

}  // namespace

RandomPlayer::RandomPlayer(testsupport::GameHarness& harness, unsigned seed)
    : harness(harness), game(harness.game()), random(seed)
{
    al_init_user_event_source(&padSource);
    game.getKeyboard()->registerTestSource(&padSource);
    ZE_Gamepad::Info pad;
    pad.name = "Microsoft X-Box 360 pad";
    pad.buttons = 11;
    pad.sticks = 4;
    for (int s = 0; s < pad.sticks; ++s)
        pad.axes[s] = 2;
    pad.digital[3] = true;
    game.getKeyboard()->padsForTest().plug(&padSource, pad);
}

RandomPlayer::~RandomPlayer()
{
    // The game's queue outlives the player: take the source off it.
    al_destroy_user_event_source(&padSource);
}

void RandomPlayer::emitPad(ALLEGRO_EVENT_TYPE type, int stick, int axis, float pos, int button)
{
    ALLEGRO_EVENT event = {};
    event.joystick.type = type;
    event.joystick.stick = stick;
    event.joystick.axis = axis;
    event.joystick.pos = pos;
    event.joystick.button = button;
    al_emit_user_event(&padSource, &event, nullptr);
}

void RandomPlayer::padEvent()
{
    if (chance(2)) {
        const int b = pick(kPadButtons);
        padHeld[b] = !padHeld[b];
        emitPad(padHeld[b] ? ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN : ALLEGRO_EVENT_JOYSTICK_BUTTON_UP,
                0, 0, 0.0f, b);
        return;
    }
    const int a = pick(kPadAxes);
    padMoved[a] = true;
    emitPad(ALLEGRO_EVENT_JOYSTICK_AXIS, a / 2, a % 2,
            std::uniform_real_distribution<float>(-1.2f, 1.2f)(random), 0);
}

bool RandomPlayer::padLetGo()
{
    for (int b = 0; b < kPadButtons; ++b)
        if (padHeld[b]) {
            padHeld[b] = false;
            emitPad(ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, 0, 0, 0.0f, b);
            return true;
        }
    for (int a = 0; a < kPadAxes; ++a)
        if (padMoved[a]) {
            padMoved[a] = false;
            // Triggers (the first axis of the second stick, the second of the third) rest at -1.
            const bool trigger = a == 2 || a == 5;
            emitPad(ALLEGRO_EVENT_JOYSTICK_AXIS, a / 2, a % 2, trigger ? -1.0f : 0.0f, 0);
            return true;
        }
    return false;
}

void RandomPlayer::down(int key)
{
    harness.keyDown(key);
}

void RandomPlayer::up(int key)
{
    harness.keyUp(key);
}

void RandomPlayer::tap(int key)
{
    down(key);
    tappedKey = key;
}

void RandomPlayer::beforeFrame()
{
    const int state = game.getState();
    if (state != lastState && state == STATE_SHOP)
        shopActions = 1 + pick(40);
    if (state != lastState && state == STATE_START) {
        // One game in three is played carelessly, to its end: never firing, never skipping a
        // wave, never leaving, until the craft destroy the base.
        careless = chance(3);
    }
    if (state != lastState && state == STATE_START_STAGE)
        targetStage = pick(Game::kStages);
    lastState = state;
    // Whatever was tapped goes up first: one event a frame.
    if (tappedKey != -1) {
        up(tappedKey);
        tappedKey = -1;
        return;
    }
    for (int k = 0; k < kPlayKeys; ++k)
        if (held[k] && (state != STATE_PLAY || (releaseIn[k] > 0 && --releaseIn[k] == 0))) {
            up(kPlayKey[k]);
            held[k] = false;
            return;
        }
    if (state != STATE_PLAY && padLetGo())
        return;
    switch (state) {
    case STATE_PLAY:
        play();
        break;
    case STATE_SHOP:
        shop();
        break;
    case STATE_MENU:
        menu();
        break;
    case STATE_START_STAGE:
        stageMap();
        break;
    case STATE_END_WAVE:
        if (chance(6))
            tap(chance(4) ? ALLEGRO_KEY_ENTER : kArrows[pick(4)]);
        break;
    default:
        // Intro, prologue, banner, epilogue, game over: confirm now and then, or let them run.
        if (chance(40))
            tap(ALLEGRO_KEY_ENTER);
        break;
    }
}

void RandomPlayer::play()
{
    if (!careless && chance(20)) {
        padEvent();
        return;
    }
    if (careless) {
        if (chance(6)) {
            const int k = pick(2);  // the turning keys only
            if (held[k])
                up(kPlayKey[k]);
            else
                down(kPlayKey[k]);
            held[k] = !held[k];
            releaseIn[k] = 0;
        }
        return;
    }
    if (chance(3000)) {
        tap(ALLEGRO_KEY_F5);  // coins for the shop
    } else if (chance(1500)) {
        tap(ALLEGRO_KEY_F6);  // the wave ends at once
    } else if (chance(3000)) {
        tap(ALLEGRO_KEY_ESCAPE);  // the game is left for the menu and a new one begins
    } else if (chance(6)) {
        const int k = pick(kPlayKeys);
        if (held[k]) {
            up(kPlayKey[k]);
            held[k] = false;
        } else {
            down(kPlayKey[k]);
            held[k] = true;
            // Half are taps of a few frames, half are held until chosen again.
            releaseIn[k] = chance(2) ? 1 + pick(10) : 0;
        }
    }
}

void RandomPlayer::stageMap()
{
    if (!chance(3))
        return;
    if (game.getCurrentStage() != 0) {
        tap(ALLEGRO_KEY_ENTER);  // the campaign's next stage: the map only shows the way
        return;
    }
    // A new game may start on any stage, however far the last one got (a campaign that went
    // past its third stage leaves only the first one open).
    game.setHighestStage(Game::kStages - 1);
    // Walk the four-wide grid to the chosen stage, then take it.
    const int cursor = game.getMenuCursor();
    if (cursor / 4 != targetStage / 4)
        tap(cursor / 4 < targetStage / 4 ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_UP);
    else if (cursor % 4 != targetStage % 4)
        tap(cursor % 4 < targetStage % 4 ? ALLEGRO_KEY_RIGHT : ALLEGRO_KEY_LEFT);
    else
        tap(ALLEGRO_KEY_ENTER);
}

void RandomPlayer::shop()
{
    if (!chance(4))
        return;
    if (shopActions > 0) {
        --shopActions;
        tap(chance(3) ? ALLEGRO_KEY_ENTER : kArrows[pick(4)]);
        return;
    }
    // Leaving: from the last cell Down goes to the exit (after the inventory's three buttons
    // per weapon), which Enter takes.
    const int exitButton = kShopLastCell + 1 + 3 * game.getPlayer()->countInventory();
    if (game.getMenuCursor() == exitButton)
        tap(ALLEGRO_KEY_ENTER);
    else if (game.getMenuCursor() == kShopLastCell)
        tap(ALLEGRO_KEY_DOWN);
    else
        game.setMenuCursor(kShopLastCell);
}

void RandomPlayer::menu()
{
    if (!chance(8))
        return;
    // The setup and options pages are looked at and left; the exit entry is never confirmed.
    const int cursor = game.getMenuCursor();
    if (game.getMenuPage() != 0)
        tap(ALLEGRO_KEY_LEFT);
    else if (cursor > kGameStart)
        tap(ALLEGRO_KEY_UP);
    else if (cursor < kGameStart)
        tap(chance(4) ? ALLEGRO_KEY_RIGHT : ALLEGRO_KEY_DOWN);
    else
        tap(ALLEGRO_KEY_ENTER);
}
