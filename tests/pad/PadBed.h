#ifndef TESTS_PAD_PADBED_H
#define TESTS_PAD_PADBED_H

#include <string>
#include <vector>

struct _UMockdevTestbed;

namespace testsupport {

// Pads without a device: a umockdev test bed whose /dev/input holds evdev game pads of our own
// description (the ioctls Allegro's Linux joystick driver asks, the events it reads), for a game
// started with environment(). Plugging and pulling are seen by the game's joystick driver about
// 1 s later. One pad at a time; each plug is a device of its own.
class PadBed {
public:
    // Two pads as their Linux drivers report them: xpad's Xbox 360 pad and hid-playstation's
    // DualSense (which reports its triggers as buttons too).
    enum Kind { XBOX360, DUALSENSE };

    PadBed();
    ~PadBed();
    PadBed(const PadBed&) = delete;
    PadBed& operator=(const PadBed&) = delete;

    void plug(Kind kind);
    void pull();
    bool plugged() const { return !sysPath.empty(); }
    // Evdev codes and values, each event followed by its report.
    void button(int code, bool down);
    void axis(int code, int value);
    // A press and release, with a pause between for the game to see both.
    void press(int code);

    // What the game needs in its environment to see the bed: the preload and the bed's root.
    std::vector<std::string> environment() const;

private:
    void send(int type, int code, int value);

    _UMockdevTestbed* bed = nullptr;
    std::string root;
    std::string node;
    std::string parentPath;
    std::string sysPath;
    std::string ioctlFile;
    int plugs = 0;
};

}  // namespace testsupport

#endif
