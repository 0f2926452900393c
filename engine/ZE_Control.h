#ifndef ENGINE_ZE_CONTROL_H
#define ENGINE_ZE_CONTROL_H

// What a player asks of the game, whichever device asked it: the screens read these, the
// keyboard's bindings and the pads' layouts produce them.
enum ZE_Control : int {
    CONTROL_LEFT,
    CONTROL_RIGHT,
    CONTROL_UP,
    CONTROL_DOWN,
    CONTROL_FIRE1,
    CONTROL_FIRE2,
    CONTROL_FIRE3,
    CONTROL_CONFIRM,  // Enter or Space; a pad's Start
    CONTROL_PAUSE,    // Pause or P; a pad's Start
    CONTROL_BACK,     // Escape; a pad's Back or Select
    CONTROL_COUNT
};

#endif
