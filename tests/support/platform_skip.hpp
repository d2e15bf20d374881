#pragma once
// Tests that need what a browser's build has not (processes, pipes, capturing
// standard output, Linux's permissions) are skipped in the WebAssembly suites
// with their reason; everywhere else they run.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define SKIP_IN_WEB_BUILD(reason) GTEST_SKIP() << "not in the WebAssembly build: " << (reason)
#else
#define SKIP_IN_WEB_BUILD(reason) static_cast<void>(0)
#endif
