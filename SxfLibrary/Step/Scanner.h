#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/File.h"
#include "Step/Node.h"

namespace step {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || c == '_';
}

/// Takes the tokens of an ISO 10303-21 file through a small window, so that the file is never in
/// memory as a whole. Every operation skips the blanks and comments before its token. A view that
/// is returned is valid until the next operation.
class Scanner {
public:
    explicit Scanner(platform::File file);

    /// The first character of the next token; NUL at the end of the file.
    char Peek() {
        if (m_Cursor >= m_RefillMark || *m_Cursor <= ' ' || *m_Cursor == '/') SkipToToken();
        return *m_Cursor;
    }

    bool Accept(char token) {
        if (Peek() != token) return false;
        ++m_Cursor;
        return true;
    }

    void Expect(char token) {
        if (!Accept(token)) FailExpecting({'"', token, '"'});
    }

    bool Accept(std::string_view word);
    void Expect(std::string_view word);

    std::string_view Keyword();
    InstanceId InstanceName();
    /// An integer or a real, as it is written.
    std::string_view Number();
    /// A string, decoded into code page 932.
    std::string_view String();
    void SkipEnumeration();
    void SkipBinary();
    void ExpectEndOfFile();

    std::uint64_t BytesRead() const { return m_BytesRead; }

    /// These throw std::runtime_error, and name the current line.
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void FailExpecting(const std::string& expected) const;

private:
    void SkipToToken();
    void SkipComment();
    void Refill();
    /// The next character of a construct that may be longer than the window.
    char TakeUpTo(const char* closer);
    /// Moves the cursor to `end`, the end of a token.
    std::string_view TakeToken(const char* end);

    platform::File m_File;
    /// The bytes up to m_End, then a NUL, which stops every loop over a token's characters.
    std::vector<char> m_Window;
    const char* m_Cursor;
    const char* m_End;
    /// A keyword or number that starts before this mark ends inside the window.
    const char* m_RefillMark;
    std::uint64_t m_BytesRead = 0;
    std::uint64_t m_Line = 1;
    std::string m_String;
};

/// The value of what Scanner::Number returned; NaN if a double cannot hold it.
double ToDouble(std::string_view number);

}  // namespace step
