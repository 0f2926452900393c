/*
 * Turns the wanted states of five held keys and one pending menu tap into harness key events, at
 * most one per flush. A tap's release goes first, then held-key releases, then held-key presses,
 * and only then a new tap's press.
 */
#include "tools/balance/KeyPad.h"

#include "support/GameHarness.h"

#include <allegro5/allegro.h>

namespace balance {

namespace {
// Indexed by KeyPad::kLeft through kFire3, 0 to 4.
const int kCodes[] = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_Z, ALLEGRO_KEY_X,
                      ALLEGRO_KEY_C};
}  // namespace

void KeyPad::releaseAll()
{
    for (bool& key : wanted)
        key = false;
}

bool KeyPad::busy() const
{
    if (tapDown != -1 || tapUp != -1)
        return true;
    for (int k = 0; k < kKeys; ++k)
        if (wanted[k] != down[k])
            return true;
    return false;
}

void KeyPad::tap(int keycode)
{
    // A tap made while busy is dropped rather than queued, so the caller taps again on a later
    // frame.
    if (!busy())
        tapDown = keycode;
}

void KeyPad::flush()
{
    if (tapUp != -1) {
        harness.keyUp(tapUp);
        tapUp = -1;
        return;
    }
    // Releases before presses, so Left and Right are never down together.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < kKeys; ++k) {
            const bool release = pass == 0;
            if (wanted[k] == down[k] || wanted[k] == release)
                continue;
            if (release)
                harness.keyUp(kCodes[k]);
            else
                harness.keyDown(kCodes[k]);
            // down is updated as soon as each event is sent, so a key differs from wanted only
            // until its own flush.
            down[k] = wanted[k];
            return;
        }
    if (tapDown != -1) {
        harness.keyDown(tapDown);
        tapUp = tapDown;
        tapDown = -1;
    }
}

}  // namespace balance
