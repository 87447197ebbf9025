#pragma once
// Wrong calls fail loudly in development builds and gracefully in release builds. Put
// ENGINE_DEV_ASSERT(condition, what) before the log-and-return that handles a caller's mistake, or
// ENGINE_DEV_FAIL(what) first inside the branch that has already found it:
//
//     if (!(kg > 0.0f)) {
//         ENGINE_DEV_FAIL("Rigidbody::SetMass: mass must be positive");
//         Debug::LogError(...);
//         return;
//     }
//
// Only for the programmer's mistakes: bad data from outside (a save, a scene file, an answer from
// the network) is logged and survived in every build.
//
// In a development build (NDEBUG not defined) a failed condition prints the place and stops the
// program there, so the mistake is seen where it was made. While a LogCapture is alive the stop is
// skipped: a test that captures the error expects the mistake and checks the log-and-return.
// Release builds (NDEBUG) compile the check away, condition and all.
namespace engine::detail {
[[gnu::cold]] void DevAssertFailed(const char* condition, const char* what, const char* file, int line);
}  // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_DEV_ASSERT(condition, what) ((void)0)
#define ENGINE_DEV_FAIL(what) ((void)0)
#else
#define ENGINE_DEV_FAIL(what) ::engine::detail::DevAssertFailed("reached", what, __FILE__, __LINE__)
#define ENGINE_DEV_ASSERT(condition, what) \
    ((condition) ? (void)0 : ::engine::detail::DevAssertFailed(#condition, what, __FILE__, __LINE__))
#endif
