// The window's close button, its focus and the pause key, seen by the game frame by frame: the
// window's events go through the keyboard's real queue from a test event source.
#include "combat/Armadillo.h"
#include "combat/Bandit.h"
#include "combat/Cruiser.h"
#include "combat/Hunter.h"
#include "combat/Player.h"
#include "engine/ZE_Keyboard.h"
#include "game/Game.h"
#include "game/Stage.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using testsupport::GameHarness;

namespace {

// Where the fight stands: the aim, the view and every craft's position.
std::vector<float> fightState(Game& game)
{
    // Cannon 0's angle and the scroll first, then x and y of every hunter, armadillo, bandit and
    // cruiser in that fixed order, so two snapshots compare element by element; the tests compare
    // exactly, since a halted frame must change nothing at all.
    std::vector<float> values = {game.getPlayer()->getCannonAngle(0),
                                 game.getStage(game.getCurrentStage())->getScrollX()};
    // A generic lambda, so the four craft types need only share getX and getY by name.
    auto add = [&](const auto* craft) {
        values.push_back(craft->getX());
        values.push_back(craft->getY());
    };
    for (int i = 0; i < Game::kHunters; ++i)
        add(game.getHunter(i));
    for (int i = 0; i < Game::kArmadillos; ++i)
        add(game.getArmadillo(i));
    for (int i = 0; i < Game::kBandits; ++i)
        add(game.getBandit(i));
    for (int i = 0; i < Game::kCruisers; ++i)
        add(game.getCruiser(i));
    return values;
}

// A second source on the game's keyboard queue, beside the harness's own, for window events rather
// than keys.
class WindowEvents {
public:
    explicit WindowEvents(GameHarness& h)
    {
        al_init_user_event_source(&source);
        h.game().getKeyboard()->registerTestSource(&source);
    }
    // The game's queue outlives the test: the source must leave it before Allegro shuts down.
    ~WindowEvents() { al_destroy_user_event_source(&source); }
    void emit(ALLEGRO_EVENT_TYPE type)
    {
        // Zero-initialised, so only the type is set and every other field stays zero.
        ALLEGRO_EVENT event = {};
        event.any.type = type;
        al_emit_user_event(&source, &event, nullptr);
    }

private:
    ALLEGRO_EVENT_SOURCE source;
};

// In play, with the wave's craft on their way.
void toMovingFight(GameHarness& h)
{
    h.newGameToPlay();
    ASSERT_EQ(h.game().getState(), STATE_PLAY);
    // 30 frames is half a second of play on the stepped timer, enough for the craft to have moved
    // before any snapshot.
    h.frames(30);
}

// One press of Pause as Allegro on X delivers it: a single key event.
void pressPause(GameHarness& h)
{
    // A key-down and one frame only, with no character or release as press would send, so the game
    // must act on the down event alone.
    h.keyDown(ALLEGRO_KEY_PAUSE);
    h.frames();
}

// One case of the close test: its name in the test's name, the steps that reach the screen from a
// fresh harness, and the state expected there.
struct Screen {
    const char* name;
    std::function<void(GameHarness&)> reach;
    int state;
};
// Lets GoogleTest show the case by its name in messages instead of the struct's raw bytes.
void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

class CloseRequest : public ::testing::TestWithParam<Screen> {};

}  // namespace

