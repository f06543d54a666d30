#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace orvella::state {

// The state of an asynchronous value: loading (keeping the value it had before, if any), data,
// or error (with a message, the exception itself, and the value it had before, if any).
template<typename T>
class AsyncValue final
{
public:
    enum class Kind { Loading, Data, Error };

    AsyncValue() = default; // loading, no previous value

    static AsyncValue loading(std::optional<T> previous = std::nullopt)
    {
        AsyncValue v;
        v.m_value = std::move(previous);
        return v;
    }
    static AsyncValue data(T value)
    {
        AsyncValue v;
        v.m_kind = Kind::Data;
        v.m_value.emplace(std::move(value));
        return v;
    }
    static AsyncValue error(QString message, std::exception_ptr exception = nullptr,
                            std::optional<T> previous = std::nullopt)
    {
        AsyncValue v;
        v.m_kind = Kind::Error;
        v.m_message = std::move(message);
        v.m_exception = std::move(exception);
        v.m_value = std::move(previous);
        return v;
    }

    Kind kind() const noexcept { return m_kind; }
    bool isLoading() const noexcept { return m_kind == Kind::Loading; }
    bool hasData() const noexcept { return m_kind == Kind::Data; }
    bool hasError() const noexcept { return m_kind == Kind::Error; }
    // Loading again while an earlier value is still at hand.
    bool isRefreshing() const noexcept { return isLoading() && m_value.has_value(); }

    // The data, or while loading or failed the value held before (if any).
    bool hasValue() const noexcept { return m_value.has_value(); }
    const std::optional<T>& value() const noexcept { return m_value; }
    const T* valueOrNull() const noexcept { return m_value ? &*m_value : nullptr; }
    // The data itself; throws std::logic_error when there is no value.
    const T& requireValue() const
    {
        if (!m_value)
            throw std::logic_error("AsyncValue has no value");
        return *m_value;
    }

    // Error state only: the message shown to the user and the exception that caused it.
    const QString& errorMessage() const noexcept { return m_message; }
    const std::exception_ptr& exception() const noexcept { return m_exception; }

    // Calls the handler for the present kind and returns its result.
    template<typename OnData, typename OnError, typename OnLoading>
    decltype(auto) when(OnData&& onData, OnError&& onError, OnLoading&& onLoading) const
    {
        switch (m_kind) {
        case Kind::Data:
            return std::forward<OnData>(onData)(*m_value);
        case Kind::Error:
            return std::forward<OnError>(onError)(m_message);
        case Kind::Loading:
            break;
        }
        return std::forward<OnLoading>(onLoading)();
    }

private:
    Kind m_kind = Kind::Loading;
    std::optional<T> m_value;
    QString m_message;
    std::exception_ptr m_exception;
};

} // namespace orvella::state
