#include "fitting/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vesk {

int PassThreadCount(int requested) {
    if (requested > 0) return requested;
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(hardware) : 1;
}

int ParallelWorkers(int count, int threads) {
    return count <= 0 ? 0 : std::min(std::max(threads, 1), count);
}

void ParallelForWorkers(int count, int threads, const std::function<void(int, int)>& body) {
    const int workers = ParallelWorkers(count, threads);
    if (workers == 0) return;
    if (workers == 1) {
        for (int i = 1; i <= count; ++i) body(i, 0);
        return;
    }
    std::atomic<int> next{1};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&](int worker) {
        for (;;) {
            if (failed.load(std::memory_order_relaxed)) return;
            const int i = next.fetch_add(1, std::memory_order_relaxed);
            if (i > count) return;
            try {
                body(i, worker);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
                failed.store(true, std::memory_order_relaxed);
                return;
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(workers - 1));
    for (int t = 1; t < workers; ++t) pool.emplace_back(work, t);
    work(0);
    for (std::thread& thread : pool) thread.join();
    if (failure) std::rethrow_exception(failure);
}

void ParallelFor(int count, int threads, const std::function<void(int)>& body) {
    ParallelForWorkers(count, threads, [&body](int i, int) { body(i); });
}

}  // namespace vesk
