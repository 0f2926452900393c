#include "engine/ZE_Keyboard.h"

#include <allegro5/allegro.h>

ZE_Keyboard::ZE_Keyboard() : eventQueue(al_create_event_queue()), event()
{
    al_register_event_source(eventQueue, al_get_keyboard_event_source());
    clearKeys();
}

void ZE_Keyboard::getEvent()
{
    resetDownKeys();
    resetUpKeys();
    pads.newPoll();
    while (al_get_next_event(eventQueue, &event)) {
        if (takeWindowEvent() || takePadEvent())
            continue;
        const int key = event.keyboard.keycode;
        const bool down = event.type == ALLEGRO_EVENT_KEY_DOWN;
        if ((!down && event.type != ALLEGRO_EVENT_KEY_UP) || !valid(key))
            return;
        if (key == ALLEGRO_KEY_PAUSE) {
            // Allegro on X drops the releases of Pause and turns its presses alternately into
            // a key-down and a key-up: either is one press, and the key is never held.
            downKeys[key] = focused;
        } else if (down) {
            // A key that goes down while the window is unfocused would never see its release
            // (X sends it to the other window): it is not taken as held.
            downKeys[key] = focused;
            pressedKeys[key] = focused;
        } else {
            upKeys[key] = true;
            pressedKeys[key] = false;
        }
        return;
    }
}

bool ZE_Keyboard::takeWindowEvent()
{
    switch (event.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        closeRequested = true;
        return true;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        // Keys released in another window send no release here: let go of every key, on
        // leaving and again on coming back.
        focused = event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_IN;
        clearKeys();
        return true;
    default:
        // Other window events (an expose, say) change nothing here.
        return event.type >= ALLEGRO_EVENT_DISPLAY_EXPOSE &&
               event.type <= ALLEGRO_EVENT_DISPLAY_RESUME_DRAWING;
    }
}

bool ZE_Keyboard::takePadEvent()
{
    switch (event.type) {
    case ALLEGRO_EVENT_JOYSTICK_AXIS:
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP:
    case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
        pads.handle(event.joystick, focused);
        return true;
    default:
        return false;
    }
}

bool ZE_Keyboard::keyDown(int key) const
{
    return valid(key) && downKeys[key];
}

bool ZE_Keyboard::keyPressed(int key) const
{
    return valid(key) && pressedKeys[key];
}

void ZE_Keyboard::resetDownKeys()
{
    for (bool& k : downKeys)
        k = false;
}

void ZE_Keyboard::resetUpKeys()
{
    for (bool& k : upKeys)
        k = false;
}

void ZE_Keyboard::resetPressedKeys()
{
    for (bool& k : pressedKeys)
        k = false;
}

void ZE_Keyboard::clearKeys()
{
    resetDownKeys();
    resetUpKeys();
    resetPressedKeys();
    pads.release();
}

void ZE_Keyboard::watchWindow(ALLEGRO_DISPLAY* display)
{
    al_register_event_source(eventQueue, al_get_display_event_source(display));
}

void ZE_Keyboard::registerTestSource(ALLEGRO_EVENT_SOURCE* source)
{
    al_register_event_source(eventQueue, source);
}

void ZE_Keyboard::watchPads(const ZE_Gamepad::Remap& remap)
{
    pads.setRemap(remap);
    if (al_is_joystick_installed())
        al_register_event_source(eventQueue, al_get_joystick_event_source());
    pads.reconfigure();
}
