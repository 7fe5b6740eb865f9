#include "Workbook/XmlReader.h"

#define XML_DTD 1  // makes expat.h declare the limits on entity expansion
#include <expat.h>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Ascii.h"
#include "Platform/Cp932.h"
#include "Platform/Utf8.h"

namespace quenfel {
namespace {

// Expat scans a token that spans blocks again for each of them, so blocks grow with the file.
constexpr int kFirstBlockSize = 32 << 10;
constexpr int kMaxBlockSize = 64 << 20;

// Spreadsheet programs declare no entities. Expat expands nested ones by recursion, so a long chain
// would overflow the host's stack.
constexpr int kMaxEntities = 64;
constexpr float kMaxAmplification = 2;

constexpr auto kShiftJisNames = std::to_array<std::string_view>(
    {"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "csshiftjis", "windows-31j", "cp932"});

bool IsShiftJis(std::string_view name) {
    return std::ranges::any_of(kShiftJisNames, [&](std::string_view candidate) {
        return platform::EqualsIgnoringCase(name, candidate);
    });
}

/// The character as Expat wants it, with -1 for bytes that form none.
int DecodeShiftJis(std::string_view bytes) noexcept {
    try {
        const char16_t character = platform::FromCp932(bytes).front();
        return character == platform::kReplacementCharacter ? -1 : character;
    } catch (const std::exception&) {
        return -1;
    }
}

void DescribeShiftJis(XML_Encoding& encoding) {
    constexpr int kTwoBytes = -2;
    for (int value = 0; value < std::ssize(encoding.map); ++value) {
        const auto byte = static_cast<char>(value);
        encoding.map[value] =
            platform::IsCp932LeadByte(byte) ? kTwoBytes : DecodeShiftJis({&byte, 1});
    }
    encoding.convert = [](void*, const char* bytes) { return DecodeShiftJis({bytes, 2}); };
}

/// Tells whether a name lies in one given namespace. Expat's own namespace mode copies the URI for
/// every attribute, with which a file of 1 MB can ask for many gigabytes.
class Namespaces {
public:
    explicit Namespaces(std::string_view wanted_uri) : m_WantedUri(wanted_uri) {
        Bind("", "");
        Bind("xml", "");
        Bind("xmlns", "");
    }

    void Bind(std::string_view prefix, std::string_view uri) {
        std::vector<bool>& bindings = m_IsWanted[std::string(prefix)];
        bindings.push_back(uri == m_WantedUri);
        m_History.push_back(&bindings);
    }

    std::size_t BindingCount() const { return m_History.size(); }

    void UnbindDownTo(std::size_t count) {
        for (; m_History.size() > count; m_History.pop_back()) m_History.back()->pop_back();
    }

    /// The name without its prefix if it lies in the wanted namespace, else empty.
    std::string_view LocalName(std::string_view name) const {
        const std::size_t colon = name.find(':');
        const auto bindings = m_IsWanted.find(name.substr(0, colon == name.npos ? 0 : colon));
        if (bindings == m_IsWanted.end() || bindings->second.empty()) {
            throw std::runtime_error("unbound prefix");
        }
        return bindings->second.back() ? name.substr(colon + 1) : "";
    }

private:
    std::string_view m_WantedUri;
    /// For each prefix, its bindings from the outermost to the one in force.
    std::map<std::string, std::vector<bool>, std::less<>> m_IsWanted;
    std::vector<std::vector<bool>*> m_History;
};

class XmlReader {
public:
    XmlReader(std::string_view namespace_uri, XmlHandler& handler)
        : m_Handler(handler), m_Namespaces(namespace_uri) {
        XML_Parser parser = m_Parser.get();
        if (parser == nullptr) throw std::bad_alloc();
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, Call<&XmlReader::StartElement>, Call<&XmlReader::EndElement>);
        XML_SetCharacterDataHandler(parser, Call<&XmlReader::Characters>);
        XML_SetCdataSectionHandler(parser, Notify<&XmlReader::EndText>,
                                   Notify<&XmlReader::EndCdata>);
        XML_SetCommentHandler(parser, Notify<&XmlReader::EndText>);
        XML_SetProcessingInstructionHandler(parser, Notify<&XmlReader::EndText>);
        XML_SetUnknownEncodingHandler(parser, DescribeEncoding, nullptr);

        XML_SetEntityDeclHandler(parser, Notify<&XmlReader::CountEntity>);
        XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser, kMaxAmplification);
        XML_SetAttlistDeclHandler(parser, Notify<&XmlReader::RefuseAttributeDeclaration>);
        XML_SetSkippedEntityHandler(parser, Notify<&XmlReader::RefuseExternalEntity>);
        XML_SetExternalEntityRefHandler(parser, [](XML_Parser, auto...) -> int { return 0; });
    }

    void Read(platform::File& file) {
        XML_Parser parser = m_Parser.get();
        int capacity = kFirstBlockSize;
        for (bool is_last = false; !is_last;
             capacity = std::min(capacity + capacity / 8, kMaxBlockSize)) {
            auto* block = static_cast<char*>(XML_GetBuffer(parser, capacity));
            if (block == nullptr) throw std::bad_alloc();
            const auto size =
                static_cast<int>(file.Read({block, static_cast<std::size_t>(capacity)}));
            is_last = size < capacity;
            const XML_Status status = XML_ParseBuffer(parser, size, is_last ? 1 : 0);
            if (m_Error) std::rethrow_exception(m_Error);
            if (status != XML_STATUS_OK) {
                throw std::runtime_error("line " +
                                         std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                                         XML_ErrorString(XML_GetErrorCode(parser)));
            }
        }
    }

private:
    struct Scope {
        std::size_t outer_bindings;
        bool preserves_space;
    };

    /// A handler for Expat, which is C and must not be unwound by an exception.
    template <auto Method, class... Arguments>
    static void Call(void* user_data, Arguments... arguments) {
        XmlReader& reader = *static_cast<XmlReader*>(user_data);
        if (reader.m_Error) return;
        try {
            (reader.*Method)(arguments...);
        } catch (...) {
            reader.m_Error = std::current_exception();
            XML_StopParser(reader.m_Parser.get(), XML_FALSE);
        }
    }

    /// The same for a method that has no use for the arguments.
    template <auto Method, class... Arguments>
    static void Notify(void* user_data, Arguments... /*unused*/) {
        Call<Method>(user_data);
    }

    static int DescribeEncoding(void* /*unused*/, const char* name, XML_Encoding* encoding) {
        if (!IsShiftJis(name)) return XML_STATUS_ERROR;
        DescribeShiftJis(*encoding);
        return XML_STATUS_OK;
    }

    void StartElement(const char* name, const char** attributes) {
        EndText();
        Scope scope{m_Namespaces.BindingCount(), m_Scopes.back().preserves_space};
        for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
            const std::string_view key = attribute[0];
            const std::string_view value = attribute[1];
            if (key == "xmlns") m_Namespaces.Bind("", value);
            if (key.starts_with("xmlns:")) m_Namespaces.Bind(key.substr(key.find(':') + 1), value);
            if (key == "xml:space") scope.preserves_space = value == "preserve";
        }
        m_Scopes.push_back(scope);
        for (; *attributes != nullptr; attributes += 2) {
            m_Namespaces.LocalName(*attributes);  // for the check that its prefix is bound
        }
        m_Handler.StartElement(m_Namespaces.LocalName(name));
    }

