/*
 * Turns the game's fatal errors into a thrown Rejected from the first input on, and aborts on any
 * failed require.
 */
#include "FuzzReader.h"

#include "engine/ZE_Util.h"

#include <cstdlib>

namespace fuzz {

void throwRejected(const std::string& message)
{
    throw Rejected{message};
}

void require(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZE_Util::setFatalHandler(fuzz::throwRejected);
    return 0;
}
