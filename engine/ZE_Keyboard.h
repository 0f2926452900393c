#ifndef ENGINE_ZE_KEYBOARD_H
#define ENGINE_ZE_KEYBOARD_H

#include <allegro5/events.h>

struct ALLEGRO_DISPLAY;

// Turns keyboard events into three tables polled once a frame: keys that went down at the
// last poll (an edge), keys that went up, and keys held (a level). One key event per poll.
// The window's own events (close request, focus) share the queue, so they keep their order
// among the keys; every one waiting is taken at the poll, none is lost behind the keys.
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
    void clearKeys();

    // Reads the close button and the focus of this window along with the keys.
    void watchWindow(ALLEGRO_DISPLAY* display);
    bool isCloseRequested() const { return closeRequested; }
    bool hasFocus() const { return focused; }

    // Lets a test feed its own events (a user event source) through the real queue.
    void registerTestSource(ALLEGRO_EVENT_SOURCE* source);

private:
    static bool valid(int key) { return key >= 0 && key < kKeys; }
    // True for a window event, which does not use up the poll's one key event.
    bool takeWindowEvent();

    ALLEGRO_EVENT_QUEUE* eventQueue;
    ALLEGRO_EVENT event;
    bool downKeys[kKeys];
    bool upKeys[kKeys];
    bool pressedKeys[kKeys];
    bool closeRequested = false;
    bool focused = true;
};

#endif
