#include "pad/PadBed.h"

#include <umockdev.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {


struct Description {
    const char* name;
    std::vector<int> buttons;
    // Axis code, minimum, maximum, flat.
    struct Abs {
        int code, min, max, flat;
    };
    std::vector<Abs> axes;
};

const Description& describe(PadBed::Kind kind)
{
    static const Description xbox{
        "Microsoft X-Box 360 pad",
        {BTN_A, BTN_B, BTN_X, BTN_Y, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL,
         BTN_THUMBR},
        {{ABS_X, -32768, 32767, 128}, {ABS_Y, -32768, 32767, 128}, {ABS_Z, 0, 255, 0},
         {ABS_RX, -32768, 32767, 128}, {ABS_RY, -32768, 32767, 128}, {ABS_RZ, 0, 255, 0},
         {ABS_HAT0X, -1, 1, 0}, {ABS_HAT0Y, -1, 1, 0}}};
    static const Description dualSense{
        "Sony Interactive Entertainment DualSense Wireless Controller",
        {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT,
         BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR},
        {{ABS_X, 0, 255, 0}, {ABS_Y, 0, 255, 0}, {ABS_Z, 0, 255, 0}, {ABS_RX, 0, 255, 0},
         {ABS_RY, 0, 255, 0}, {ABS_RZ, 0, 255, 0}, {ABS_HAT0X, -1, 1, 0},
         {ABS_HAT0Y, -1, 1, 0}}};
    return kind == PadBed::XBOX360 ? xbox : dualSense;
}

std::string hex(const std::vector<unsigned char>& bytes)
{
    std::string text;
    char pair[3];
    for (unsigned char b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

// The answers to what Allegro asks, in umockdev's ioctl record format. Each request is matched
// with its size, which the data's length gives: 96 bytes of key bits, 8 of axis bits, a 100-byte
// name and a 24-byte struct input_absinfo per axis, as Allegro asks them on x86-64.
std::string ioctlRecord(const Description& pad, const std::string& node)
{
    std::vector<unsigned char> keys(96), abs(8), name(100);
    for (int code : pad.buttons)
        keys[code / 8] |= static_cast<unsigned char>(1u << (code % 8));
    for (const Description::Abs& a : pad.axes)
        abs[a.code / 8] |= static_cast<unsigned char>(1u << (a.code % 8));
    std::string title(pad.name);
    for (size_t i = 0; i < title.size() && i < name.size() - 1; ++i)
        name[i] = static_cast<unsigned char>(title[i]);
    std::string record = "@DEV " + node + "\n";
    record += "EVIOCGBIT(1) 96 " + hex(keys) + "\n";
    record += "EVIOCGBIT(3) 8 " + hex(abs) + "\n";
    record += "EVIOCGNAME(0) " + std::to_string(title.size() + 1) + " " + hex(name) + "\n";
    for (const Description::Abs& a : pad.axes) {
        const input_absinfo info{0, a.min, a.max, 0, a.flat, 0};
        std::vector<unsigned char> bytes(sizeof info);
        const unsigned char* raw = reinterpret_cast<const unsigned char*>(&info);
        bytes.assign(raw, raw + sizeof info);
        record += "EVIOCGABS(" + std::to_string(a.code) + ") 0 " + hex(bytes) + "\n";
    }
    return record;
}

void check(gboolean ok, GError* error, const char* what)
{
    if (!ok) {
        const std::string message = std::string(what) + ": " + (error ? error->message : "?");
        if (error)
            g_error_free(error);
        throw std::runtime_error(message);
    }
}

}  // namespace

PadBed::PadBed()
{
    bed = umockdev_testbed_new();
    gchar* dir = umockdev_testbed_get_root_dir(bed);
    root = dir;
    g_free(dir);
    // The joystick driver watches dev/input from its start: it must exist before the game
    // starts, and never be emptied (umockdev removes a directory left empty, which ends the
    // watch), so it keeps a subdirectory of its own.
    const std::string keep = root + "/dev/input/by-id";
    if (std::system(("mkdir -p '" + keep + "'").c_str()) != 0)
        throw std::runtime_error("cannot make " + keep);
    ioctlFile = root + "/pad.ioctl";
}

PadBed::~PadBed()
{
    if (plugged())
        pull();
    g_object_unref(bed);
}

void PadBed::plug(Kind kind)
{
    // Each plug is a device of a new number: umockdev keeps a removed node's name in use.
    ++plugs;
    const std::string n = std::to_string(plugs);
    node = "/dev/input/event" + n;
    parentPath = "/sys/devices/virtual/input/input" + n;
    sysPath = parentPath + "/event" + n;
    const Description& pad = describe(kind);
    std::ofstream(ioctlFile) << ioctlRecord(pad, node);
    const std::string device = "P: " + parentPath.substr(4) + "\n"
                               "E: SUBSYSTEM=input\n"
                               "E: NAME=\"" + pad.name + "\"\n"
                               "A: name=" + pad.name + "\n"
                               "\n"
                               "P: " + sysPath.substr(4) + "\n"
                               "N: " + node.substr(5) + "\n"
                               "E: DEVNAME=" + node + "\n"
                               "E: SUBSYSTEM=input\n"
                               "E: MAJOR=13\n"
                               "E: MINOR=" + std::to_string(64 + plugs) + "\n"
                               "E: ID_INPUT=1\n"
                               "E: ID_INPUT_JOYSTICK=1\n"
                               "A: dev=13:" + std::to_string(64 + plugs) + "\n";
    GError* error = nullptr;
    check(umockdev_testbed_add_from_string(bed, device.c_str(), &error), error, "add pad");
    check(umockdev_testbed_load_ioctl(bed, node.c_str(), ioctlFile.c_str(), &error), error,
          "load ioctls");
}

void PadBed::pull()
{
    umockdev_testbed_remove_device(bed, sysPath.c_str());
    umockdev_testbed_remove_device(bed, parentPath.c_str());
    sysPath.clear();
}

void PadBed::send(int type, int code, int value)
{
    const int fd = umockdev_testbed_get_dev_fd(bed, node.c_str());
    if (fd < 0)
        throw std::runtime_error("no pad to write to");
    input_event events[2] = {};
    events[0].type = static_cast<unsigned short>(type);
    events[0].code = static_cast<unsigned short>(code);
    events[0].value = value;
    events[1].type = EV_SYN;
    events[1].code = SYN_REPORT;
    if (write(fd, events, sizeof events) != static_cast<ssize_t>(sizeof events))
        throw std::runtime_error("cannot write the pad's events");
}

void PadBed::button(int code, bool down)
{
    send(EV_KEY, code, down ? 1 : 0);
}

void PadBed::axis(int code, int value)
{
    send(EV_ABS, code, value);
}

void PadBed::press(int code)
{
    // The game takes all of a pad's events waiting at a frame's poll: two presses within one
    // frame are one. A quarter of a second apart, each is a frame of its own even on a loaded
    // machine.
    button(code, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    button(code, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

std::vector<std::string> PadBed::environment() const
{
    // Kept after any preload already there (a sanitized build's own).
    const char* preload = std::getenv("LD_PRELOAD");
    std::string value = "libumockdev-preload.so.0";
    if (preload && *preload)
        value += std::string(":") + preload;
    return {"LD_PRELOAD=" + value, "UMOCKDEV_DIR=" + root};
}

}  // namespace testsupport
