/*
 * Lets plain test code wait for a coroutine. A wrapper coroutine awaits the given task, keeps its
 * value or exception in locals and sets a flag, and waitUntil waits for that flag within the time
 * limit. The wrapper catches whatever the task throws, so the error crosses over as an
 * exception_ptr and is thrown again in the caller.
 */
#pragma once

#include "support/wait.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

// Runs a task to its end in the event loop and gives its value, or throws its error.
template <typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = orvella::test::kWaitBoundMs)
{
    // Optional, so that T needs no default constructor; once done is set, it is filled exactly
    // when error is null.
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = run();
    if (!orvella::test::waitUntil([&] { return done; }, timeoutMs))
        throw std::runtime_error("the task did not finish");
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void awaitTask(QCoro::Task<void> task, int timeoutMs = orvella::test::kWaitBoundMs)
{
    std::exception_ptr error;
    bool done = false;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = run();
    if (!orvella::test::waitUntil([&] { return done; }, timeoutMs))
        throw std::runtime_error("the task did not finish");
    if (error)
        std::rethrow_exception(error);
}
