#ifndef ENGINE_ZE_PADS_H
#define ENGINE_ZE_PADS_H

#include "engine/ZE_Control.h"
#include "engine/ZE_Gamepad.h"

struct ALLEGRO_JOYSTICK_EVENT;

// The pads plugged in, each laid out by its own report: all of them control the game at once.
// Plugging and pulling are followed through Allegro's configuration events; a pad that went away
// lets go of all it held. A fixed number of slots, so reading pads allocates nothing.
class ZE_Pads {
public:
    static constexpr int kPads = 8;

    // The player's changes to every pad's layout, for the pads plugged from now on.
    void setRemap(const ZE_Gamepad::Remap& value) { remap = value; }
    // Takes in the pads Allegro lists now (after rescanning, when its joystick driver is
    // installed): new ones are laid out, those no longer listed are dropped as lost.
    void reconfigure();
    // Adds a pad under its key, a ninth is ignored. A pad's events are known by its joystick
    // handle; a test's pad is known by the user event source its events come from instead,
    // since Allegro writes its own descriptor where a user event would carry the handle.
    void plug(const void* key, const ZE_Gamepad::Info& info);
    // An event of a pad that is not plugged (one that went away) is ignored.
    void handle(const ALLEGRO_JOYSTICK_EVENT& event, bool focused);
    void newPoll();
    void release();
    bool held(ZE_Control control) const;
    bool down(ZE_Control control) const;
    // A pad went away at this poll.
    bool wasLost() const { return lost; }
    int count() const;

private:
    struct Slot {
        const void* key = nullptr;
        ZE_Gamepad pad;
    };
    Slot* find(const void* key);

    Slot slots[kPads];
    ZE_Gamepad::Remap remap;
    bool lost = false;
};

#endif
