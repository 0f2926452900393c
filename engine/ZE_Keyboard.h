#ifndef ENGINE_ZE_KEYBOARD_H
#define ENGINE_ZE_KEYBOARD_H

#include "engine/ZE_Pads.h"

#include <allegro5/events.h>

struct ALLEGRO_DISPLAY;

// The one home of the game's input. Turns keyboard events into three tables polled once a
// frame: keys that went down at the last poll (an edge), keys that went up, and keys held (a
// level). One key event per poll. The window's own events (close request, focus) and the pads'
// share the queue, so they keep their order among the keys; every one waiting before the
// poll's key event is taken at the poll, none is lost behind the keys.
class ZE_Keyboard {
public:
    static constexpr int kKeys = 227;

    ZE_Keyboard();

    void getEvent();
    bool keyDown(int key) const;
    bool keyPressed(int key) const;
    void resetDownKeys();
    void resetUpKeys();
    void resetPressedKeys();
    // Lets go of every key and of everything held on the pads.
    void clearKeys();

    // Reads the close button and the focus of this window along with the keys.
    void watchWindow(ALLEGRO_DISPLAY* display);
    bool isCloseRequested() const { return closeRequested; }
    bool hasFocus() const { return focused; }

    // Reads the pads too (when Allegro's joystick driver is installed), laid out with the
    // player's changes; plugging and pulling are followed from then on.
    void watchPads(const ZE_Gamepad::Remap& remap);
    const ZE_Pads& getPads() const { return pads; }
    // A test plugs pads of its own making here.
    ZE_Pads& padsForTest() { return pads; }

    // Lets a test feed its own events (a user event source) through the real queue.
    void registerTestSource(ALLEGRO_EVENT_SOURCE* source);

private:
    static bool valid(int key) { return key >= 0 && key < kKeys; }
    // True for a window event, which does not use up the poll's one key event.
    bool takeWindowEvent();
    // True for a pad's event (or a pad plugged or pulled), which does not use it up either.
    bool takePadEvent();

    ALLEGRO_EVENT_QUEUE* eventQueue;
    ALLEGRO_EVENT event;
    bool downKeys[kKeys];
    bool upKeys[kKeys];
    bool pressedKeys[kKeys];
    bool closeRequested = false;
    bool focused = true;
    ZE_Pads pads;
};

#endif
