#include "engine/ZE_Gamepad.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

constexpr unsigned bit(ZE_Control control) { return 1u << control; }

// The standard gamepad key codes a pad may have. Allegro numbers a pad's buttons in the order of
// their codes, and only the codes the pad has get a number, so which button is Start depends on
// which codes come before it.
enum Code { SOUTH, EAST, NORTH, WEST, Z, TL, TR, TL2, TR2, SELECT, START, MODE, THUMBL, THUMBR };

// Xbox pads (xpad) have no digital trigger buttons; this order is also the fallback.
constexpr Code kXbox[] = {SOUTH, EAST, NORTH, WEST, TL, TR, SELECT, START, MODE, THUMBL, THUMBR};
// PlayStation pads report their triggers as buttons too.
constexpr Code kPlayStation[] = {SOUTH, EAST, NORTH, WEST,  TL,   TR,     TL2,
                                 TR2,   SELECT, START, MODE, THUMBL, THUMBR};
// Switch pads add the capture button, which comes first of the rest.
constexpr Code kSwitch[] = {SOUTH, EAST,   NORTH, WEST, Z,      TL,    TR,
                            TL2,   TR2,    SELECT, START, MODE, THUMBL, THUMBR};

bool named(std::string name, std::initializer_list<const char*> words)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : words)
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

// A trigger counts as pressed past half its travel and released again below a quarter. Allegro
// scales a released 0..255 trigger to -1; before its first event it reads 0, but no event means
// nothing pressed here.
constexpr float kTriggerEnter = 0.0f;
constexpr float kTriggerLeave = -0.5f;
constexpr float kDpadEnter = 0.5f;

}  // namespace

ZE_Gamepad::ZE_Gamepad(const Info& info, const Remap& remap)
{
    if (remap.deadZone >= 5 && remap.deadZone <= 95) {
        enter = static_cast<float>(remap.deadZone) / 100.0f;
        leave = enter * 0.7f;
    }
    mapButtons(info, remap);
    mapSticks(info);
}

void ZE_Gamepad::mapButtons(const Info& info, const Remap& remap)
{
    const bool xbox = named(info.name, {"x-box", "xbox"});
    const bool playStation = named(info.name, {"sony", "playstation", "dualsense", "dualshock"});
    const bool nintendo = named(info.name, {"nintendo"});
    // Unnamed pads by their buttons: thirteen are a PlayStation's, fourteen a Switch's.
    const Code* order = kXbox;
    int known = static_cast<int>(std::size(kXbox));
    if (playStation || (!xbox && !nintendo && info.buttons == 13)) {
        order = kPlayStation;
        known = static_cast<int>(std::size(kPlayStation));
    } else if (nintendo || (!xbox && info.buttons == 14)) {
        order = kSwitch;
        known = static_cast<int>(std::size(kSwitch));
    }

    const unsigned roleControls[ROLE_COUNT] = {bit(CONTROL_FIRE1), bit(CONTROL_FIRE2),
                                               bit(CONTROL_FIRE3),
                                               bit(CONTROL_PAUSE) | bit(CONTROL_CONFIRM),
                                               bit(CONTROL_BACK)};
    const int buttons = std::clamp(info.buttons, 0, kButtons);
    // A role given to a button the pad has leaves the layout's own button for it.
    auto remapped = [&](int role) {
        return remap.button[role] >= 1 && remap.button[role] <= buttons;
    };
    for (int b = 0; b < std::min(buttons, known); ++b) {
        int role = -1;
        switch (order[b]) {
        case SOUTH: role = ROLE_FIRE1; break;
        case EAST: role = ROLE_FIRE2; break;
        case NORTH:
        case WEST: role = ROLE_FIRE3; break;
        case START: role = ROLE_START; break;
        case SELECT: role = ROLE_BACK; break;
        // The shoulders (and triggers that are buttons) fire too, but are not remapped.
        case TR:
        case TR2: buttonControls[b] |= bit(CONTROL_FIRE1); break;
        case TL:
        case TL2: buttonControls[b] |= bit(CONTROL_FIRE2); break;
        default: break;
        }
        if (role >= 0 && !remapped(role))
            buttonControls[b] |= roleControls[role];
    }
    for (int role = 0; role < ROLE_COUNT; ++role)
        if (remapped(role))
            buttonControls[remap.button[role] - 1] |= roleControls[role];
}

