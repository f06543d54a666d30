/*
 * Keeps one process-wide pointer to the registry in force, which starts at a static registry and
 * which a Scope turns to its own. Nested scopes must end in reverse order, since each puts back
 * the pointer it found.
 */
#include "core/navigation/instance_registry.h"

#include <utility>

namespace orvella::navigation {

InstanceRegistry::InstanceRegistry() = default;

InstanceRegistry::~InstanceRegistry()
{
    clear();
}

InstanceRegistry*& InstanceRegistry::current()
{
    static InstanceRegistry processWide;
    static InstanceRegistry* inForce = &processWide;
    return inForce;
}

InstanceRegistry& InstanceRegistry::global()
{
    return *current();
}

void InstanceRegistry::clear()
{
    // Instances may look others up while they go: take them out first.
    auto entries = std::exchange(m_entries, {});
    entries.clear();
}

InstanceRegistry::Scope::Scope()
    : m_previous(current())
{
    current() = &m_registry;
}

InstanceRegistry::Scope::~Scope()
{
    current() = m_previous;
}

} // namespace orvella::navigation
