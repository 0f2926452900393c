// Pads as Allegro 5.2.8 reports them, fed as joystick events through the keyboard's real queue
// (its test source), read back as the game's controls.
#include "engine/ZE_Gamepad.h"
#include "engine/ZE_Keyboard.h"
#include "engine/ZE_Pads.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr unsigned bit(ZE_Control c) { return 1u << c; }
constexpr unsigned kFire1 = 1u << CONTROL_FIRE1;
constexpr unsigned kFire2 = 1u << CONTROL_FIRE2;
constexpr unsigned kFire3 = 1u << CONTROL_FIRE3;
constexpr unsigned kStart = (1u << CONTROL_PAUSE) | (1u << CONTROL_CONFIRM);
constexpr unsigned kBack = 1u << CONTROL_BACK;
constexpr unsigned kLeft = 1u << CONTROL_LEFT;
constexpr unsigned kRight = 1u << CONTROL_RIGHT;
constexpr unsigned kUp = 1u << CONTROL_UP;
constexpr unsigned kDown = 1u << CONTROL_DOWN;

ZE_Gamepad::Info pad(const std::string& name, int buttons, std::vector<int> axes,
                     std::vector<bool> digital)
{
    ZE_Gamepad::Info info;
    info.name = name;
    info.buttons = buttons;
    info.sticks = static_cast<int>(axes.size());
    for (int s = 0; s < info.sticks && s < ZE_Gamepad::kSticks; ++s) {
        info.axes[s] = axes[s];
        info.digital[s] = digital[s];
    }
    return info;
}

// As measured through Allegro: an Xbox 360 pad (xpad) pairs its axes X, Y, Z, RX, RY, RZ, HAT
// into the left stick, left trigger + right X, right Y + right trigger, and the d-pad.
const ZE_Gamepad::Info kXbox =
    pad("Microsoft X-Box 360 pad", 11, {2, 2, 2, 2}, {false, false, false, true});
// A DualSense (hid-playstation): the same axes, and its triggers as buttons too.
const ZE_Gamepad::Info kDualSense = pad("Sony Interactive Entertainment DualSense Wireless Controller",
                                        13, {2, 2, 2, 2}, {false, false, false, true});
// Unnamed pads, recognised by their buttons alone.
const ZE_Gamepad::Info kThirteen = pad("USB Gamepad", 13, {2, 2, 2, 2}, {false, false, false, true});
const ZE_Gamepad::Info kSwitch =
    pad("Nintendo Switch Pro Controller", 14, {2, 2, 2}, {false, false, true});
const ZE_Gamepad::Info kXbox14 =
    pad("Xbox Wireless Controller", 14, {2, 2, 2, 2}, {false, false, false, true});
// Nothing to go by: the fallback indices, two sticks and a hat, no analogue triggers.
const ZE_Gamepad::Info kPlain = pad("Generic X", 8, {2, 2, 2}, {false, false, true});
// A pad with nothing, and one with more than Allegro gives any pad.
const ZE_Gamepad::Info kEmpty = pad("", 0, {}, {});
const ZE_Gamepad::Info kHuge = pad("Cockpit", 500, std::vector<int>(16, 40),
                                   std::vector<bool>(16, false));
// Triggers as gas and brake, each a stick of one axis.
const ZE_Gamepad::Info kGasBrake = pad("Racing pad", 11, {2, 1, 1, 2}, {false, false, false, true});