void ZE_Gamepad::mapSticks(const Info& info)
{
    const unsigned left = bit(CONTROL_LEFT), right = bit(CONTROL_RIGHT);
    const unsigned up = bit(CONTROL_UP), down = bit(CONTROL_DOWN);
    const int sticks = std::clamp(info.sticks, 0, kSticks);
    int analogue[kSticks];
    int twoAxes = 0;
    int single[kSticks];
    int oneAxis = 0;
    for (int s = 0; s < sticks; ++s) {
        const int n = std::clamp(info.axes[s], 0, kAxes);
        if (info.digital[s] && n >= 2)
            setStick(s, AXIS_DPAD, left, right, up, down);  // every d-pad turns and moves
        else if (!info.digital[s] && n >= 2)
            analogue[twoAxes++] = s;
        else if (!info.digital[s] && n == 1)
            single[oneAxis++] = s;
    }
    if (twoAxes > 0)
        setStick(analogue[0], AXIS_STICK, left, right, up, down);
    // Evdev pads list their axes as X, Y, Z, RX, RY, RZ: Allegro pairs them into the left
    // stick, then the left trigger (Z) with the right stick's X, then its Y with the right
    // trigger (RZ). Three such sticks in a row are that pad.
    if (twoAxes >= 3 && analogue[1] == analogue[0] + 1 && analogue[2] == analogue[0] + 2) {
        axes[analogue[1]][0] = {AXIS_TRIGGER, 0, bit(CONTROL_FIRE2), 0};
        axes[analogue[2]][1] = {AXIS_TRIGGER, 0, bit(CONTROL_FIRE1), 0};
    } else if (oneAxis == 2) {
        // Triggers as gas (right) and brake (left), each a stick of its own, in that order.
        axes[single[0]][0] = {AXIS_TRIGGER, 0, bit(CONTROL_FIRE1), 0};
        axes[single[1]][0] = {AXIS_TRIGGER, 0, bit(CONTROL_FIRE2), 0};
    }
}

void ZE_Gamepad::setStick(int stick, AxisKind kind, unsigned negative0, unsigned positive0,
                          unsigned negative1, unsigned positive1)
{
    axes[stick][0] = {kind, negative0, positive0, 0};
    axes[stick][1] = {kind, negative1, positive1, 0};
}

void ZE_Gamepad::handle(const ALLEGRO_JOYSTICK_EVENT& event, bool focused)
{
    switch (event.type) {
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP: {
        const int b = event.button;
        const bool on = event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN;
        if (b < 0 || b >= kButtons || buttonOn[b] == on)
            return;
        buttonOn[b] = on;
        turn(buttonControls[b], on, focused);
        return;
    }
    case ALLEGRO_EVENT_JOYSTICK_AXIS:
        if (event.stick >= 0 && event.stick < kSticks && event.axis >= 0 && event.axis < kAxes)
            moveAxis(axes[event.stick][event.axis], event.pos, focused);
        return;
    default:
        return;
    }
}

void ZE_Gamepad::moveAxis(Axis& axis, float position, bool focused)
{
    // Wild values are clamped; one that is not a number at all counts as the rest position.
    float p = position == position ? std::clamp(position, -1.0f, 1.0f) : 0.0f;
    int next = 0;
    switch (axis.kind) {
    case AXIS_NONE:
        return;
    case AXIS_TRIGGER:
        next = p > (axis.state ? kTriggerLeave : kTriggerEnter) ? 1 : 0;
        break;
    case AXIS_DPAD:
        next = p > kDpadEnter ? 1 : p < -kDpadEnter ? -1 : 0;
        break;
    case AXIS_STICK:
        if (axis.state == 1 && p >= leave)
            next = 1;
        else if (axis.state == -1 && p <= -leave)
            next = -1;
        else
            next = p > enter ? 1 : p < -enter ? -1 : 0;
        break;
    }
    if (next == axis.state)
        return;
    if (axis.state != 0)
        turn(axis.state > 0 ? axis.positive : axis.negative, false, focused);
    axis.state = next;
    if (next != 0)
        turn(next > 0 ? axis.positive : axis.negative, true, focused);
}

void ZE_Gamepad::turn(unsigned controls, bool on, bool focused)
{
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        if (!(controls & bit(static_cast<ZE_Control>(c))))
            continue;
        if (on) {
            // Only the first source to go on presses the control. Unfocused, the window would
            // not see the keys: the pad is not taken as held either.
            if (sources[c]++ == 0) {
                edges[c] = focused;
                suppressed[c] = !focused;
            }
        } else if (sources[c] > 0 && --sources[c] == 0) {
            suppressed[c] = false;
        }
    }
}

void ZE_Gamepad::newPoll()
{
    std::fill(std::begin(edges), std::end(edges), false);
}

void ZE_Gamepad::release()
{
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        suppressed[c] = sources[c] > 0;
        edges[c] = false;
    }
}

bool ZE_Gamepad::held(ZE_Control control) const
{
    return control >= 0 && control < CONTROL_COUNT && sources[control] > 0 &&
           !suppressed[control];
}

bool ZE_Gamepad::down(ZE_Control control) const
{
    return control >= 0 && control < CONTROL_COUNT && edges[control];
}
