#pragma once

#include <optional>
#include <string_view>

#include "Step/Node.h"
#include "Step/Scanner.h"
#include "Step/Schema.h"

namespace step {

/// The grammar of ISO 10303-21. Call NextHeaderEntry until it gives nothing, then NextInstance
/// until that does: only then has the whole file been found sound.
class Parser {
public:
    struct Parsed {
        InstanceId id;
        std::string_view nodes;  ///< valid until the next call
    };

    Parser(Scanner& scanner, const Schema& schema);

    std::optional<Parsed> NextHeaderEntry();
    std::optional<Parsed> NextInstance();

private:
    enum class Form { Simple, FirstOfComplex, LaterOfComplex };

    bool AcceptSectionEnd();
    void ParseDataSectionStart();
    void ParseComplexInstance();
    void ParseRecord(Form form, int depth);
    Attributes KeptAttributes(EntityId entity, Form form) const;
    void KeepValue(int depth);
    void SkipValue(int depth);
    void SkipList(int depth);

    /// Parses "(a, b, ...)", with `parse_element` for each element.
    template <class ParseElement>
    void ParseList(int depth, ParseElement parse_element);

    Scanner& m_Scanner;
    const Schema& m_Schema;
    NodeWriter m_Nodes;
};

}  // namespace step