struct Event {
    ALLEGRO_EVENT_TYPE type;
    int stick;  // or the button
    int axis;
    float pos;
};
Event button(int b, bool down = true)
{
    return {down ? ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN : ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, b, 0, 0};
}
Event axis(int stick, int a, float pos) { return {ALLEGRO_EVENT_JOYSTICK_AXIS, stick, a, pos}; }

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_install_keyboard());
        keyboard = new ZE_Keyboard();
        al_init_user_event_source(&source);
        keyboard->registerTestSource(&source);
        for (ALLEGRO_EVENT_SOURCE& pad : padSources) {
            al_init_user_event_source(&pad);
            keyboard->registerTestSource(&pad);
        }
    }
    void TearDown() override
    {
        delete keyboard;
        al_destroy_user_event_source(&source);
        for (ALLEGRO_EVENT_SOURCE& pad : padSources)
            al_destroy_user_event_source(&pad);
    }

    // Each pad k sends its events through a source of its own, by which it is known.
    void plug(int k, const ZE_Gamepad::Info& info, const ZE_Gamepad::Remap& remap = {})
    {
        keyboard->padsForTest().setRemap(remap);
        keyboard->padsForTest().plug(&padSources[k], info);
    }
    void emit(const Event& e, int k = 0)
    {
        ALLEGRO_EVENT event = {};
        event.joystick.type = e.type;
        event.joystick.button = e.stick;
        event.joystick.stick = e.stick;
        event.joystick.axis = e.axis;
        event.joystick.pos = e.pos;
        ASSERT_TRUE(al_emit_user_event(&padSources[k], &event, nullptr));
    }
    void emitType(ALLEGRO_EVENT_TYPE type, int keycode = 0)
    {
        ALLEGRO_EVENT event = {};
        event.any.type = type;
        event.keyboard.keycode = keycode;
        ASSERT_TRUE(al_emit_user_event(&source, &event, nullptr));
    }
    // Every control, held and just pressed, as bit sets.
    unsigned held() const { return collect(&ZE_Pads::held); }
    unsigned down() const { return collect(&ZE_Pads::down); }
    unsigned collect(bool (ZE_Pads::*read)(ZE_Control) const) const
    {
        unsigned set = 0;
        for (int c = 0; c < CONTROL_COUNT; ++c)
            if ((keyboard->getPads().*read)(static_cast<ZE_Control>(c)))
                set |= bit(static_cast<ZE_Control>(c));
        return set;
    }

    ALLEGRO_EVENT_SOURCE source;
    ALLEGRO_EVENT_SOURCE padSources[ZE_Pads::kPads + 2];
    ZE_Keyboard* keyboard = nullptr;
};

// Each button of each kind of pad, pressed alone: what it does.
struct ButtonCase {
    const char* label;
    const ZE_Gamepad::Info* info;
    ZE_Gamepad::Remap remap;
    std::vector<unsigned> controls;  // of buttons 0, 1, 2, ...
};

ZE_Gamepad::Remap remapped(int fire1, int fire2, int fire3, int start, int back, int zone = 50)
{
    ZE_Gamepad::Remap r;
    const int buttons[] = {fire1, fire2, fire3, start, back};
    for (int role = 0; role < ZE_Gamepad::ROLE_COUNT; ++role)
        r.button[role] = buttons[role];
    r.deadZone = zone;
    return r;
}

}  // namespace

