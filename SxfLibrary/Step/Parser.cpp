/*
 * Turns the scanner's tokens into packed nodes, one header entry or instance at a time, by
 * recursive descent. The constructor takes the start of the file, and NextHeaderEntry goes on
 * through the opening of the first data section, so NextInstance can begin right at an instance.
 * ParseRecord asks the schema which attributes matter: KeepValue writes those to m_Nodes, while
 * SkipValue only checks the syntax of the others. Both recurse through ParseList, which bounds the
 * depth. Each result is a view of m_Nodes, which the next call clears and fills again.
 */
#include "Step/Parser.h"

namespace step {
namespace {

/// Drawings nest lists three deep. The limit protects the host's stack.
constexpr int kMaxDepth = 64;

/// Drawings have up to eight. The limit keeps questions about an instance's type cheap.
constexpr int kMaxRecordsPerInstance = 16;

constexpr bool StartsNumber(char c) {
    return IsDigit(c) || c == '-' || c == '+';
}

constexpr bool StartsKeyword(char c) {
    return IsLetter(c) || c == '!';
}

}  // namespace

Parser::Parser(Scanner& scanner, const Schema& schema) : m_Scanner(scanner), m_Schema(schema) {
    m_Scanner.Accept("\xEF\xBB\xBF");  // the byte-order mark that a text editor may have added
    // The Accept above has already made the scanner read, so a count of zero really means that
    // there is nothing in the file.
    if (m_Scanner.BytesRead() == 0) m_Scanner.Fail("the file is empty");
    if (!m_Scanner.Accept("ISO-10303-21")) m_Scanner.Fail("this is no ISO 10303-21 file");
    m_Scanner.Expect(';');
    m_Scanner.Expect("HEADER");
    m_Scanner.Expect(';');
}

std::optional<Parser::Parsed> Parser::NextHeaderEntry() {
    if (AcceptSectionEnd()) {
        ParseDataSectionStart();
        return std::nullopt;
    }
    m_Nodes.Clear();
    ParseRecord(Form::Simple, 0);
    m_Scanner.Expect(';');
    return Parsed{0, m_Nodes.Bytes()};
}

std::optional<Parser::Parsed> Parser::NextInstance() {
    // Runs between sections only. A file may have several data sections, even empty ones, so
    // ENDSEC is followed either by another DATA or by the end of the file.
    while (m_Scanner.Peek() != '#') {
        if (!AcceptSectionEnd()) m_Scanner.FailExpecting("an instance or \"ENDSEC\"");
        if (m_Scanner.Peek() != 'D') {
            m_Scanner.Expect("END-ISO-10303-21");
            m_Scanner.Expect(';');
            m_Scanner.ExpectEndOfFile();
            return std::nullopt;
        }
        ParseDataSectionStart();
    }
    const InstanceId id = m_Scanner.InstanceName();
    m_Scanner.Expect('=');
    m_Nodes.Clear();
    if (m_Scanner.Accept('(')) {
        ParseComplexInstance();
    } else {
        ParseRecord(Form::Simple, 0);
    }
    m_Scanner.Expect(';');
    return Parsed{id, m_Nodes.Bytes()};
}

bool Parser::AcceptSectionEnd() {
    if (!m_Scanner.Accept("ENDSEC")) return false;
    m_Scanner.Expect(';');
    return true;
}

void Parser::ParseDataSectionStart() {
    m_Scanner.Expect("DATA");
    if (m_Scanner.Peek() == '(') SkipList(0);
    m_Scanner.Expect(';');
}

void Parser::ParseComplexInstance() {
    const NodeWriter::Mark records = m_Nodes.BeginList();
    ParseRecord(Form::FirstOfComplex, 0);
    // The opening parenthesis is already taken. The first record is parsed before the loop, so an
    // empty pair of parentheses is a syntax error.
    for (int count = 1; !m_Scanner.Accept(')'); ++count) {
        if (count == kMaxRecordsPerInstance) m_Scanner.Fail("an instance has too many records");
        ParseRecord(Form::LaterOfComplex, 0);
    }
    m_Nodes.End(records);
}

void Parser::ParseRecord(Form form, int depth) {
    const std::string_view name = m_Scanner.Keyword();
    const EntityId entity = m_Schema.Find(name);
    if (entity == EntityId::Unknown && form == Form::LaterOfComplex) {
        SkipList(depth);  // the first record is enough to name the instance
        return;
    }
    const NodeWriter::Mark record = m_Nodes.BeginRecord(entity);
    // The name is a view into the scanner's window, so it must be copied before ParseList reads
    // on.
    if (entity == EntityId::Unknown) m_Nodes.AddText(name);
    Attributes kept = KeptAttributes(entity, form);
    ParseList(depth, [&] {
        if (kept.HasFirst()) {
            KeepValue(depth + 1);
        } else {
            SkipValue(depth + 1);
            // Keeps positions right without storing a tail of unset values. If attributes 0 and 2
            // are kept, (a, b, c, d) is stored as a, Nothing, c; by the time d comes the set is
            // empty, and d leaves no trace.
            if (!kept.IsEmpty()) m_Nodes.AddNothing();  // holds the place for later attributes
        }
        kept.DropFirst();
    });
    m_Nodes.End(record);
}

Attributes Parser::KeptAttributes(EntityId entity, Form form) const {
    Attributes kept;
    if (form == Form::Simple) {
        for (; entity != EntityId::Unknown; entity = m_Schema.Supertype(entity)) {
            kept.Add(m_Schema[entity].kept);
        }
    } else if (entity != EntityId::Unknown) {
        kept = m_Schema[entity].kept;
        // Positions count from the start of a simple instance, but this record holds only the
        // entity's own attributes. With 2 inherited, position 3 becomes position 1 here.
        kept.DropFirst(m_Schema[entity].inherited);
    }
    return kept;
}

void Parser::KeepValue(int depth) {
    const char first = m_Scanner.Peek();
    if (first == '#') {
        m_Nodes.AddReference(m_Scanner.InstanceName());
    } else if (first == '(') {
        const NodeWriter::Mark list = m_Nodes.BeginList();
        ParseList(depth, [&] { KeepValue(depth + 1); });
        m_Nodes.End(list);
    } else if (first == '\'') {
        m_Nodes.AddText(m_Scanner.String());
    } else if (StartsNumber(first)) {
        m_Nodes.AddNumber(ToDouble(m_Scanner.Number()));
    } else if (StartsKeyword(first)) {
        ParseRecord(Form::Simple, depth);
    } else {
        // Enumerations, binary values, $ and * all end up as Nothing; any other character makes
        // SkipValue fail.
        SkipValue(depth);
        m_Nodes.AddNothing();
    }
}

void Parser::SkipValue(int depth) {
    const char first = m_Scanner.Peek();
    if (first == '\'') {
        m_Scanner.String();
    } else if (first == '#') {
        m_Scanner.InstanceName();
    } else if (first == '(') {
        SkipList(depth);
    } else if (first == '.') {
        m_Scanner.SkipEnumeration();
    } else if (StartsNumber(first)) {
        m_Scanner.Number();
    } else if (first == '"') {
        m_Scanner.SkipBinary();
    } else if (!m_Scanner.Accept('$') && !m_Scanner.Accept('*')) {
        m_Scanner.Keyword();
        SkipList(depth);
    }
}

void Parser::SkipList(int depth) {
    ParseList(depth, [&] { SkipValue(depth + 1); });
}

template <class ParseElement>
void Parser::ParseList(int depth, ParseElement parse_element) {
    // The outermost list has depth 0, so 64 levels pass and the next one fails.
    if (depth == kMaxDepth) m_Scanner.Fail("lists are nested too deeply");
    m_Scanner.Expect('(');
    if (m_Scanner.Accept(')')) return;
    do {
        parse_element();
    } while (m_Scanner.Accept(','));
    m_Scanner.Expect(')');
}

}  // namespace step
