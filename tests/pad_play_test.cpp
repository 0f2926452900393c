// The real game played from a pad's events, fed through the keyboard's queue from a source of
// the test's own, frame by frame.
#include "combat/Cannon.h"
#include "combat/Player.h"
#include "engine/ZE_Gamepad.h"
#include "engine/ZE_Keyboard.h"
#include "engine/ZE_Pads.h"
#include "game/Game.h"

#include "support/GameHarness.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

using testsupport::GameHarness;

namespace {

// An Xbox 360 pad as Allegro reports it: left stick, left trigger with right X, right Y with
// right trigger, d-pad; A, B, X, Y, LB, RB, Back, Start, Guide and the stick clicks.
class PadPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        al_init_user_event_source(&pad);
        h.game().getKeyboard()->registerTestSource(&pad);
        plug();
    }
    void TearDown() override { al_destroy_user_event_source(&pad); }

    void plug()
    {
        ZE_Gamepad::Info info;
        info.name = "Microsoft X-Box 360 pad";
        info.buttons = 11;
        info.sticks = 4;
        for (int s = 0; s < info.sticks; ++s)
            info.axes[s] = 2;
        info.digital[3] = true;
        h.game().getKeyboard()->padsForTest().plug(&pad, info);
    }

    void send(ALLEGRO_EVENT_TYPE type, int stickOrButton, int axis = 0, float pos = 0.0f)
    {
        ALLEGRO_EVENT event = {};
        event.joystick.type = type;
        event.joystick.stick = stickOrButton;
        event.joystick.button = stickOrButton;
        event.joystick.axis = axis;
        event.joystick.pos = pos;
        ASSERT_TRUE(al_emit_user_event(&pad, &event, nullptr));
    }
    // A button pressed for a frame and let go.
    void press(int button)
    {
        send(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, button);
        h.frames();
        send(ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, button);
        h.frames();
    }
    void dpad(int axis, float pos)
    {
        send(ALLEGRO_EVENT_JOYSTICK_AXIS, 3, axis, pos);
        h.frames();
        send(ALLEGRO_EVENT_JOYSTICK_AXIS, 3, axis, 0.0f);
        h.frames();
    }

    static constexpr int kA = 0, kBack = 6, kStart = 7;
    GameHarness h;
    ALLEGRO_EVENT_SOURCE pad;
};

}  // namespace

TEST_F(PadPlay, FromTheIntroIntoTheFightTurningFiringPausingAndLeaving)
{
    Game& game = h.game();
    press(kA);  // intro
    ASSERT_TRUE(h.runUntil(STATE_MENU, 5));
    dpad(1, 1.0f);
    dpad(1, 1.0f);
    EXPECT_EQ(game.getMenuCursor(), 2);
    press(kA);  // "  GAME START     "
    ASSERT_TRUE(h.runUntil(STATE_PROLOGUE, 5));
    press(kStart);  // Start confirms outside the fight
    ASSERT_TRUE(h.runUntil(STATE_START_STAGE, 5));
    press(kA);
    ASSERT_TRUE(h.runUntil(STATE_START_WAVE, 5));
    press(kA);
    ASSERT_TRUE(h.runUntil(STATE_PLAY, 5));

    // The left stick turns both cannons; the right trigger fires cannon 1.
    const float start = game.getPlayer()->getCannonAngle(0);
    send(ALLEGRO_EVENT_JOYSTICK_AXIS, 0, 0, -1.0f);
    send(ALLEGRO_EVENT_JOYSTICK_AXIS, 2, 1, 1.0f);
    h.frames(30);
    const float turned = game.getPlayer()->getCannonAngle(0);
    EXPECT_NE(turned, start);
    EXPECT_GT(game.getPlayer()->totalBulletsFired(), 0);
    send(ALLEGRO_EVENT_JOYSTICK_AXIS, 0, 0, 0.0f);
    send(ALLEGRO_EVENT_JOYSTICK_AXIS, 2, 1, -1.0f);
    h.frames(5);
    const float rested = game.getPlayer()->getCannonAngle(0);
    h.frames(10);
    EXPECT_EQ(game.getPlayer()->getCannonAngle(0), rested) << "a resting stick turns nothing";

    // Start pauses and resumes.
    press(kStart);
    EXPECT_TRUE(game.isPaused());
    press(kStart);
    EXPECT_FALSE(game.isPaused());

    // Pulled out while turning: the fight halts, and nothing the pad held stays held.
    send(ALLEGRO_EVENT_JOYSTICK_AXIS, 0, 0, 1.0f);
    h.frames(3);
    send(ALLEGRO_EVENT_JOYSTICK_CONFIGURATION, 0);
    h.frames();
    EXPECT_TRUE(game.isPaused());
    EXPECT_FALSE(game.controlHeld(CONTROL_RIGHT));
    // The keyboard still works: P resumes.
    h.press(ALLEGRO_KEY_P);
    EXPECT_FALSE(game.isPaused());
    const float after = game.getPlayer()->getCannonAngle(0);
    h.frames(10);
    EXPECT_EQ(game.getPlayer()->getCannonAngle(0), after);

    // Back leaves the fight for the menu, as Escape does.
    plug();  // in again
    press(kBack);
    EXPECT_TRUE(h.runUntil(STATE_MENU, 5));
}