TEST_F(GamepadTest, EachButtonPlaysItsRoleByThePadsKindOrTheFallback)
{
    const ButtonCase cases[] = {
        // A, B, X, Y, LB, RB, Back, Start, Guide, left and right stick clicks.
        {"xbox", &kXbox, {}, {kFire1, kFire2, kFire3, kFire3, kFire2, kFire1, kBack, kStart, 0, 0, 0}},
        // Cross, circle, triangle, square, L1, R1, L2, R2, Create, Options, PS, L3, R3.
        {"dualsense", &kDualSense, {},
         {kFire1, kFire2, kFire3, kFire3, kFire2, kFire1, kFire2, kFire1, kBack, kStart, 0, 0, 0}},
        {"thirteen buttons, no name", &kThirteen, {},
         {kFire1, kFire2, kFire3, kFire3, kFire2, kFire1, kFire2, kFire1, kBack, kStart, 0, 0, 0}},
        // The capture button comes before the shoulders.
        {"switch", &kSwitch, {},
         {kFire1, kFire2, kFire3, kFire3, 0, kFire2, kFire1, kFire2, kFire1, kBack, kStart, 0, 0, 0}},
        {"fallback", &kPlain, {}, {kFire1, kFire2, kFire3, kFire3, kFire2, kFire1, kBack, kStart}},
        // The name wins over the count: an Xbox pad with extra buttons keeps its order.
        {"xbox with fourteen buttons", &kXbox14, {},
         {kFire1, kFire2, kFire3, kFire3, kFire2, kFire1, kBack, kStart, 0, 0, 0, 0, 0, 0}},
        // Remapped: fire 1 on B3 (X keeps its own role too), Start on B1, Back on B11; a role
        // on a button the pad lacks keeps the layout's.
        {"xbox remapped", &kXbox, remapped(3, 0, 0, 1, 11),
         {kStart, kFire2, kFire1 | kFire3, kFire3, kFire2, kFire1, 0, 0, 0, 0, kBack}},
        {"remapped beyond the pad", &kPlain, remapped(9, 32, 0, 0, 0),
         {kFire1, kFire2, kFire3, kFire3, kFire2, kFire1, kBack, kStart}},
        {"no buttons", &kEmpty, {}, {0, 0, 0}},
        {"five hundred buttons", &kHuge, {},
         {kFire1, kFire2, kFire3, kFire3, kFire2, kFire1, kBack, kStart, 0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const ButtonCase& c : cases) {
        keyboard->padsForTest() = ZE_Pads();
        plug(0, *c.info, c.remap);
        for (int b = 0; b < static_cast<int>(c.controls.size()); ++b) {
            SCOPED_TRACE(std::string(c.label) + ", button " + std::to_string(b));
            emit(button(b));
            keyboard->getEvent();
            EXPECT_EQ(held(), c.controls[b]);
            EXPECT_EQ(down(), c.controls[b]);
            emit(button(b, false));
            keyboard->getEvent();
            EXPECT_EQ(held(), 0u);
        }
    }
}

namespace {

// A pad's axes over several polls: the events before each poll, and what is held and just
// pressed after it.
struct Step {
    std::vector<Event> events;
    unsigned held;
    unsigned down;
};
struct AxisCase {
    const char* label;
    const ZE_Gamepad::Info* info;
    ZE_Gamepad::Remap remap;
    std::vector<Step> steps;
};

}  // namespace

TEST_F(GamepadTest, SticksTriggersAndTheDpadBecomeControls)
{
    const float nan = std::nanf("");
    const AxisCase cases[] = {
        {"resting and beyond the dead zone", &kXbox, {},
         {{{axis(0, 0, 0.2f), axis(0, 1, -0.45f)}, 0, 0},
          {{axis(0, 0, 0.6f)}, kRight, kRight},
          {{axis(0, 0, 1.0f)}, kRight, 0},
          {{axis(0, 0, 0.1f)}, 0, 0},
          {{axis(0, 0, -0.8f), axis(0, 1, 0.9f)}, kLeft | kDown, kLeft | kDown},
          {{axis(0, 1, -0.9f)}, kLeft | kUp, kUp}}},
        // Held at the zone's edge, the stick wobbles across it: pressed once, kept until well
        // inside.
        {"hysteresis", &kXbox, {},
         {{{axis(0, 0, 0.52f)}, kRight, kRight},
          {{axis(0, 0, 0.48f)}, kRight, 0},
          {{axis(0, 0, 0.53f)}, kRight, 0},
          {{axis(0, 0, 0.36f)}, kRight, 0},
          {{axis(0, 0, 0.34f)}, 0, 0},
          {{axis(0, 0, 0.45f)}, 0, 0},
          {{axis(0, 0, 0.51f)}, kRight, kRight}}},
        {"dead zone of 20 from config.cfg", &kXbox, remapped(0, 0, 0, 0, 0, 20),
         {{{axis(0, 0, 0.25f)}, kRight, kRight}, {{axis(0, 0, 0.15f)}, kRight, 0},
          {{axis(0, 0, 0.1f)}, 0, 0}}},
        {"d-pad", &kXbox, {},
         {{{axis(3, 0, -1.0f)}, kLeft, kLeft},
          {{axis(3, 1, 1.0f)}, kLeft | kDown, kDown},
          {{axis(3, 0, 0.0f), axis(3, 1, 0.0f)}, 0, 0},
          {{axis(3, 0, 1.0f)}, kRight, kRight}}},
        // The d-pad and the stick both turn right: let go of one, still turning.
        {"d-pad and stick together", &kXbox, {},
         {{{axis(3, 0, 1.0f), axis(0, 0, 0.9f)}, kRight, kRight},
          {{axis(3, 0, 0.0f)}, kRight, 0},
          {{axis(0, 0, 0.0f)}, 0, 0}}},
        // Before its first event a trigger reads 0.0 in Allegro; that reading and the
        // released -1.0 press nothing; past half its travel it fires.
        {"xbox triggers", &kXbox, {},
         {{{}, 0, 0},
          {{axis(1, 0, 0.0f), axis(2, 1, 0.0f)}, 0, 0},
          {{axis(1, 0, -1.0f), axis(2, 1, -1.0f)}, 0, 0},
          {{axis(1, 0, 0.9f)}, kFire2, kFire2},
          {{axis(2, 1, 1.0f)}, kFire1 | kFire2, kFire1},
          {{axis(1, 0, -0.3f)}, kFire1 | kFire2, 0},
          {{axis(1, 0, -1.0f), axis(2, 1, -1.0f)}, 0, 0}}},
        // The right stick does nothing.
        {"right stick", &kDualSense, {},
         {{{axis(1, 1, 1.0f), axis(2, 0, -1.0f)}, 0, 0}}},
        {"gas and brake", &kGasBrake, {},
         {{{axis(1, 0, 1.0f)}, kFire1, kFire1}, {{axis(2, 0, 1.0f)}, kFire1 | kFire2, kFire2}}},
        // Two analogue sticks and a hat: no triggers, the second stick does nothing.
        {"no analogue triggers", &kPlain, {},
         {{{axis(1, 0, 1.0f), axis(1, 1, 1.0f)}, 0, 0}, {{axis(2, 1, -1.0f)}, kUp, kUp}}},
        {"wild values", &kXbox, {},
         {{{axis(0, 0, 1e30f)}, kRight, kRight},
          {{axis(0, 0, nan)}, 0, 0},
          {{axis(0, 0, -1e30f)}, kLeft, kLeft},
          {{axis(99, 0, 1.0f), axis(0, 7, 1.0f), axis(-1, 0, 1.0f), axis(0, -3, 1.0f),
            button(500), button(-1)},
           kLeft, 0}}},
        {"nothing to read", &kEmpty, {},
         {{{axis(0, 0, 1.0f), axis(0, 1, 1.0f), button(0)}, 0, 0}}},
        {"sticks beyond count", &kHuge, {},
         {{{axis(0, 0, 1.0f), axis(15, 2, 1.0f), axis(16, 0, 1.0f)}, kRight, kRight}}},
    };
    for (const AxisCase& c : cases) {
        keyboard->padsForTest() = ZE_Pads();
        plug(0, *c.info, c.remap);
        int n = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string(c.label) + ", step " + std::to_string(n++));
            for (const Event& e : step.events)
                emit(e);
            keyboard->getEvent();
            EXPECT_EQ(held(), step.held);
            EXPECT_EQ(down(), step.down);
        }
    }
}

