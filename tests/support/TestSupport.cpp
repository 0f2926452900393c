/*
 * Provides the test programs' shared tools: a fatal handler that prints and exits without a box,
 * scratch directories, a private X server, a child process running the game, shell helpers around
 * xdotool and ImageMagick's import, PNG readback with pixel statistics, and small file writers.
 * Allegro's trace lines go to a bounded in-memory tail that endWithoutErrorBox prints after the
 * message, so only lines logged after endFatalErrorsWithoutBox are kept. Xvfb and GameProcess each
 * own one forked child and reap it in their destructors; GameProcess stores the exit status once
 * waitExit or running has reaped it. The image helpers all read the buffer Image::load fills:
 * three bytes per pixel, row-major.
 */
#include "support/TestSupport.h"

#include "engine/ZE_Util.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {
// The end of what Allegro has logged in this process (warnings and errors, as the allegro5.cfg
// beside the tests asks), told with a fatal error: why a display or a file was refused.
std::string allegroLog;

// Appends each line and then trims from the front, so only the newest 8192 characters survive: at
// 8200 characters the first 8 are dropped, which may cut the oldest line in the middle.
void keepAllegroLine(const char* line)
{
    constexpr std::string::size_type kKept = 8192;
    allegroLog += line;
    if (allegroLog.size() > kKept)
        allegroLog.erase(0, allegroLog.size() - kKept);
}

void sleepSeconds(double s)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// SIGKILL cannot be caught or ignored, so the blocking waitpid after it returns, and reaping
// leaves no zombie behind; pids of 0 or below are skipped because kill would then signal a process
// group or every process.
void killAndReap(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
}  // namespace

// From here on, Allegro's trace lines go to keepAllegroLine, and a fatal error goes to
// endWithoutErrorBox, which prints them.
void endFatalErrorsWithoutBox()
{
    al_register_trace_handler(keepAllegroLine);
    ZE_Util::setFatalHandler(endWithoutErrorBox);
}

// Uses exit rather than _exit, so atexit handlers and static destructors still run before the
// process ends with status 1.
void endWithoutErrorBox(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    if (!allegroLog.empty())
        std::fprintf(stderr, "Allegro's log before it:\n%s", allegroLog.c_str());
    std::fflush(stderr);
    std::exit(1);
}

