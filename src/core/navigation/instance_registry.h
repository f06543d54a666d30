#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace orvella::navigation {

enum class Registration { Permanent, Temporary };

// The process-wide registry of instances by type (it holds the one MainHomeController). The
// instance in force is global(); a test installs its own with InstanceRegistry::Scope.
class InstanceRegistry final
{
public:
    InstanceRegistry();
    ~InstanceRegistry();
    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;

    static InstanceRegistry& global();

    // Installs a fresh registry as global() for its lifetime, then restores the previous one.
    class Scope;

    // Registers instance as the one of type T and returns it. A temporary registration of T is
    // replaced; a permanent one stays, and the new instance is discarded.
    template<typename T>
    T& put(std::unique_ptr<T> instance, Registration registration = Registration::Temporary)
    {
        const std::type_index type(typeid(T));
        if (const auto it = m_entries.find(type); it != m_entries.end() && it->second.permanent)
            return *static_cast<T*>(it->second.instance.get());
        T& stored = *instance;
        m_entries[type] = Entry{std::shared_ptr<void>(std::move(instance)), registration == Registration::Permanent};
        return stored;
    }

    // The registered instance of T, or null.
    template<typename T>
    T* find() const
    {
        const auto it = m_entries.find(std::type_index(typeid(T)));
        return it == m_entries.end() ? nullptr : static_cast<T*>(it->second.instance.get());
    }

    template<typename T>
    bool isRegistered() const
    {
        return m_entries.count(std::type_index(typeid(T))) > 0;
    }

    // The registered instance of T; when there is none, one made by create and registered.
    template<typename T>
    T& findOrPut(const std::function<std::unique_ptr<T>()>& create, Registration registration)
    {
        if (T* existing = find<T>())
            return *existing;
        return put<T>(create(), registration);
    }

    // Removes a temporary registration of T; permanent ones stay. True when one was removed.
    template<typename T>
    bool remove()
    {
        const auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end() || it->second.permanent)
            return false;
        m_entries.erase(it);
        return true;
    }

    // Everything, permanent registrations included (tests).
    void clear();

private:
    struct Entry
    {
        std::shared_ptr<void> instance;
        bool permanent = false;
    };
    static InstanceRegistry*& current();

    std::unordered_map<std::type_index, Entry> m_entries;
};

class InstanceRegistry::Scope final
{
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    InstanceRegistry& registry() noexcept { return m_registry; }

private:
    InstanceRegistry m_registry;
    InstanceRegistry* m_previous;
};

} // namespace orvella::navigation
