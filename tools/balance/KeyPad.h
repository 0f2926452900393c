#ifndef TOOLS_BALANCE_KEYPAD_H
#define TOOLS_BALANCE_KEYPAD_H

namespace testsupport {
class GameHarness;
}

namespace balance {

// The player's keys as fingers hold them. The game takes one key event a frame, so the pad
// sends at most one before each frame: a tapped key's release first, then the first held key
// that should change.
class KeyPad {
public:
    static constexpr int kLeft = 0, kRight = 1, kFire1 = 2, kFire2 = 3, kFire3 = 4;

    explicit KeyPad(testsupport::GameHarness& harness) : harness(harness) {}

    // Which of the five play keys should be down.
    void hold(int key, bool down) { wanted[key] = down; }
    void releaseAll();
    // Down now, up before the next frame (a menu key); ignored while another tap is under way
    // or a held key still has to change.
    void tap(int keycode);
    bool busy() const;
    // Sends this frame's event, if any.
    void flush();

private:
    static constexpr int kKeys = 5;

    testsupport::GameHarness& harness;
    bool wanted[kKeys] = {};
    bool down[kKeys] = {};
    int tapDown = -1;  // a tapped key waiting to be pressed
    int tapUp = -1;    // a tapped key waiting to be released
};

}  // namespace balance

#endif
