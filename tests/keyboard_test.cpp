/*
 * Tests ZE_Keyboard by pushing hand-built events through a user event source registered as its
 * input, then calling getEvent() once per simulated poll and reading the two queries. keyDown is
 * true only on the poll that took a key's press, and keyPressed stays true until release. Each
 * poll consumes at most one key event but drains every window event queued before it. Focus
 * changes release all keys, and presses made while unfocused are ignored. Pause gives a one-poll
 * edge and is never held.
 */
#include "engine/ZE_Keyboard.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

namespace {

// Feeds hand-made key events through the keyboard's real event queue.
class KeyboardTest : public ::testing::Test {
protected:
    // Allegro and its keyboard are set up before ZE_Keyboard is built. The source is initialised
    // before it is registered, and it must be initialised before al_emit_user_event can use it.
    void SetUp() override
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_install_keyboard());
        keyboard = new ZE_Keyboard();
        al_init_user_event_source(&source);
        keyboard->registerTestSource(&source);
    }
    void TearDown() override
    {
        // The keyboard goes first, while the source it was given still exists.
        delete keyboard;
        al_destroy_user_event_source(&source);
    }

    void emit(ALLEGRO_EVENT_TYPE type, int keycode = 0)
    {
        // The event is zeroed so that the fields the test leaves alone, such as the display and
        // timestamp, hold defined values. Only the type and the keycode are set.
        ALLEGRO_EVENT event = {};
        event.keyboard.type = type;
        event.keyboard.keycode = keycode;
        ASSERT_TRUE(al_emit_user_event(&source, &event, nullptr));
    }
    // What a key stroke queues: the press, its character, the release.
    void stroke(int keycode)
    {
        emit(ALLEGRO_EVENT_KEY_DOWN, keycode);
        emit(ALLEGRO_EVENT_KEY_CHAR, keycode);
        emit(ALLEGRO_EVENT_KEY_UP, keycode);
    }

    ALLEGRO_EVENT_SOURCE source;
    ZE_Keyboard* keyboard = nullptr;
};

}  // namespace

// Four polls after one stroke: the press sets both flags, the character event changes only the
// edge, the release clears the level, and an empty queue keeps everything clear.
TEST_F(KeyboardTest, OneEventPerPollGivesTheEdgeOnceAndTheLevelUntilRelease)
{
    stroke(ALLEGRO_KEY_Z);
    struct Poll {
        bool down, pressed;
    };
    // Press, character (no change), release, then an empty queue.
    const Poll polls[] = {{true, true}, {false, true}, {false, false}, {false, false}};
    for (const Poll& p : polls) {
        keyboard->getEvent();
        EXPECT_EQ(keyboard->keyDown(ALLEGRO_KEY_Z), p.down);
        EXPECT_EQ(keyboard->keyPressed(ALLEGRO_KEY_Z), p.pressed);
    }
}

// Two presses are queued before any poll, yet each poll takes only one of them. After the second
// poll LEFT has lost its edge but, with no release queued, both keys are still held.
TEST_F(KeyboardTest, TwoKeysInOneIntervalRegisterOnConsecutivePolls)
{
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT);
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_X);
    keyboard->getEvent();
    EXPECT_TRUE(keyboard->keyDown(ALLEGRO_KEY_LEFT));
    EXPECT_FALSE(keyboard->keyDown(ALLEGRO_KEY_X));
    keyboard->getEvent();
    EXPECT_FALSE(keyboard->keyDown(ALLEGRO_KEY_LEFT));
    EXPECT_TRUE(keyboard->keyDown(ALLEGRO_KEY_X));
    EXPECT_TRUE(keyboard->keyPressed(ALLEGRO_KEY_LEFT));
    EXPECT_TRUE(keyboard->keyPressed(ALLEGRO_KEY_X));
}

// clearKeys drops the held level even though no KEY_UP arrived. UP then stays released through an
// empty poll, and only a fresh KEY_DOWN holds it again.
TEST_F(KeyboardTest, ClearKeysWhileHeldCountsAsReleasedUntilANewPress)
{
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP);
    keyboard->getEvent();
    ASSERT_TRUE(keyboard->keyPressed(ALLEGRO_KEY_UP));
    keyboard->clearKeys();
    EXPECT_FALSE(keyboard->keyPressed(ALLEGRO_KEY_UP));
    EXPECT_FALSE(keyboard->keyDown(ALLEGRO_KEY_UP));
    keyboard->getEvent();  // nothing new: still counted as released
    EXPECT_FALSE(keyboard->keyPressed(ALLEGRO_KEY_UP));
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP);
    keyboard->getEvent();
    EXPECT_TRUE(keyboard->keyPressed(ALLEGRO_KEY_UP));
}

