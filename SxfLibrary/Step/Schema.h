#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>

namespace step {

/// An entity's position in its Schema.
enum class EntityId : std::uint8_t { Unknown = 0xFF };

/// A set of attributes, by their positions in a simple instance.
class Attributes {
public:
    constexpr Attributes(std::initializer_list<unsigned> positions = {}) {
        for (const unsigned position : positions) m_Bits |= 1U << position;
    }

    constexpr bool IsEmpty() const { return m_Bits == 0; }
    constexpr bool HasFirst() const { return (m_Bits & 1) != 0; }
    constexpr void DropFirst(unsigned count = 1) { m_Bits >>= count; }
    constexpr void Add(Attributes others) { m_Bits |= others.m_Bits; }

private:
    unsigned m_Bits = 0;
};

/// What a reader wants to know about the instances of one entity. All else is checked for its
/// syntax and dropped, which is what keeps a large file small in memory.
struct Entity {
    std::string_view name;
    std::string_view supertype{};
    /// The attributes to keep, apart from those that the supertype keeps.
    Attributes kept{};
    /// How many attributes are inherited: a record of a complex instance leaves those out.
    unsigned inherited = 0;
    /// Whether ExchangeFile::All can enumerate the instances.
    bool is_listed = false;
};

/// The entities, and the defined types, that a reader knows.
class Schema {
public:
    constexpr explicit Schema(std::span<const Entity> entities) : m_Entities(entities) {
        m_Slots.fill(EntityId::Unknown);
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const std::string_view supertype = entities[i].supertype;
            m_Supertypes.at(i) = supertype.empty() ? EntityId::Unknown : Require(supertype);
            m_Slots[SlotOf(entities[i].name)] = static_cast<EntityId>(i);
        }
    }

    /// `name` must not be empty.
    constexpr EntityId Find(std::string_view name) const { return m_Slots[SlotOf(name)]; }

    /// For constant expressions, in which a misspelt name then fails to compile.
    constexpr EntityId Require(std::string_view name) const {
        const EntityId id = Find(name);
        if (id == EntityId::Unknown) throw std::logic_error("no such entity");
        return id;
    }

    constexpr std::size_t Size() const { return m_Entities.size(); }
    constexpr const Entity& operator[](EntityId id) const { return m_Entities[Index(id)]; }
    constexpr EntityId Supertype(EntityId id) const { return m_Supertypes[Index(id)]; }

    /// Whether `id` is `wanted` or one of its subtypes.
    constexpr bool IsA(EntityId id, EntityId wanted) const {
        while (id != wanted && id != EntityId::Unknown) id = Supertype(id);
        return id == wanted;
    }

    static constexpr std::size_t Index(EntityId id) { return static_cast<std::size_t>(id); }

private:
    static constexpr std::size_t kMaxEntities = 0xFF;

    /// The slot of the hash table that holds `name`, or the free one where it would go. Names are
    /// half of a file's bytes, so the hash looks at only a few characters.
    constexpr std::size_t SlotOf(std::string_view name) const {
        std::size_t slot = name.size();
        for (const char c : {name.front(), name[name.size() / 2], name.back()}) {
            slot = slot * 31 + static_cast<unsigned char>(c);
        }
        for (;; ++slot) {
            const EntityId id = m_Slots[slot % m_Slots.size()];
            if (id == EntityId::Unknown || (*this)[id].name == name) return slot % m_Slots.size();
        }
    }

    std::span<const Entity> m_Entities;
    std::array<EntityId, kMaxEntities> m_Supertypes{};
    std::array<EntityId, 1024> m_Slots{};
};

}  // namespace step
