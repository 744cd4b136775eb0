#include "platform/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

namespace {

void AbortingHandler(const AssertFailure& f) {
    std::string text = std::string("assertion failed: ") + f.message + " [" + f.expression + "] at " + f.file + ":" +
                       std::to_string(f.line);
    Log::Error(text);
    // The log may be captured by a sink that is never read again: say it where a crash report looks.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

std::atomic<AssertHandler> g_handler{&AbortingHandler};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    return g_handler.exchange(handler ? handler : &AbortingHandler);
}

void ThrowingAssertHandler(const AssertFailure& failure) { throw AssertionFailed(failure.message); }

namespace detail {

void AssertFailed(const char* expression, std::string message, const char* file, int line) {
    g_handler.load()(AssertFailure{expression, std::move(message), file, line});
}

}  // namespace detail

}  // namespace platform