// A poll that finds nothing resets every edge and leaves held keys as they were.
TEST_F(KeyboardTest, EmptyQueueClearsTheEdgesAndKeepsTheLevel)
{
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_C);
    keyboard->getEvent();
    keyboard->getEvent();
    EXPECT_FALSE(keyboard->keyDown(ALLEGRO_KEY_C));
    EXPECT_TRUE(keyboard->keyPressed(ALLEGRO_KEY_C));
}

// Codes below 0 and codes from kKeys upward read as false from both queries. kKeys itself is the
// first bad code. The out-of-range press uses up the first poll without touching the tables, so
// ENTER shows only on the second.
TEST_F(KeyboardTest, CodesOutsideTheTablesAreNeitherReadNorWritten)
{
    for (int code : {-1, -1000, ZE_Keyboard::kKeys, 100000}) {
        EXPECT_FALSE(keyboard->keyDown(code)) << code;
        EXPECT_FALSE(keyboard->keyPressed(code)) << code;
    }
    emit(ALLEGRO_EVENT_KEY_DOWN, ZE_Keyboard::kKeys + 5);
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER);
    keyboard->getEvent();  // the bad code is consumed harmlessly
    keyboard->getEvent();
    EXPECT_TRUE(keyboard->keyDown(ALLEGRO_KEY_ENTER));
}

// Runs once for losing focus and once for regaining it. Both events release RIGHT, and afterwards
// hasFocus follows whichever event came last.
TEST_F(KeyboardTest, LeavingAndRegainingFocusEachReleaseEveryKey)
{
    for (ALLEGRO_EVENT_TYPE change : {ALLEGRO_EVENT_DISPLAY_SWITCH_OUT,
                                      ALLEGRO_EVENT_DISPLAY_SWITCH_IN}) {
        SCOPED_TRACE(change);
        emit(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);  // a key can only go down while focused
        emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT);
        keyboard->getEvent();
        ASSERT_TRUE(keyboard->keyPressed(ALLEGRO_KEY_RIGHT));
        emit(change);
        keyboard->getEvent();
        EXPECT_FALSE(keyboard->keyPressed(ALLEGRO_KEY_RIGHT));
        EXPECT_EQ(keyboard->hasFocus(), change == ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    }
}

// A press that arrives after SWITCH_OUT is neither an edge nor held, and its release is a no-op.
// After SWITCH_IN, a new press counts normally.
TEST_F(KeyboardTest, KeysGoingDownWhileUnfocusedAreNotHeld)
{
    emit(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT);
    keyboard->getEvent();
    EXPECT_FALSE(keyboard->keyDown(ALLEGRO_KEY_LEFT));
    EXPECT_FALSE(keyboard->keyPressed(ALLEGRO_KEY_LEFT));
    // Its release, if one comes, changes nothing either.
    emit(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LEFT);
    keyboard->getEvent();
    EXPECT_FALSE(keyboard->keyPressed(ALLEGRO_KEY_LEFT));
    emit(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT);
    keyboard->getEvent();
    EXPECT_TRUE(keyboard->keyPressed(ALLEGRO_KEY_LEFT));
}

// One poll drains the four window events and stops at the first key event, so X is taken and Z
// waits. hasFocus is true because SWITCH_IN came after SWITCH_OUT, and the close request sticks.
TEST_F(KeyboardTest, WindowEventsAreAllTakenAndLeaveThePollItsKey)
{
    EXPECT_FALSE(keyboard->isCloseRequested());
    EXPECT_TRUE(keyboard->hasFocus());
    emit(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
    emit(ALLEGRO_EVENT_DISPLAY_EXPOSE);
    emit(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    emit(ALLEGRO_EVENT_DISPLAY_CLOSE);
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_X);
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_Z);
    keyboard->getEvent();
    EXPECT_TRUE(keyboard->isCloseRequested());
    EXPECT_TRUE(keyboard->hasFocus());
    EXPECT_TRUE(keyboard->keyDown(ALLEGRO_KEY_X));
    EXPECT_FALSE(keyboard->keyDown(ALLEGRO_KEY_Z)) << "still one key event per poll";
}

// Whether Pause arrives as a down or an up, the poll that takes it reports an edge and no level.
// The next empty poll clears the edge.
TEST_F(KeyboardTest, EveryPauseEventIsOnePressAndPauseIsNeverHeld)
{
    // What Allegro on X makes of three presses of Pause: down, up, down.
    for (ALLEGRO_EVENT_TYPE type :
         {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_EVENT_KEY_UP, ALLEGRO_EVENT_KEY_DOWN}) {
        emit(type, ALLEGRO_KEY_PAUSE);
        keyboard->getEvent();
        EXPECT_TRUE(keyboard->keyDown(ALLEGRO_KEY_PAUSE)) << type;
        EXPECT_FALSE(keyboard->keyPressed(ALLEGRO_KEY_PAUSE)) << type;
        keyboard->getEvent();
        EXPECT_FALSE(keyboard->keyDown(ALLEGRO_KEY_PAUSE)) << type;
    }
}