TempDir::TempDir()
{
    // mkdtemp replaces the six X's in place and creates the directory, so the pattern must be a
    // writable array; a failure aborts at once, since nothing after it has a directory to work in.
    char pattern[] = "/tmp/twinguard-test-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    dir = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps remove_all from throwing out of a destructor; a directory it
    // cannot remove is left behind without notice.
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

Xvfb::Xvfb(int width, int height)
{
    // Xvfb picks a free display number itself and writes it to the pipe once it is ready, so
    // tests running side by side never race for one. Without -noreset it would reset whenever
    // its last client left (the game between two xdotool calls, say), refusing connections
    // meanwhile.
    int fds[2];
    // Without a pipe, pid stays -1 and display empty: name() then returns an empty string and the
    // destructor does nothing.
    if (pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The write end keeps its descriptor number in the child across exec, so this number tells
    // Xvfb where to write the display.
    const std::string writeEnd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the atexit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // The parent closes its copy of the write end, or read below would never see end-of-file if
    // Xvfb died without writing, and the loop would hang.
    close(fds[1]);
    std::string number;
    char c;
    // One byte at a time up to the newline: "1" followed by a newline gives the display ":1";
    // end-of-file or an error ends the loop with what was read.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!number.empty())
        display = ":" + number;
}

Xvfb::~Xvfb()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

GameProcess::GameProcess(const std::string& workDir, const std::string& display)
    : GameProcess(workDir, display, TWINGUARD_BIN, {})
{
}

GameProcess::GameProcess(const std::string& workDir, const std::string& display,
                         const std::string& program, const std::vector<std::string>& environment)
    : errFile(workDir + "/stderr.txt")
{
    // A failed fork leaves pid at -1, and every member then treats the program as ended: running
    // returns false and waitExit returns the stored -1.
    pid = fork();
    if (pid == 0) {
        // 126 for a failed chdir and 127 for a failed exec let waitExit's result tell the two
        // apart.
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        // The output files are truncated so each run's text stands alone, and standard input is
        // /dev/null so the program never reads the test's terminal.
        int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // An empty display removes DISPLAY, so a test can see how the program behaves with no X
        // server at all.
        if (display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display.c_str(), 1);
        // Sound goes to null outputs, for ALSA through the suite's config file and for OpenAL Soft
        // through its driver list, so no sound device is needed.
        setenv("ALSA_CONFIG_PATH", SOURCE_DIR "/tests/alsa-null.conf", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        // Applied after the defaults above, so a test may also override or remove DISPLAY and the
        // audio variables; only the first '=' splits, so "A=b=c" sets A to "b=c".
        for (const std::string& entry : environment) {
            const std::string::size_type equals = entry.find('=');
            if (equals == std::string::npos)
                unsetenv(entry.c_str());
            else
                setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
        }
        // The program gets no arguments beyond its own path as argv[0].
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

GameProcess::~GameProcess()
{
    if (pid > 0)
        killAndReap(pid);
}

// Polls every 20 ms instead of blocking, so a hung program costs at most `seconds`; a call after
// the child was reaped returns the stored status at once. An end by a signal gives 128 plus its
// number, e.g. 137 for SIGKILL.
int GameProcess::waitExit(double seconds)
{
    if (pid <= 0)
        return status;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            pid = -1;
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return status;
        }
        sleepSeconds(0.02);
    }
    // On timeout the child is killed and pid cleared while status stays -1, so later calls also
    // return -1.
    killAndReap(pid);
    pid = -1;
    return -1;
}

// Reaps a child that has ended and stores its status as waitExit does, so a following waitExit
// returns it at once.
bool GameProcess::running()
{
    if (pid <= 0)
        return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        pid = -1;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return false;
    }
    return true;
}

// Reads the file afresh on each call, so it holds whatever the program has written so far.
std::string GameProcess::stderrText() const
{
    return readFile(errFile);
}

// The command runs through the shell via popen, so quoting and redirections in it are the shell's;
// the status is the exit code, or -1 when popen fails or the shell did not exit normally.
std::string run(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return output;
    }
    char buffer[4096];
    size_t n;
    // Reads to end-of-file; pclose then waits for the shell, so the status is final.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int raw = pclose(pipe);
    if (status)
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

std::string waitForWindow(const std::string& display, const std::string& pattern,
                          double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // Only mapped windows: a toolkit may also make an unmapped window of the same name (a
        // client leader), which cannot be focused or photographed.
        std::string out = run("DISPLAY=" + display + " xdotool search --onlyvisible --name '" +
                              pattern + "' 2>/dev/null");
        std::istringstream lines(out);
        std::string id;
        // Extraction stops at whitespace, so with several matching windows only the first id
        // printed is returned.
        if (lines >> id)
            return id;
        sleepSeconds(0.1);
    }
    return "";
}

bool waitWindowGone(const std::string& display, const std::string& pattern, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // Unlike waitForWindow, this search includes unmapped windows, so it waits until no window
        // of that name is left at all.
        if (run("DISPLAY=" + display + " xdotool search --name '" + pattern + "' 2>/dev/null")
                .empty())
            return true;
        sleepSeconds(0.1);
    }
    return false;
}

void screenshot(const std::string& display, const std::string& path)
{
    // Errors are discarded, so a failed capture shows only as a missing or stale file at path.
    run("import -display " + display + " -window root '" + path + "' 2>/dev/null");
}

void pressKey(const std::string& display, const std::string& window, const std::string& key)
{
    // Held a little, so that the game's one-event-per-frame poll sees press and release
    // in separate frames as a player's key stroke would give them.
    run("DISPLAY=" + display + " xdotool windowfocus --sync " + window + " keydown " + key +
        " sleep 0.08 keyup " + key);
}