TEST_F(GamepadTest, APadPulledOutLetsGoOfAllItHeldAndItsLateEventsAreIgnored)
{
    plug(0, kXbox);
    plug(1, kDualSense);
    emit(button(0), 0);
    emit(axis(0, 0, 1.0f), 0);
    emit(button(1), 1);
    keyboard->getEvent();
    ASSERT_EQ(held(), kFire1 | kRight | kFire2);
    EXPECT_FALSE(keyboard->getPads().wasLost());

    // Allegro reports a change; with no driver to list them, neither pad is there any more.
    emitType(ALLEGRO_EVENT_JOYSTICK_CONFIGURATION);
    keyboard->getEvent();
    EXPECT_EQ(held(), 0u);
    EXPECT_EQ(keyboard->getPads().count(), 0);
    EXPECT_TRUE(keyboard->getPads().wasLost());

    // The releases of the pad that went, and anything else it still sends, change nothing.
    emit(button(0, false), 0);
    emit(button(3), 0);
    emit(axis(0, 1, 1.0f), 1);
    keyboard->getEvent();
    EXPECT_EQ(held(), 0u);
    EXPECT_EQ(down(), 0u);
    EXPECT_FALSE(keyboard->getPads().wasLost());
}

TEST_F(GamepadTest, SeveralPadsControlTogether)
{
    plug(0, kXbox);
    plug(1, kPlain);
    emit(button(0), 0);
    emit(button(0), 1);
    emit(axis(2, 0, -1.0f), 1);
    keyboard->getEvent();
    EXPECT_EQ(held(), kFire1 | kLeft);
    emit(button(0, false), 0);
    keyboard->getEvent();
    EXPECT_EQ(held(), kFire1 | kLeft);  // the other pad still holds it
    emit(button(0, false), 1);
    keyboard->getEvent();
    EXPECT_EQ(held(), kLeft);
    // A ninth pad finds no slot and is ignored.
    for (int k = 2; k < ZE_Pads::kPads + 2; ++k)
        plug(k, kXbox);
    EXPECT_EQ(keyboard->getPads().count(), ZE_Pads::kPads);
}

