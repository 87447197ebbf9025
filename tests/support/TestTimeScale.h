#pragma once
// How much slower than a plain machine the tests run: 1 normally, more under an emulator (the
// cross build's tests under qemu set GT_TEST_TIME_SCALE). Tests that bound how long something may
// take, or give a peer a deadline, multiply their times by it.
#include <cstdlib>

namespace testsupport {

inline double TimeScale() {
    const char* s = std::getenv("GT_TEST_TIME_SCALE");
    double v = s ? std::atof(s) : 1.0;
    return v >= 1.0 ? v : 1.0;
}

}  // namespace testsupport
