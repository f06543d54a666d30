#pragma once

#include "core/state/notifier.h"

#include <utility>

namespace orvella::state {

// A notifier holding one value. Every assignment notifies, also of an equal value.
template<typename T>
class StateNotifier : public Notifier
{
public:
    explicit StateNotifier(T initial, QObject* parent = nullptr)
        : Notifier(parent)
        , m_state(std::move(initial))
    {
    }

    const T& state() const noexcept { return m_state; }

    void setState(T value)
    {
        m_state = std::move(value);
        notifyListeners();
    }

    // Changes the value in place and notifies once.
    template<typename F>
    void update(F&& change)
    {
        std::forward<F>(change)(m_state);
        notifyListeners();
    }

private:
    T m_state;
};

} // namespace orvella::state
