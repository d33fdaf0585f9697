// The test programs' main() on Windows: GoogleTest's own, except that the process ends as soon
// as the tests have run and their output is flushed. A finished mingw-built test program was
// seen to hang in the libraries' unload handlers under Wine, which would fail a passed test by
// its timeout.
#include <gtest/gtest.h>

#include "common/os/os_primitives.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  common::os::endProcessNow(RUN_ALL_TESTS());
}
