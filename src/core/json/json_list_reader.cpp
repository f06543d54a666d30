#include "core/json/json_list_reader.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
#include <utility>

namespace orvella::detail {

namespace {

// Below this many elements a list is read on the calling thread alone.
constexpr std::size_t kParallelFrom = 2048;
constexpr std::size_t kMinSlice = 512;
constexpr int kMaxThreads = 8;

QThreadPool*& poolSlot()
{
    static QThreadPool* pool = nullptr;
    return pool;
}

// Its threads are joined as the application starts to go, before anything they could touch.
void stopReaderPool()
{
    QThreadPool* pool = std::exchange(poolSlot(), nullptr);
    if (pool) {
        pool->waitForDone();
        delete pool;
    }
}

// A pool of its own, so that list reading never waits behind other background work.
QThreadPool& readerPool()
{
    static std::mutex creating;
    std::lock_guard lock(creating);
    QThreadPool*& pool = poolSlot();
    if (!pool) {
        pool = new QThreadPool;
        pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, kMaxThreads - 1));
        pool->setExpiryTimeout(30000);
        // Records nest as deep as kMaxJsonDepth allows; the same room on every platform (some
        // give secondary threads a small stack by default).
        pool->setStackSize(8u << 20);
        if (QCoreApplication::instance())
            qAddPostRoutine(stopReaderPool);
    }
    return *pool;
}

} // namespace

void runSlices(std::size_t count, const std::function<void(std::size_t, std::size_t)>& job)
{
    if (count == 0)
        return;
    const int threads = std::min<int>(readerPool().maxThreadCount() + 1, int(count / kMinSlice));
    if (count < kParallelFrom || threads < 2) {
        job(0, count);
        return;
    }

    // More slices than threads, so that a slow slice does not hold the others up. Slices are
    // taken in order by whichever thread is free, the calling thread included; every helper is
    // waited for before the shared state below goes out of scope.
    const std::size_t slices = std::size_t(threads) * 4;
    const std::size_t sliceSize = (count + slices - 1) / slices;
    std::mutex failureLock;
    std::exception_ptr failure;
    std::atomic<std::size_t> next { 0 };
    const auto work = [&] {
        for (std::size_t index = next++; index < slices; index = next++) {
            const std::size_t begin = std::min(count, index * sliceSize);
            const std::size_t end = std::min(count, begin + sliceSize);
            try {
                if (begin < end)
                    job(begin, end);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    // Shared, so that the latch outlives a helper's last count_down even once this returns.
    const auto helpersDone = std::make_shared<std::latch>(threads - 1);
    for (int t = 1; t < threads; ++t) {
        readerPool().start([&work, helpersDone] {
            work();
            helpersDone->count_down();
        });
    }
    work();
    helpersDone->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orvella::detail
