// The object syntax, simplified: no string is ever looked into, so escapes are not interpreted;
// "#" in a name is not decoded; a number cannot begin with its point. The end of the data ends a
// token, and is an error wherever something is still open.
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "Exception.h"
#include "Parser/Decimal.h"
#include "Parser/PDFParser.h"

namespace ostrel {
namespace {

/// Real objects nest a few levels deep. Parsing and destroying both recurse, on the host's stack.
constexpr int kMaxNesting = 256;

// A token of digits and points that is no longer than this stays far inside the range of a double,
// so the conversion cannot overflow.
constexpr std::size_t kMaxNumberSize = 127;

/// Room for most arrays and dictionaries, so that collecting one allocates once.
constexpr std::size_t kUsualLength = 8;

// Counts one open array or dictionary for as long as it lives. The destructor also runs when a
// parse error unwinds, so the counter is right again afterwards.
class NestingLevel {
public:
    explicit NestingLevel(int& counter) : depth(counter) {
        // Checked before the increment, because a constructor that throws is not followed by its
        // destructor.
        if (depth == kMaxNesting) throw_malformed("objects are nested too deeply");
        ++depth;
    }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    ~NestingLevel() { --depth; }

private:
    int& depth;
};

[[noreturn]] void throw_end_of_data() {
    throw_malformed("unexpected end of data");
}

constexpr bool is_digit_or_point(int byte) {
    return is_digit(byte) || byte == '.';
}

// Reads as far as the text makes sense: "1.2.3" gives 1.2.
double number_value(std::string_view token) {
    if (token.size() > kMaxNumberSize) throw_malformed("number is too long");
    double value = 0;  // also for a token without digits
    std::from_chars(token.data(), token.data() + token.size(), value);
    return value;
}

}  // namespace

template <class T, class... Payload>
std::unique_ptr<T> PDFParser::Make(int id, Payload&&... payload) {
    doc.budget.SpendWork(Budget::kObjectWork);
    return std::unique_ptr<T>(new (doc.memory) T(id, &doc, std::forward<Payload>(payload)...));
}

// Chooses the kind of object by its first byte. Null means a delimiter that opens nothing, such as
// "]" or ">". It is left unread, which is how ParseArray and ParseDict notice their end.
std::unique_ptr<CosObj> PDFParser::ParseObject(int id) {
    const int byte = SkipToToken();
    switch (byte) {
        case kEndOfData:
            throw_end_of_data();
        case '/':
            return ParseName(id);
        case '(':
            return ParseLiteralString(id);
        case '[':
            return ParseArray(id);
        case '<': {
            if (buffer.Peek(1) != '<') return ParseHexString(id);
            std::unique_ptr<CosDict> dict = ParseDict(id);
            // Only what follows the closing ">>" tells a stream from a plain dictionary.
            if (MatchKeyword("stream")) return ParseStream(id, std::move(dict));
            return dict;
        }
        case '+':
        case '-':
            return ParseSignedNumber(id);
        default:
            break;
    }
    if (is_digit(byte)) return ParseNumberOrRef(id);
    if (has_class(byte, CharClass::Delimiter)) return nullptr;
    if (byte == 't' && MatchKeyword("true")) return Make<CosBoolean>(id, true);
    if (byte == 'f' && MatchKeyword("false")) return Make<CosBoolean>(id, false);
    if (byte == 'n' && MatchKeyword("null")) return Make<CosNull>(id);
    throw_malformed("illegal char (%c) found", byte);
}

// Elements get id 0, as only the outermost object carries the number. The loop ends at the null
// that ParseObject returns for a closer, while the end of the data throws.
std::unique_ptr<CosObj> PDFParser::ParseArray(int id) {
    const NestingLevel level(nesting);
    buffer.Skip();
    std::vector<std::unique_ptr<CosObj>> elements;
    elements.reserve(kUsualLength);
    while (std::unique_ptr<CosObj> element = ParseObject(0)) elements.push_back(std::move(element));
    buffer.Skip();  // whichever closer it is
    return Make<CosArray>(id, std::move(elements));
}

std::unique_ptr<CosDict> PDFParser::ParseDict(int id) {
    const NestingLevel level(nesting);
    buffer.Skip(2);
    std::vector<CosDict::Entry> entries;
    entries.reserve(kUsualLength);
    while (SkipToToken() == '/') {
        // Braces evaluate from left to right, so the key is read before its value. In "<< /A >>"
        // the value is null, because ParseObject stops at ">".
        entries.push_back({ParseKey(), ParseObject(0)});
        if (!entries.back().value) throw_malformed("incomplete dictionary (id=%d)", id);
    }
    // The loop stopped at something other than a name. In "<< /A 1 5 >>" that is the 5, which is
    // reported as not being a name; null means that a closer was reached.
    if (const std::unique_ptr<CosObj> no_name = ParseObject(0)) no_name->CastError(CosType::Name);
    buffer.Skip();  // whichever closer it is, and whatever follows it
    // Unlike Skip, this throws if the data ends after a single ">".
    TakeByte();
    return Make<CosDict>(id, std::move(entries));
}

// Copies the name into the document's memory, because the view from TakeName owns no bytes. "Type"
// takes 5 bytes, the last for the terminator.
const char* PDFParser::ParseKey() {
    doc.budget.SpendWork(Budget::kObjectWork);
    const std::string_view name = TakeName();
    auto* key = static_cast<char*>(doc.memory.allocate(name.size() + 1, alignof(char)));
    key[name.copy(key, name.size())] = '\0';
    return key;
}

std::unique_ptr<CosObj> PDFParser::ParseStream(int id, std::unique_ptr<CosDict> dict) {
    // The number belongs to the stream as a whole, so it moves from the dictionary to the stream.
    dict->id = 0;
    // One byte after the keyword is taken as the line end, and a second only for CR LF. The data
    // itself is not read here; the stream just notes where it begins.
    if (TakeByte() == '\r' && buffer.Peek() == '\n') buffer.Skip();
    return Make<CosStream>(id, std::move(dict), buffer.Offset());
}

std::unique_ptr<CosObj> PDFParser::ParseName(int id) {
    return Make<CosName>(id, std::string(TakeName()));
}

std::unique_ptr<CosObj> PDFParser::ParseLiteralString(int id) {
    buffer.Skip();
    std::string bytes;
    // The opening parenthesis is already skipped and not counted, so the closer that takes the
    // depth to -1 ends the string. For "(a(b)c)" the depth goes 0, 1, 0, -1, and the inner pair is
    // kept: "a(b)c".
    for (int depth = 0;;) {
        int byte = TakeByte();
        if (byte == '\\') {
            // The backslash is dropped and the next byte is kept without counting as a
            // parenthesis, so "(a\)b)" gives "a)b".
            byte = TakeByte();
        } else if (byte == '(') {
            ++depth;
        } else if (byte == ')' && --depth < 0) {
            return Make<CosString>(id, std::move(bytes));
        }
        doc.budget.SpendWork(Budget::kStringByteWork);
        bytes += static_cast<char>(byte);
    }
}

std::unique_ptr<CosObj> PDFParser::ParseHexString(int id) {
    buffer.Skip();
    std::string bytes;
    for (int high = 0; (high = TakeByte()) != '>';) {
        const int low = TakeByte();
        doc.budget.SpendWork(Budget::kStringByteWork);
        bytes += static_cast<char>(hex_digit_value(high) * 16 + hex_digit_value(low));
        // An odd last digit is paired with the closer, which counts as 0: "<414>" gives 0x41 and
        // 0x40.
        if (low == '>') break;
    }
    return Make<CosString>(id, std::move(bytes));
}

// Telling a number from a reference takes reading ahead. "12 0 R" is one reference, but in "12 0
// 5" the position goes back to just after 12, and the 0 and the 5 are parsed later as numbers of
// their own.
std::unique_ptr<CosObj> PDFParser::ParseNumberOrRef(int id) {
    const std::string_view token = buffer.TakeWhile(is_digit_or_point);
    const double value = number_value(token);
    if (token.find('.') == std::string_view::npos) {
        const int end_of_token = buffer.pos;
        if (const std::optional<int> gen = ParseGenerationAndR()) {
            return Make<CosIndirectRef>(0, saturate(value), *gen);
        }
        buffer.pos = end_of_token;
    }
    return Make<CosNumber>(id, value);
}

/// The rest of a reference, if that is what follows.
std::optional<int> PDFParser::ParseGenerationAndR() {
    buffer.SkipWhitespace();
    if (!is_digit(buffer.Peek())) return std::nullopt;
    // Only digits are taken, so in "1 2.5" the point is next, "R" does not match, and the caller
    // goes back.
    const double gen = number_value(buffer.TakeWhile(is_digit));
    if (!MatchKeyword("R")) return std::nullopt;
    return saturate(gen);
}

// No reference is tried after a sign. A sign without digits gives zero.
std::unique_ptr<CosObj> PDFParser::ParseSignedNumber(int id) {
    const bool is_negative = TakeByte() == '-';
    const double value = number_value(buffer.TakeWhile(is_digit_or_point));
    return Make<CosNumber>(id, is_negative ? -value : value);
}

// Gives 0 if there are no digits, so a caller that must tell the two apart looks at the next byte
// first. The sum is unsigned because it may wrap around, which is undefined for int.
int PDFParser::ReadInt() {
    buffer.SkipWhitespace();
    std::uint32_t value = 0;
    for (const char digit : buffer.TakeWhile(is_digit)) {
        value = value * 10 + static_cast<std::uint32_t>(digit - '0');
    }
    // Alone among the bytes that end the number, 0xFF is consumed.
    if (buffer.Rest().starts_with('\xFF')) buffer.Skip();
    return static_cast<int>(value);
}

// White space is skipped even if the keyword does not match, so a caller that needs the old
// position must save it.
bool PDFParser::MatchKeyword(std::string_view keyword) {
    buffer.SkipWhitespace();
    const auto size = static_cast<int>(keyword.size());
    if (buffer.Peek(size - 1) == kEndOfData || !buffer.Rest().starts_with(keyword)) return false;
    buffer.Skip(size);
    return true;
}

/// Skips white space and comments, and returns the byte that follows them.
int PDFParser::SkipToToken() {
    for (buffer.SkipWhitespace(); buffer.Peek() == '%'; buffer.SkipWhitespace()) buffer.SkipToEOL();
    return buffer.Peek();
}

// Drops the slash and takes what follows, which may be nothing: a lone "/" is an empty name.
std::string_view PDFParser::TakeName() {
    buffer.Skip();
    return buffer.TakeWhile([](int byte) { return has_class(byte, CharClass::Regular); });
}

// Throwing at the end of the data is what stops the string loops when no closer comes.
int PDFParser::TakeByte() {
    const int byte = buffer.Peek();
    if (byte == kEndOfData) throw_end_of_data();
    buffer.Skip();
    return byte;
}

}  // namespace ostrel
