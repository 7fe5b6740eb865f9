/*
 * Cuts the file into tokens while holding only one window of it. Peek and TakeUpTo call Refill
 * once the cursor reaches the refill mark, which moves the unread bytes to the front and reads
 * more behind them. Names and numbers are therefore whole in the window and are returned as views
 * of it. Strings, binary values and comments can be longer, so they go through TakeUpTo character
 * by character, and a string is collected in m_String. The cursor, the end and the mark change
 * together in Refill, and any failure is reported with the line count kept along the way.
 */
#include "Step/Scanner.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "Step/Strings.h"

namespace step {
namespace {

/// Stays in the processor's cache, and makes the cost of the read calls vanish.
constexpr std::size_t kWindowSize = 64 << 10;

/// For keywords and numbers. The longest that a program writes is a double with all its digits.
constexpr std::size_t kMaxTokenSize = 2 << 10;

constexpr bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Bytes outside '0' to '_' stay false. That includes the NUL behind the window's contents, which
// ends the loop in SkipKeywordCharacters.
constexpr auto kIsKeywordCharacter = [] {
    std::array<bool, 256> table{};
    for (char c = '0'; c <= '_'; ++c) {
        table[static_cast<std::uint8_t>(c)] = IsLetter(c) || IsDigit(c);
    }
    return table;
}();

const char* SkipDigits(const char* text) {
    while (IsDigit(*text)) ++text;
    return text;
}

const char* SkipSign(const char* text) {
    return *text == '+' || *text == '-' ? text + 1 : text;
}

const char* SkipKeywordCharacters(const char* text) {
    while (kIsKeywordCharacter[static_cast<std::uint8_t>(*text)]) ++text;
    return text;
}

}  // namespace

// Cursor, end and mark all start at the same place, so the first operation finds the mark reached
// and reads.
Scanner::Scanner(platform::File file)
    : m_File(std::move(file)),
      m_Window(kWindowSize + 1),
      m_Cursor(m_Window.data()),
      m_End(m_Cursor),
      m_RefillMark(m_Cursor) {}

bool Scanner::Accept(std::string_view word) {
    Peek();
    // Compares only a prefix; whatever follows the word is left for the next operation to judge.
    if (!std::string_view(m_Cursor, m_End).starts_with(word)) return false;
    m_Cursor += word.size();
    return true;
}

void Scanner::Expect(std::string_view word) {
    if (!Accept(word)) FailExpecting('"' + std::string(word) + '"');
}

std::string_view Scanner::Keyword() {
    const bool is_user_defined = Peek() == '!';
    const char* name = is_user_defined ? m_Cursor + 1 : m_Cursor;
    if (!IsLetter(*name)) FailExpecting("an entity name or a value");
    // Taken from the cursor and not from the name, so the token of a user-defined entity keeps its
    // '!'.
    return TakeToken(SkipKeywordCharacters(name));
}

InstanceId Scanner::InstanceName() {
    Expect('#');
    if (!IsDigit(*m_Cursor)) FailExpecting("an instance number");
    constexpr InstanceId kLargest = std::numeric_limits<InstanceId>::max();
    InstanceId id = 0;
    const char* end = m_Cursor;
    for (; IsDigit(*end); ++end) {
        const auto digit = static_cast<InstanceId>(*end - '0');
        // Tests before multiplying, because the product could wrap around unnoticed. After
        // 1844674407370955161, a digit 5 gives exactly the largest id and a 6 is refused. The
        // first comparison spares ordinary ids the division.
        if (id >= kLargest / 10 && id > (kLargest - digit) / 10) {
            Fail("an instance number is too large");
        }
        id = id * 10 + digit;
    }
    TakeToken(end);
    return id;
}

std::string_view Scanner::Number() {
    const auto skip_integer = [this](const char* text) {
        text = SkipSign(text);
        if (!IsDigit(*text)) FailExpecting("a number");
        return SkipDigits(text);
    };
    Peek();
    const char* end = skip_integer(m_Cursor);
    // Digits after the point are optional, so "1." is a number, but an exponent must have at least
    // one.
    if (*end == '.') end = SkipDigits(end + 1);
    if (*end == 'E' || *end == 'e') end = skip_integer(end + 1);
    return TakeToken(end);
}

std::string_view Scanner::String() {
    Expect('\'');
    m_String.clear();
    bool has_directives = false;
    while (true) {
        const char c = TakeUpTo("the end of a string");
        if (IsLineEnd(c)) continue;
        // Whatever follows \S\ belongs to it, even a single apostrophe.
        if (c == '\'' && !(has_directives && m_String.ends_with("\\S\\"))) {
            // A writer that wraps its lines may do so inside a doubled apostrophe.
            while (IsLineEnd(*m_Cursor)) TakeUpTo("the end of a string");
            // A lone apostrophe ends the string; of a doubled one, the second is passed over and
            // the first is added below.
            if (*m_Cursor != '\'') break;
            ++m_Cursor;
        }
        has_directives = has_directives || c == '\\';
        m_String += c;
    }
    if (has_directives) {
        // Decoding waits for the whole string, when line ends inside a directive have been
        // removed.
        std::optional<std::string> decoded = DecodeDirectives(m_String);
        if (!decoded) Fail(R"(a string holds a malformed \X, \X2 or \X4 directive)");
        m_String = std::move(*decoded);
    }
    return m_String;
}

void Scanner::SkipEnumeration() {
    Expect('.');
    if (!IsLetter(*m_Cursor)) FailExpecting("an enumeration value");
    TakeToken(SkipKeywordCharacters(m_Cursor));
    if (*m_Cursor != '.') FailExpecting("the point that ends an enumeration value");
    ++m_Cursor;
}

void Scanner::SkipBinary() {
    Expect('"');
    for (char c = 0; (c = TakeUpTo("the end of a binary value")) != '"';) {
        if (!IsDigit(c) && (c < 'A' || c > 'F')) FailExpecting("a hexadecimal digit");
    }
}

void Scanner::ExpectEndOfFile() {
    Accept('\x1A');  // the end-of-file mark of DOS programs
    Peek();
    // Peek also gives NUL for a NUL byte within the file; only the position tells the two apart.
    if (m_Cursor != m_End) FailExpecting("the end of the file");
}

void Scanner::Fail(const std::string& problem) const {
    throw std::runtime_error("line " + std::to_string(m_Line) + ": " + problem);
}

void Scanner::FailExpecting(const std::string& expected) const {
    // A file that is cut inside a token fails a little before its end.
    const bool is_cut = m_RefillMark > m_End &&
                        std::string_view(m_Cursor, m_End).find(';') == std::string_view::npos;
    Fail((is_cut ? "the file is cut short: expected " : "syntax error: expected ") + expected);
}

void Scanner::SkipToToken() {
    while (true) {
        // Checked on every round, since a stretch of blanks may be longer than the window.
        if (m_Cursor >= m_RefillMark) Refill();
        const char c = *m_Cursor;
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
            if (c == '\n') ++m_Line;
            ++m_Cursor;
        } else if (c == '/' && m_Cursor[1] == '*') {
            SkipComment();
        } else {
            return;
        }
    }
}

