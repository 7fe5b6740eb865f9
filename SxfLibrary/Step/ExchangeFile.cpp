/*
 * Reads an exchange file in one pass and then answers lookups from memory. The constructor drains
 * the header entries before the instances, copies their nodes into the arena, and enters each
 * instance under its number and in the lists of its entities.
 */
#include "Step/ExchangeFile.h"

#include <utility>

#include "Step/Parser.h"
#include "Step/Scanner.h"

namespace step {

ExchangeFile::ExchangeFile(platform::File file, const Schema& schema)
    : m_Schema(schema), m_Lists(schema.Size()) {
    Scanner scanner(std::move(file));
    Parser parser(scanner, schema);
    while (const auto entry = parser.NextHeaderEntry()) {
        // A Node only points at its bytes, so they are first copied to the arena, which never
        // moves them.
        m_Header.emplace_back(*this, entry->id, Node(m_Nodes.Keep(entry->nodes).data()));
    }
    while (const auto instance = parser.NextInstance()) {
        const Node node(m_Nodes.Keep(instance->nodes).data());
        m_Index.Add(instance->id, node);
        AddToLists(instance->id, node);
    }
    m_Index.Finish();
    m_Size = scanner.BytesRead();
}

std::optional<Record> ExchangeFile::Header(EntityId entity) const {
    for (const Instance& entry : m_Header) {
        if (entry.Is(entity)) return entry.As(entity);
    }
    return std::nullopt;
}

std::optional<Instance> ExchangeFile::Find(InstanceId id) const {
    const std::optional<Node> node = m_Index.Find(id);
    if (!node) return std::nullopt;
    return Instance(*this, id, *node);
}

void ExchangeFile::AddToLists(InstanceId id, Node node) {
    const Instance instance(*this, id, node);
    const Node end = node.Next();
    for (Node record = FirstRecord(node); record != end; record = record.Next()) {
        for (EntityId entity = record.Entity(); entity != EntityId::Unknown;
             entity = m_Schema.Supertype(entity)) {
            if (!m_Schema[entity].is_listed) continue;
            std::deque<Instance>& list = m_Lists[Schema::Index(entity)];
            // Records of one instance can share a supertype and reach the same list twice.
            // Instances are added one at a time, so comparing with the last element is enough to
            // keep each once.
            if (list.empty() || list.back().Key() != instance.Key()) list.push_back(instance);
        }
    }
}

}  // namespace step