bool Image::load(const std::string& path)
{
    if (!al_is_system_installed())
        al_init();
    al_init_image_addon();
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* bitmap = al_load_bitmap(path.c_str());
    al_set_new_bitmap_flags(flags);
    if (!bitmap)
        return false;
    width = al_get_bitmap_width(bitmap);
    height = al_get_bitmap_height(bitmap);
    // Sized only after a successful load, so a failed load keeps the previous picture and a good
    // one replaces it whole.
    rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
        for (int x = 0; x < width; ++x)
            std::memcpy(&rgb[(static_cast<size_t>(y) * width + x) * 3], row + 4 * x, 3);
    }
    al_unlock_bitmap(bitmap);
    al_destroy_bitmap(bitmap);
    return true;
}

// Plain mean of the three channels, 0 to 255: pure red (255, 0, 0) gives 85. There is no bounds
// check, so x and y must lie inside the image.
int Image::brightness(int x, int y) const
{
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (p[0] + p[1] + p[2]) / 3;
}

// The rectangle excludes x1 and y1 and is clipped on the right and bottom to the image, but x0 and
// y0 are not clipped, so they must not be negative; only values above the threshold count.
int Image::countBright(int x0, int y0, int x1, int y1, int threshold) const
{
    int count = 0;
    for (int y = y0; y < y1 && y < height; ++y)
        for (int x = x0; x < x1 && x < width; ++x)
            if (brightness(x, y) > threshold)
                ++count;
    return count;
}

// A row is bright when any pixel's mean exceeds 160, and a band starts at each bright row after a
// dark one or the top edge: bright rows 10 to 19 and 30 to 39 give 2, with firstRow 10. With no
// band, firstRow is left as it was.
int textBands(const Image& image, int* firstRow)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height; ++y) {
        bool bright = false;
        for (int x = 0; x < image.width && !bright; ++x)
            bright = image.brightness(x, y) > 160;
        if (bright && !inBand) {
            ++bands;
            if (firstRow && bands == 1)
                *firstRow = y;
        }
        inBand = bright;
    }
    return bands;
}

double darkShare(const Image& image)
{
    long dark = 0;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2)
            dark += image.brightness(x, y) < 20 ? 1 : 0;
    // For a 1024x768 screenshot the loops visit 512 by 384 samples, exactly the divisor.
    return static_cast<double>(dark) / ((image.height / 2) * (image.width / 2));
}

// Compares every second pixel of screen rows y0 up to y1 with reference row y minus offsetY,
// skipping rows outside the reference; columns line up at x 0. With offsetY 100 and rows 100 to
// 300, reference rows 0 to 198 are used. A pixel matches when each channel differs by under 12.
double matchShare(const Image& screen, const Image& reference, int offsetY, int y0, int y1)
{
    long same = 0;
    long all = 0;
    for (int y = y0; y < y1 && y < screen.height; y += 2)
        for (int x = 0; x < reference.width && x < screen.width; x += 2) {
            const int ry = y - offsetY;
            if (ry < 0 || ry >= reference.height)
                continue;
            const unsigned char* a = &screen.rgb[(static_cast<size_t>(y) * screen.width + x) * 3];
            const unsigned char* b =
                &reference.rgb[(static_cast<size_t>(ry) * reference.width + x) * 3];
            ++all;
            if (std::abs(a[0] - b[0]) < 12 && std::abs(a[1] - b[1]) < 12 &&
                std::abs(a[2] - b[2]) < 12)
                ++same;
        }
    // With nothing compared, the share is 0 rather than a division by zero.
    return all ? static_cast<double>(same) / all : 0.0;
}

void linkData(const std::string& workDir, const std::string& dataDir)
{
    // A link, not a copy, so the data tree is shared; this overload throws std::filesystem_error
    // on failure, for example when workDir already has a data entry.
    std::filesystem::create_directory_symlink(dataDir, workDir + "/data");
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// A 44-byte WAV header, then the samples: the RIFF size is 36 plus the data size, the byte rate
// 44100 times 2 for one 16-bit channel. 0.5 s gives 22050 frames, 44100 data bytes and a RIFF size
// of 44136. The sine has amplitude 6000 and advances 0.05 radians per sample, about 351 Hz.
void writeTone(const std::string& path, double seconds)
{
    const uint32_t rate = 44100;
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 0.05))));
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool fileExists(const std::string& path)
{
    // Follows links, so a dangling data link counts as missing.
    return std::filesystem::exists(path);
}

}  // namespace testsupport
