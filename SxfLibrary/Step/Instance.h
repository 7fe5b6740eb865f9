// Views of what an ExchangeFile holds; they are valid as long as it is. Asking for something that
// is not there, or is of another type, throws std::runtime_error with the instance's id.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Step/Node.h"
#include "Step/Schema.h"

namespace step {

class ExchangeFile;
class Record;
class Value;

/// An instance, simple or complex.
class Instance {
public:
    Instance(const ExchangeFile& file, InstanceId id, Node node)
        : m_File(&file), m_Id(id), m_Node(node) {}

    /// Identifies the instance within its file.
    const void* Key() const { return m_Node.Address(); }

    /// The name of its entity, or of the first of them.
    std::string_view Name() const;

    /// Whether the schema has any of its entities.
    bool IsKnown() const;

    /// Whether it is an instance of `entity` or of a subtype.
    bool Is(EntityId entity) const;

    /// The attributes that it has as an instance of `entity`.
    Record As(EntityId entity) const;

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    friend class Value;

    /// The first of its records whose entity satisfies `predicate`.
    template <class Predicate>
    std::optional<Node> FindRecord(Predicate predicate) const;

    const ExchangeFile* m_File;
    InstanceId m_Id;
    Node m_Node;
};

/// An attribute of an instance, or a part of one.
class Value {
public:
    class Iterator;

    Value(const Instance& owner, Node node) : m_Owner(owner), m_Node(node) {}

    /// False for "$", and for an attribute or element that is not there.
    bool IsSet() const { return m_Node.Kind() != NodeKind::Nothing; }
    bool IsReference() const { return m_Node.Kind() == NodeKind::Reference; }

    /// Whether it is written TYPE(value). Number and Text look through the type.
    bool IsTyped(EntityId type) const;

    double Number() const;
    std::string_view Text() const;
    /// The empty text if the value is not set.
    std::string_view OptionalText() const { return IsSet() ? Text() : ""; }

    /// The instance that a reference names.
    Instance Follow() const;
    Record Follow(EntityId entity) const;

    /// Throws, because the instance that the reference names is not what is `needed`.
    [[noreturn]] void FailWrongType(std::string_view needed) const;

    /// The elements of a list.
    Value operator[](std::size_t index) const { return {m_Owner, List().Child(index)}; }
    Iterator begin() const;
    Iterator end() const;

private:
    Node List() const { return Require(m_Node, NodeKind::List, "a list"); }
    Node Untyped() const;
    Node Require(Node node, NodeKind kind, const char* description) const;

    Instance m_Owner;
    Node m_Node;
};

class Value::Iterator {
public:
    explicit Iterator(const Value& element) : m_Element(element) {}

    const Value& operator*() const { return m_Element; }
    void operator++() { m_Element.m_Node = m_Element.m_Node.Next(); }
    bool operator==(const Iterator& other) const {
        return m_Element.m_Node == other.m_Element.m_Node;
    }

private:
    Value m_Element;
};

/// An instance seen as one of its entities.
class Record : public Instance {
public:
    Record(const Instance& instance, Node record, std::size_t left_out)
        : Instance(instance), m_Record(record), m_LeftOut(left_out) {}

    /// An attribute, by its position in a simple instance, whichever form the file uses.
    Value operator[](std::size_t position) const {
        return {*this, position < m_LeftOut ? Node() : m_Record.Child(position - m_LeftOut)};
    }

private:
    Node m_Record;
    std::size_t m_LeftOut;
};

}  // namespace step