    void EndElement(const char* /*name*/) {
        EndText();
        m_Namespaces.UnbindDownTo(m_Scopes.back().outer_bindings);
        m_Scopes.pop_back();
        m_Handler.EndElement();
    }

    void Characters(const char* text, int size) {
        m_Text.append(text, static_cast<std::size_t>(size));
    }

    void EndText() {
        const bool is_blank = m_Text.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!is_blank || m_Scopes.back().preserves_space) m_Handler.Text(m_Text);
        m_Text.clear();
    }

    /// A CDATA section is no text node, and stays even if it is blank.
    void EndCdata() {
        m_Handler.Text(m_Text);
        m_Text.clear();
    }

    void CountEntity() {
        if (++m_EntityCount > kMaxEntities) throw std::runtime_error("too many entities");
    }

    /// Declared attributes are added to every element, which makes the work quadratic.
    void RefuseAttributeDeclaration() {
        throw std::runtime_error("attribute declarations are not read");
    }

    /// To go on without the entity's text would be to read other rules than were written.
    void RefuseExternalEntity() { throw std::runtime_error("external entities are not read"); }

    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> m_Parser{XML_ParserCreate(nullptr),
                                                                          XML_ParserFree};
    XmlHandler& m_Handler;
    Namespaces m_Namespaces;
    /// The document's, then one for each open element.
    std::vector<Scope> m_Scopes{Scope{}};
    std::string m_Text;
    int m_EntityCount = 0;
    std::exception_ptr m_Error;
};

}  // namespace

void ReadXml(platform::File file, std::string_view namespace_uri, XmlHandler& handler) {
    XmlReader(namespace_uri, handler).Read(file);
}

}  // namespace quenfel
