// The packed form in which instances are kept: a tree of nodes, each a header byte and a payload.
// The header holds the node's kind and the payload's size; the size of a long payload follows the
// header in four more bytes. A point takes 22 bytes, and any node is skipped in constant time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "Step/Schema.h"

namespace step {

using InstanceId = std::uint64_t;

enum class NodeKind : std::uint8_t {
    Nothing,    ///< unset, derived, dropped, or of a type that no reader asks for
    Number,     ///< a double
    Text,       ///< bytes in code page 932
    Reference,  ///< an InstanceId, low byte first, without its high zero bytes
    List,       ///< nodes; a complex instance is a list of records
    Record,     ///< an EntityId, then the attributes or, for an unknown entity, its name
};

/// A view of one node.
class Node {
public:
    static constexpr unsigned kKindBits = 3;
    /// In a header's size field: the size follows.
    static constexpr std::size_t kLong = 0xFF >> kKindBits;

    /// A node of kind Nothing.
    Node() = default;
    explicit Node(const char* header) : m_Header(header) {}

    const void* Address() const { return m_Header; }

    NodeKind Kind() const { return static_cast<NodeKind>(*m_Header & ((1 << kKindBits) - 1)); }

    std::string_view Payload() const {
        const std::size_t short_size = static_cast<std::uint8_t>(*m_Header) >> kKindBits;
        if (short_size != kLong) return {m_Header + 1, short_size};
        return {m_Header + 1 + sizeof(std::uint32_t), Load<std::uint32_t>(m_Header + 1)};
    }

    double Number() const { return Load<double>(Payload().data()); }
    EntityId Entity() const { return Load<EntityId>(Payload().data()); }

    InstanceId Reference() const {
        const std::string_view bytes = Payload();
        InstanceId id = 0;
        for (std::size_t i = bytes.size(); i-- > 0;) {
            id = id << 8 | static_cast<std::uint8_t>(bytes[i]);
        }
        return id;
    }

    /// The children of a list or record run from FirstChild() up to Next().
    Node FirstChild() const {
        return Node(Payload().data() + (Kind() == NodeKind::Record ? sizeof(EntityId) : 0));
    }

    Node Next() const {
        const std::string_view payload = Payload();
        return Node(payload.data() + payload.size());
    }

    /// Nothing if there are not so many children.
    Node Child(std::size_t index) const {
        const Node end = Next();
        Node child = FirstChild();
        for (; index > 0 && child != end; --index) child = child.Next();
        return child == end ? Node() : child;
    }

    bool operator==(const Node&) const = default;

private:
    template <class T>
    static T Load(const char* bytes) {
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    const char* m_Header = "";
};

/// The records of an instance, simple or complex, run from here up to the instance's Next().
inline Node FirstRecord(Node instance) {
    return instance.Kind() == NodeKind::Record ? instance : instance.FirstChild();
}

/// Builds the nodes of one instance.
class NodeWriter {
public:
    /// An unfinished node.
    struct Mark {
        std::size_t header;
    };

    std::string_view Bytes() const { return {m_Bytes.data(), m_Size}; }
    void Clear() { m_Size = 0; }

    void AddNothing() { Begin(NodeKind::Nothing); }

    void AddNumber(double number) {
        const Mark node = Begin(NodeKind::Number);
        Append(number);
        End(node);
    }

    void AddText(std::string_view text) {
        const Mark node = Begin(NodeKind::Text);
        text.copy(Extend(text.size()), text.size());
        End(node);
    }

    void AddReference(InstanceId id) {
        const Mark node = Begin(NodeKind::Reference);
        for (; id != 0; id >>= 8) Append(static_cast<std::uint8_t>(id));
        End(node);
    }

    Mark BeginList() { return Begin(NodeKind::List); }

    Mark BeginRecord(EntityId entity) {
        const Mark node = Begin(NodeKind::Record);
        Append(entity);
        return node;
    }

    /// Makes all that was added since `node` began its payload.
    void End(Mark node) {
        std::size_t size = m_Size - node.header - 1;
        if (size >= Node::kLong) {
            InsertLongSize(node.header + 1, static_cast<std::uint32_t>(size));
            size = Node::kLong;
        }
        char& header = m_Bytes[node.header];
        header = static_cast<char>(static_cast<std::uint8_t>(header) | size << Node::kKindBits);
    }

private:
    /// Far beyond any real instance, and far within what a long size can say.
    static constexpr std::size_t kMaxInstanceSize = 256 << 20;

    Mark Begin(NodeKind kind) {
        Append(kind);
        return {m_Size - 1};
    }

    template <class T>
    void Append(T value) {
        std::memcpy(Extend(sizeof value), &value, sizeof value);
    }

    char* Extend(std::size_t count) {
        if (m_Bytes.size() - m_Size < count) Grow(m_Size + count);
        m_Size += count;
        return m_Bytes.data() + m_Size - count;
    }

    void Grow(std::size_t size) {
        if (size > kMaxInstanceSize) throw std::length_error("an instance is too large");
        m_Bytes.resize(2 * size);
    }

    void InsertLongSize(std::size_t position, std::uint32_t size) {
        Extend(sizeof size);
        char* payload = m_Bytes.data() + position;
        std::memmove(payload + sizeof size, payload, size);
        std::memcpy(payload, &size, sizeof size);
    }

    std::vector<char> m_Bytes;
    std::size_t m_Size = 0;
};

}  // namespace step
