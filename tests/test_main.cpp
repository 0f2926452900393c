// The suite's own main: GoogleTest's, with one change. A fatal error in a test process prints
// its line and ends the process with status 1 at once, as the game does, but without the
// game's error box: nobody is there to click it, and the test would hang until its timeout
// instead of failing with the message. Allegro's own warnings and errors before it follow the
// message. The end-to-end tests run the real binary, box included.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::endFatalErrorsWithoutBox();
    return RUN_ALL_TESTS();
}