void Scanner::SkipComment() {
    m_Cursor += 2;
    while (TakeUpTo("the end of a comment") != '*' || *m_Cursor != '/') continue;
    ++m_Cursor;
}

void Scanner::Refill() {
    char* const window = m_Window.data();
    const auto kept = static_cast<std::size_t>(m_End - m_Cursor);
    std::memmove(window, m_Cursor, kept);
    const std::size_t added = m_File.Read({window + kept, kWindowSize - kept});
    const std::size_t size = kept + added;
    // The window has one byte more than kWindowSize, so there is room for this even when it is
    // full.
    window[size] = '\0';
    m_BytesRead += added;
    m_Cursor = window;
    m_End = window + size;
    // At the end of the file, the mark is put where the cursor never comes.
    m_RefillMark = size < kWindowSize ? m_End + 1 : m_End - kMaxTokenSize;
}

char Scanner::TakeUpTo(const char* closer) {
    if (m_Cursor >= m_RefillMark) Refill();
    const char c = *m_Cursor;
    if (c == '\0') FailExpecting(closer);
    if (c == '\n') ++m_Line;
    ++m_Cursor;
    return c;
}

std::string_view Scanner::TakeToken(const char* end) {
    const std::string_view token(m_Cursor, end);
    // A token this long may have been cut off by the end of the window, so it is refused and not
    // returned in part.
    if (token.size() >= kMaxTokenSize) Fail("a name or number is too long");
    m_Cursor = end;
    return token;
}

double ToDouble(std::string_view number) {
    // std::from_chars takes no leading plus sign.
    if (number.starts_with('+')) number.remove_prefix(1);
    double value = std::numeric_limits<double>::quiet_NaN();
    // Leaves the value untouched when the number is out of range, so 1E999 gives the NaN set
    // above.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

}  // namespace step
