/*
 * Keeps up to kPads gamepads in fixed slots and merges their input. reconfigure() matches the
 * slots against the joysticks Allegro lists, plug() fills a free slot, and handle() routes each
 * event to the slot whose key it carries. held() and down() are true when any slot's pad reports
 * the control. The lost flag is raised when a slot is emptied and cleared by newPoll(), so
 * wasLost() tells of losses since the last poll.
 */
#include "engine/ZE_Pads.h"

#include <allegro5/allegro.h>

#include <algorithm>

namespace {

// The stick count is capped at ZE_Gamepad::kSticks so the per-stick axes and digital entries stay
// inside their arrays; a missing name becomes empty.
ZE_Gamepad::Info infoOf(ALLEGRO_JOYSTICK* joystick)
{
    ZE_Gamepad::Info info;
    const char* name = al_get_joystick_name(joystick);
    info.name = name ? name : "";
    info.buttons = al_get_joystick_num_buttons(joystick);
    info.sticks = std::min(al_get_joystick_num_sticks(joystick), ZE_Gamepad::kSticks);
    for (int s = 0; s < info.sticks; ++s) {
        info.axes[s] = al_get_joystick_num_axes(joystick, s);
        info.digital[s] = (al_get_joystick_stick_flags(joystick, s) & ALLEGRO_JOYFLAG_DIGITAL) != 0;
    }
    return info;
}

}  // namespace

void ZE_Pads::reconfigure()
{
    const bool installed = al_is_joystick_installed();
    if (installed)
        al_reconfigure_joysticks();
    const int listed = installed ? al_get_num_joysticks() : 0;
    // A slot survives only if its key is one of the listed joysticks and that joystick is still
    // active; otherwise it is emptied, which drops everything its pad held.
    for (Slot& slot : slots) {
        if (!slot.key)
            continue;
        bool present = false;
        for (int i = 0; i < listed && !present; ++i) {
            ALLEGRO_JOYSTICK* joystick = al_get_joystick(i);
            present = joystick == slot.key && al_get_joystick_active(joystick);
        }
        if (!present) {
            slot = Slot();
            lost = true;
        }
    }
    // Every listed active joystick not yet in a slot is plugged, until the slots run out.
    for (int i = 0; i < listed; ++i) {
        ALLEGRO_JOYSTICK* joystick = al_get_joystick(i);
        if (joystick && al_get_joystick_active(joystick) && !find(joystick))
            plug(joystick, infoOf(joystick));
    }
}

void ZE_Pads::plug(const void* key, const ZE_Gamepad::Info& info)
{
    // Empty slots have a null key, so find(nullptr) returns the first free one; a null key, a full
    // table or an already plugged key leaves the slots unchanged.
    Slot* slot = find(nullptr);
    if (key && slot && !find(key))
        *slot = {key, ZE_Gamepad(info, remap)};
}

ZE_Pads::Slot* ZE_Pads::find(const void* key)
{
    for (Slot& slot : slots)
        if (slot.key == key)
            return &slot;
    return nullptr;
}

void ZE_Pads::handle(const ALLEGRO_JOYSTICK_EVENT& event, bool focused)
{
    if (event.type == ALLEGRO_EVENT_JOYSTICK_CONFIGURATION) {
        reconfigure();
        return;
    }
    const void* key = event.id;
    if (!key)
        key = event.source;
    Slot* slot = find(key);
    if (slot)
        slot->pad.handle(event, focused);
}

void ZE_Pads::newPoll()
{
    lost = false;
    for (Slot& slot : slots)
        slot.pad.newPoll();
}

void ZE_Pads::release()
{
    for (Slot& slot : slots)
        slot.pad.release();
}

bool ZE_Pads::held(ZE_Control control) const
{
    for (const Slot& slot : slots)
        if (slot.pad.held(control))
            return true;
    return false;
}

bool ZE_Pads::down(ZE_Control control) const
{
    for (const Slot& slot : slots)
        if (slot.pad.down(control))
            return true;
    return false;
}

int ZE_Pads::count() const
{
    int n = 0;
    for (const Slot& slot : slots)
        n += slot.key ? 1 : 0;
    return n;
}
