/*
 * Gives checked access to the nodes of an instance and its parameters. An Instance picks out the
 * record of a wanted entity; a Value tests the kind of its node before reading it, and follows
 * references through the file. Mismatches end in Instance::Fail, which throws with the name of the
 * instance at fault.
 */
#include "Step/Instance.h"

#include <cmath>
#include <stdexcept>

#include "Step/ExchangeFile.h"

namespace step {

template <class Predicate>
std::optional<Node> Instance::FindRecord(Predicate predicate) const {
    const Node end = m_Node.Next();
    for (Node record = FirstRecord(m_Node); record != end; record = record.Next()) {
        if (predicate(record.Entity())) return record;
    }
    return std::nullopt;
}

std::string_view Instance::Name() const {
    const Node record = FirstRecord(m_Node);
    // The schema has no name for an unknown entity, so the record keeps it as its first child.
    if (record.Entity() == EntityId::Unknown) return record.FirstChild().Payload();
    return m_File->GetSchema()[record.Entity()].name;
}

bool Instance::IsKnown() const {
    return FindRecord([](EntityId id) { return id != EntityId::Unknown; }).has_value();
}

bool Instance::Is(EntityId entity) const {
    const Schema& schema = m_File->GetSchema();
    return FindRecord([&](EntityId id) { return schema.IsA(id, entity); }).has_value();
}

Record Instance::As(EntityId entity) const {
    const Schema& schema = m_File->GetSchema();
    // A single record holds the inherited attributes too, so a subtype will do and the offset is
    // 0. Among several records, each holds only its own entity's attributes, so the entity must
    // match exactly and its `inherited` count goes along.
    if (m_Node.Kind() == NodeKind::Record) {
        if (schema.IsA(m_Node.Entity(), entity)) return {*this, m_Node, 0};
    } else if (const auto record = FindRecord([&](EntityId id) { return id == entity; })) {
        return {*this, *record, schema[entity].inherited};
    }
    Fail("the record " + std::string(schema[entity].name) + " is missing");
}

void Instance::Fail(const std::string& problem) const {
    // An id of 0 gets no prefix; 12 gives "#12=" before the name.
    const std::string place = m_Id == 0 ? "" : "#" + std::to_string(m_Id) + "=";
    throw std::runtime_error(place + std::string(Name()) + ": " + problem);
}

bool Value::IsTyped(EntityId type) const {
    return m_Node.Kind() == NodeKind::Record && m_Node.Entity() == type;
}

double Value::Number() const {
    const double number = Require(Untyped(), NodeKind::Number, "a number").Number();
    if (!std::isfinite(number)) m_Owner.Fail("a number is out of range");
    return number;
}

std::string_view Value::Text() const {
    return Require(Untyped(), NodeKind::Text, "a string").Payload();
}

Instance Value::Follow() const {
    const InstanceId id = Require(m_Node, NodeKind::Reference, "a reference").Reference();
    const std::optional<Instance> target = m_Owner.m_File->Find(id);
    if (!target) m_Owner.Fail("refers to #" + std::to_string(id) + ", which does not exist");
    return *target;
}

Record Value::Follow(EntityId entity) const {
    const Instance target = Follow();
    // Tested before As, so that the message names the instance that holds the reference, not its
    // target.
    if (!target.Is(entity)) FailWrongType(m_Owner.m_File->GetSchema()[entity].name);
    return target.As(entity);
}

void Value::FailWrongType(std::string_view needed) const {
    const Instance target = Follow();
    m_Owner.Fail("refers to #" + std::to_string(target.m_Id) + "=" + std::string(target.Name()) +
                 ", but needs " + std::string(needed));
}

Value::Iterator Value::begin() const {
    return Iterator({m_Owner, List().FirstChild()});
}

Value::Iterator Value::end() const {
    // The node after the list is also where stepping on from its last child arrives.
    return Iterator({m_Owner, List().Next()});
}

Node Value::Untyped() const {
    // A value wrapped in a known type, such as LENGTH_MEASURE(2.5), yields the 2.5 inside. A
    // record of unknown type stays as it is, and so fails in Require.
    const bool is_typed = m_Node.Kind() == NodeKind::Record && !IsTyped(EntityId::Unknown);
    return is_typed ? m_Node.Child(0) : m_Node;
}

Node Value::Require(Node node, NodeKind kind, const char* description) const {
    if (node.Kind() != kind) m_Owner.Fail(std::string("expected ") + description);
    return node;
}

}  // namespace step