TEST_F(GamepadTest, ClearingAndLosingFocusLetGoUntilUsedAgain)
{
    plug(0, kXbox);
    struct Case {
        const char* label;
        std::vector<ALLEGRO_EVENT_TYPE> window;  // window events instead of clearKeys
    };
    const Case cases[] = {{"clearKeys", {}},
                          {"focus lost and back", {ALLEGRO_EVENT_DISPLAY_SWITCH_OUT,
                                                   ALLEGRO_EVENT_DISPLAY_SWITCH_IN}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        emit(button(1));
        emit(axis(0, 0, 1.0f));
        keyboard->getEvent();
        ASSERT_EQ(held(), kFire2 | kRight);
        if (c.window.empty())
            keyboard->clearKeys();
        for (ALLEGRO_EVENT_TYPE type : c.window)
            emitType(type);
        keyboard->getEvent();
        EXPECT_EQ(held(), 0u);
        emit(axis(0, 0, 0.9f));  // still past the zone: still let go
        keyboard->getEvent();
        EXPECT_EQ(held(), 0u);
        emit(button(1, false));
        emit(axis(0, 0, 0.0f));
        emit(button(1));
        emit(axis(0, 0, 1.0f));
        keyboard->getEvent();
        EXPECT_EQ(held(), kFire2 | kRight);
        EXPECT_EQ(down(), kFire2 | kRight);
        emit(button(1, false));
        emit(axis(0, 0, 0.0f));
        keyboard->getEvent();
    }
    // Pressed in another window, a pad's button is not taken as held, as a key would not be.
    emitType(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
    emit(button(0));
    keyboard->getEvent();
    EXPECT_EQ(down(), 0u);
    emitType(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    keyboard->getEvent();
    EXPECT_EQ(held(), 0u);
}

TEST_F(GamepadTest, PadEventsDoNotUseUpThePollsOneKeyEvent)
{
    plug(0, kXbox);
    emit(button(0));
    emitType(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_Z);
    emit(button(1));
    emitType(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_X);
    keyboard->getEvent();
    EXPECT_TRUE(keyboard->keyDown(ALLEGRO_KEY_Z));
    EXPECT_EQ(down(), kFire1);
    keyboard->getEvent();
    EXPECT_TRUE(keyboard->keyDown(ALLEGRO_KEY_X));
    EXPECT_FALSE(keyboard->keyDown(ALLEGRO_KEY_Z));
    EXPECT_EQ(down(), kFire2);
    EXPECT_EQ(held(), kFire1 | kFire2);
}
