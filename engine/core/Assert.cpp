/*
 * Reports a failed development check on stderr and aborts, unless a LogCapture is active.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Debug.h"

namespace engine::detail {

void DevAssertFailed(const char* condition, const char* what, const char* file, int line) {
    if (LogCapture::ActiveCount() > 0) return;
    std::fprintf(stderr, "%s:%d: development assert failed: %s (%s)\n", file, line, what, condition);
    // Flushed first because abort() need not flush streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