TEST_P(CloseRequest, EndsTheGameAtTheNextFrame)
{
    GameHarness h;
    const Screen& screen = GetParam();
    screen.reach(h);
    ASSERT_EQ(h.game().getState(), screen.state);
    // Made after reach, so its source joins the queue only once the screen is up; declared after
    // h, it is destroyed first.
    WindowEvents window(h);
    window.emit(ALLEGRO_EVENT_DISPLAY_CLOSE);
    // One frame must be enough for STATE_EXIT on every screen.
    h.frames();
    EXPECT_EQ(h.game().getState(), STATE_EXIT);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, CloseRequest,
    ::testing::Values(
        Screen{"Intro", [](GameHarness&) {}, STATE_INTRO},
        Screen{"Menu", [](GameHarness& h) { h.press(ALLEGRO_KEY_ENTER); }, STATE_MENU},
        Screen{"Play", [](GameHarness& h) { h.newGameToPlay(); }, STATE_PLAY},
        Screen{"Paused",
               [](GameHarness& h) {
                   // Paused play still reports STATE_PLAY; the close must end it although the
                   // fight is halted.
                   h.newGameToPlay();
                   pressPause(h);
               },
               STATE_PLAY},
        Screen{"Results",
               [](GameHarness& h) {
                   h.newGameToPlay();
                   h.press(ALLEGRO_KEY_F6);  // debug: the wave ends at once
               },
               STATE_END_WAVE},
        Screen{"Shop",
               [](GameHarness& h) {
                   h.newGameToPlay();
                   h.press(ALLEGRO_KEY_F6);
                   h.press(ALLEGRO_KEY_DOWN);  // "GO TO SHOP!"
                   h.press(ALLEGRO_KEY_ENTER);
               },
               STATE_SHOP}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

TEST(WindowFocus, LeavingHaltsTheFightAndNoTurnKeyStaysHeldAfterComingBack)
{
    GameHarness h;
    Game& game = h.game();
    ASSERT_NO_FATAL_FAILURE(toMovingFight(h));
    WindowEvents window(h);

    h.keyDown(ALLEGRO_KEY_RIGHT);
    h.frames(10);
    // Read after ten frames of holding and compared five frames later, so the turn is seen while
    // the key is still down.
    const float turned = game.getPlayer()->getCannonAngle(0);
    h.frames(5);
    ASSERT_NE(game.getPlayer()->getCannonAngle(0), turned) << "the held key turns the cannons";

    // The player leaves; the key is released in the other window, so no release comes here.
    window.emit(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
    h.frames();
    // Taken one frame after the switch, which lets that frame's change settle before the 60 frames
    // that must change nothing.
    const std::vector<float> halted = fightState(game);
    h.frames(60);
    EXPECT_EQ(fightState(game), halted) << "nothing runs while the window is unfocused";

    window.emit(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    h.frames();
    // Read one frame after focus returns, so anything that frame does is already counted; the next
    // 30 frames must leave the angle alone.
    const float back = game.getPlayer()->getCannonAngle(0);
    h.frames(30);
    EXPECT_EQ(game.getPlayer()->getCannonAngle(0), back) << "the turn key is no longer held";
    EXPECT_NE(fightState(game), halted) << "the fight goes on";
    EXPECT_EQ(game.getState(), STATE_PLAY);
}

// A turn key and Pause that come while the window is unfocused must neither turn the cannons nor
// pause the fight once focus is back.
TEST(WindowFocus, KeysThatArriveWhileUnfocusedHoldNothing)
{
    GameHarness h;
    Game& game = h.game();
    ASSERT_NO_FATAL_FAILURE(toMovingFight(h));
    WindowEvents window(h);

    window.emit(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
    h.keyDown(ALLEGRO_KEY_LEFT);
    h.keyDown(ALLEGRO_KEY_PAUSE);
    // Three frames take the queued events while the window is still unfocused.
    h.frames(3);
    window.emit(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    h.frames();
    const float back = game.getPlayer()->getCannonAngle(0);
    h.frames(30);
    EXPECT_EQ(game.getPlayer()->getCannonAngle(0), back);
    EXPECT_FALSE(game.isPaused());
}

namespace {

// One pause case: the harness config, the key action under test, and whether it must pause.
struct PauseCase {
    const char* name;
    const char* config;
    std::function<void(GameHarness&)> press;
    bool pauses;
};
void PrintTo(const PauseCase& c, std::ostream* out)
{
    *out << c.name;
}

// A full stroke of P, unlike pressPause's lone key-down.
void pressP(GameHarness& h)
{
    h.press(ALLEGRO_KEY_P);
}

class PauseKey : public ::testing::TestWithParam<PauseCase> {};

}  // namespace

TEST_P(PauseKey, StopsTheFightUntilPressedAgain)
{
    const PauseCase& c = GetParam();
    // The case's config replaces the harness default, so these runs have no debug line.
    GameHarness h(c.config);
    Game& game = h.game();
    ASSERT_NO_FATAL_FAILURE(toMovingFight(h));

    c.press(h);
    ASSERT_EQ(game.isPaused(), c.pauses);
    const std::vector<float> before = fightState(game);
    h.frames(60);
    // Paused, the 60 frames must leave every value as it was; unpaused, something must have moved.
    EXPECT_EQ(fightState(game) == before, c.pauses);
    EXPECT_EQ(game.getState(), STATE_PLAY);
    if (!c.pauses)
        return;
    // The same key resumes, after which ten frames must change the snapshot.
    c.press(h);
    EXPECT_FALSE(game.isPaused());
    h.frames(10);
    EXPECT_NE(fightState(game), before);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PauseKey,
    ::testing::Values(PauseCase{"Pause", "[fullscreen] 0\n", pressPause, true},
                      PauseCase{"P", "[fullscreen] 0\n", pressP, true},
                      // P bound to the first cannon fires it instead.
                      PauseCase{"PBoundToAControl", "[fullscreen] 0\n[key_fire1] 16\n", pressP,
                                false}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });
