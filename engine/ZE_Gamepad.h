#ifndef ENGINE_ZE_GAMEPAD_H
#define ENGINE_ZE_GAMEPAD_H

#include "engine/ZE_Control.h"

#include <string>

struct ALLEGRO_JOYSTICK_EVENT;

// One pad as Allegro reports it: which of its buttons and axes do what is worked out once from
// that report (Allegro 5.2.8 has no mapping database), then its events become the game's
// controls, held (a level) and just pressed (an edge, until the next poll). Every input is
// checked: a button, stick or axis the pad does not have, or a value outside -1..1, changes
// nothing it should not.
class ZE_Gamepad {
public:
    static constexpr int kButtons = 32;  // Allegro's limits
    static constexpr int kSticks = 16;
    static constexpr int kAxes = 3;

    // What Allegro tells of a pad: its name, the number of its buttons, its sticks' axes and
    // whether each stick is digital (a d-pad) or analogue.
    struct Info {
        std::string name;
        int buttons = 0;
        int sticks = 0;
        int axes[kSticks] = {};
        bool digital[kSticks] = {};
    };

    // The roles a player may give to other buttons in config.cfg.
    enum Role { ROLE_FIRE1, ROLE_FIRE2, ROLE_FIRE3, ROLE_START, ROLE_BACK, ROLE_COUNT };
    struct Remap {
        // Buttons as Allegro names them, 1 for "B1"; 0, or a button the pad does not have,
        // keeps the layout's own.
        int button[ROLE_COUNT] = {};
        // How far (in percent of its travel) a stick must go to count.
        int deadZone = 50;
    };

    // A pad that does nothing: every event is ignored.
    ZE_Gamepad() = default;
    ZE_Gamepad(const Info& info, const Remap& remap);

    void handle(const ALLEGRO_JOYSTICK_EVENT& event, bool focused);
    // The start of a poll: the last one's edges end.
    void newPoll();
    // Lets go of everything: a control still held stays released until let go and used again.
    void release();
    bool held(ZE_Control control) const;
    bool down(ZE_Control control) const;

private:
    enum AxisKind : unsigned char { AXIS_NONE, AXIS_STICK, AXIS_DPAD, AXIS_TRIGGER };
    struct Axis {
        AxisKind kind = AXIS_NONE;
        unsigned negative = 0;  // controls below the zone (a trigger has none)
        unsigned positive = 0;  // controls beyond it, or of the pressed trigger
        int state = 0;          // -1, 0 or 1
    };

    void mapButtons(const Info& info, const Remap& remap);
    void mapSticks(const Info& info);
    void setStick(int stick, AxisKind kind, unsigned negative0, unsigned positive0,
                  unsigned negative1, unsigned positive1);
    void moveAxis(Axis& axis, float position, bool focused);
    // A source (a button, a direction of an axis) going on or off, for all its controls.
    void turn(unsigned controls, bool on, bool focused);

    unsigned buttonControls[kButtons] = {};
    bool buttonOn[kButtons] = {};
    Axis axes[kSticks][kAxes];
    float enter = 0.5f;  // a stick's direction goes on beyond this
    float leave = 0.35f; // and off only within this: no chatter at the zone's edge
    int sources[CONTROL_COUNT] = {};
    bool suppressed[CONTROL_COUNT] = {};
    bool edges[CONTROL_COUNT] = {};
};

#endif
