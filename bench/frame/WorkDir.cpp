/*
 * Outside Emscripten, the constructor makes a fresh /tmp directory through mkdtemp, writes
 * config.cfg into it, links the start directory's data and moves into it, exiting on any failure.
 * The destructor removes the link, the file and the directory. Under Emscripten both do nothing.
 */
#include "frame/WorkDir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#ifdef __EMSCRIPTEN__

WorkDir::WorkDir(const std::string&) {}
WorkDir::~WorkDir() = default;

#else

WorkDir::WorkDir(const std::string& program)
{
    char cwd[4096];
    std::string name = "/tmp/" + program + ".XXXXXX";
    if (!getcwd(cwd, sizeof cwd) || !mkdtemp(name.data())) {
        std::fprintf(stderr, "%s: no working directory\n", program.c_str());
        std::exit(1);
    }
    const std::string home = cwd;
    path = name;
    std::ofstream(path + "/config.cfg") << "[screen_resolution] 2\n[fullscreen] 0\n";
    if (symlink((home + "/data").c_str(), (path + "/data").c_str()) != 0 ||
        chdir(path.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot prepare %s\n", program.c_str(), path.c_str());
        std::exit(1);
    }
}

WorkDir::~WorkDir()
{
    unlink((path + "/data").c_str());
    unlink((path + "/config.cfg").c_str());
    rmdir(path.c_str());
}

#endif
