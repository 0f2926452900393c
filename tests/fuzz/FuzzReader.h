#ifndef TESTS_FUZZ_FUZZREADER_H
#define TESTS_FUZZ_FUZZREADER_H

// What every reader's fuzz target shares: the input as a reader's text, and the game's fatal
// error turned into an exception, so that a rejected input ends one run instead of the process.

#include "engine/ZE_TextReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

struct Rejected {
    std::string message;
};

// The fatal handler of every target, installed before the first input.
void throwRejected(const std::string& message);

inline ZE_TextReader readerOf(const uint8_t* data, size_t size)
{
    return ZE_TextReader::fromText(std::string(reinterpret_cast<const char*>(data), size));
}

// A broken promise of the reader: stop here so libFuzzer keeps the input.
void require(bool holds);

// The only message a malformed text may end with.
inline void requireMalformed(const Rejected& rejected, const std::string& name)
{
    require(rejected.message == "File '" + name + "' is malformed!");
}

}  // namespace fuzz

#endif
