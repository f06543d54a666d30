#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace orvella::state::detail {

// The argument of a family member, compared by value and hashed.
class FamilyArg
{
public:
    virtual ~FamilyArg() = default;
    virtual bool equals(const FamilyArg& other) const = 0;
    virtual std::size_t hash() const = 0;
};

template<typename Key>
class FamilyArgOf final : public FamilyArg
{
public:
    explicit FamilyArgOf(Key k)
        : key(std::move(k))
    {
    }
    // Only compared with arguments of the same family, hence of the same type.
    bool equals(const FamilyArg& other) const override
    {
        return key == static_cast<const FamilyArgOf&>(other).key;
    }
    std::size_t hash() const override { return std::hash<Key>{}(key); }

    const Key key;
};

// Which entry of a container a provider names: the provider description's address, plus the
// key for a member of a family.
struct EntryKey
{
    const void* provider = nullptr;
    std::shared_ptr<const FamilyArg> arg;

    bool operator==(const EntryKey& other) const
    {
        if (provider != other.provider || bool(arg) != bool(other.arg))
            return false;
        return !arg || arg->equals(*other.arg);
    }
};

struct EntryKeyHash
{
    std::size_t operator()(const EntryKey& key) const noexcept
    {
        const std::size_t h = std::hash<const void*>{}(key.provider);
        return key.arg ? h ^ (key.arg->hash() + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)) : h;
    }
};

} // namespace orvella::state::detail
