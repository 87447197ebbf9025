// The main of every test program: GoogleTest with the listener that fails a test on an error it
// did not expect in the log.
#include <gtest/gtest.h>

#include "support/UnexpectedErrorListener.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::UnexpectedErrorListener);
    return RUN_ALL_TESTS();
}
