// The tests' own rules: an error nobody captured fails the test; a captured one is the test's to
// check; a development assert stops a development build unless the error is captured.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"

using namespace engine;

TEST(UnexpectedErrorTest, AnErrorNobodyCapturedFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(Debug::LogError("the bin has no lid"), "unexpected error in the log");
    EXPECT_NONFATAL_FAILURE(Debug::LogAssertion("a broken promise"), "a broken promise");
}

TEST(UnexpectedErrorTest, WarningsAndCapturedErrorsDoNotFailIt) {
    Debug::LogWarning("a warning is not a failure");
    LogCapture log;
    Debug::LogError("the bin has no lid");
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(LogCapture::ActiveCount(), 1);
}

namespace {
int CheckedDivide(int a, int b) {
    if (b == 0) {
        ENGINE_DEV_FAIL("CheckedDivide: divide by zero");
        Debug::LogError("CheckedDivide: divide by zero");
        return 0;
    }
    return a / b;
}
}  // namespace

TEST(UnexpectedErrorTest, DevelopmentAssertStopsUncapturedMistakesAndReleaseReturnsCleanly) {
    {
        LogCapture log;
        EXPECT_EQ(CheckedDivide(6, 0), 0) << "a captured mistake reaches its log-and-return in every build";
        EXPECT_TRUE(log.Contains("divide by zero"));
    }
#ifdef NDEBUG
    ENGINE_DEV_ASSERT(false, "compiled away in release builds");
#else
    EXPECT_DEATH(ENGINE_DEV_ASSERT(1 + 1 == 3, "arithmetic"), "development assert failed: arithmetic");
#endif
}
