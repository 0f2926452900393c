#ifndef BENCH_FRAME_WORKDIR_H
#define BENCH_FRAME_WORKDIR_H

#include <string>

// A benchmark's private working directory, made current while the object lives: the data of
// the directory it was started in linked in, and a windowed 1024 x 768 configuration, so the
// player's own config.cfg is neither read nor written. In a browser, where the data is packed
// into the page and the settings live in the page's storage, there is nothing to prepare.
class WorkDir {
public:
    explicit WorkDir(const std::string& program);
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

private:
    std::string path;
};

#endif
