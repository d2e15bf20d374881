#pragma once
// Work on many independent items at once: each item on a thread of its own
// when there are several, in turn where the build has no threads (a
// browser's) or there is one. Returns when every item is done; `work` must
// touch nothing another item touches.

#include <cstddef>
#include <future>
#include <vector>

namespace eng::detail {

template <class Work>
void sideBySide(std::size_t count, Work&& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const auto policy = std::launch::deferred;
#else
    const auto policy = count > 1 ? std::launch::async : std::launch::deferred;
#endif
    std::vector<std::future<void>> running;
    running.reserve(count);
    for (std::size_t i = 0; i < count; ++i) running.push_back(std::async(policy, [&work, i] { work(i); }));
    for (auto& r : running) r.get();
}

}  // namespace eng::detail
