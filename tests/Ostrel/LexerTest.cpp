/*
 * Feeds short byte strings straight into a parser's buffer and compares the outcome as text. A
 * case goes from ExpectObjects() to Lex(), which loads the buffer, then to ParseObject(), and
 * Describe() prints the resulting object. A bar and the unread input follow, so a case also fixes
 * where reading stopped. One document supplies the parser for a whole test, and each Lex() call
 * replaces what the buffer held.
 */
#include <string>
#include <vector>

#include "Fixture.h"
#include "Parser/PDFParser.h"
#include "Support/PdfBuilder.h"

namespace ostrel {
namespace {

using support::Cat;

/// Of a dictionary, only the value of A.
std::string Describe(CosObj* object) {
    if (object == nullptr) return "none";
    switch (object->GetType()) {
        case CosType::Boolean:
            return object->As<CosBoolean>().value ? "true" : "false";
        case CosType::Number:
            return Cat(std::defaultfloat, object->AsNumber().value);
        case CosType::String:
            return Cat("(", object->As<CosString>().value, ")");
        case CosType::Name:
            return Cat("/", object->As<CosName>().GetValue());
        case CosType::Dict:
            return Cat("A=", Describe(object->As<CosDict>().Get("A", false)));
        case CosType::Stream:
            return Cat("stream at ", object->As<CosStream>().data_offset);
        case CosType::Null:
            return "null";
        case CosType::IndirectRef:
            return Cat(object->As<CosIndirectRef>().objnum, "R", object->As<CosIndirectRef>().gen);
        case CosType::Array:
            break;
    }
    const CosArray& array = object->AsArray();
    std::string text = "[";
    // The false leaves references unresolved, so `2 3 R` prints as 2R3. A comma follows each
    // element, the last one too.
    for (int i = 0; i < array.Size(); ++i) text += Describe(array.Get(i, false)) + ",";
    return text + "]";
}

class Lexer : public InternalsTest {
protected:
    /// What `read` makes of the input, a bar, and the input that is left.
    template <class Read>
    std::string Lex(std::string_view input, Read read) {
        const std::vector<std::uint8_t> bytes(input.begin(), input.end());  // no NUL to overrun
        parser.buffer.SetData(bytes.data(), static_cast<int>(bytes.size()));
        return Outcome([&] {
            // Stored first, because the arguments of Cat() may be evaluated in any order and
            // Rest() must see the buffer after the read.
            const std::string value = read();
            return Cat(value, "|", parser.buffer.Rest());
        });
    }

    void ExpectObjects(const std::vector<std::pair<std::string, std::string>>& cases) {
        for (const auto& [input, expected] : cases) {
            EXPECT_EQ(Lex(input, [&] { return Describe(parser.ParseObject(7).get()); }), expected)
                << input;
        }
    }

    CosDocument doc{
        folder.Write("a.pdf", support::PdfBuilder().Add(support::OnePage()).Table().Finish()),
        true};
    // Must stay below doc: members are initialised in the order of their declaration, and this one
    // dereferences doc's parser.
    PDFParser& parser = *doc.parser;
};

// A number becomes a reference only if a second integer and an R follow. Otherwise reading goes
// back to just behind the first number, as `12| 0 obj` shows. 4294967297 is clamped to 2147483647,
// not wrapped.
TEST_F(Lexer, TellsNumbersFromReferences) {
    ExpectObjects({
        {"[1 2 3 R 4 5]", "[1,2R3,4,5,]|"},
        {Cat("1\t2", '\0', "R"), "1R2|"},
        {"12 0 obj", "12| 0 obj"},
        {"1 2.5", "1| 2.5"},
        {"1.0 0 R", "1| 0 R"},
        {"4294967297\n0Rx", "2147483647R0|x"},
        {"[1.2.3 5. -.5 -0 + -]", "[1.2,5,-0.5,-0,0,-0,]|"},
        {"7", "7|"},
    });
}

// A backslash is dropped and the next character taken as it is, so `\101` gives 101. Hex digits
// are paired without skipping blanks: `41 42` splits into 41, blank and 4, and a lone 2, giving
// 0x41, 0x04 and 0x20. Of equal keys in a dictionary the last one counts.
TEST_F(Lexer, KeepsItsSimplifications) {
    ExpectObjects({
        {R"((a(b)\)\n\101)x)", "(a(b))n101)|x"},
        {"[<41 42><414><>]", "[(A\x04 ),(A@),(),]|"},
        {"[/A#20B/ /a\vb]", "[/A#20B,/,/a\vb,]|"},
        {"/a\x80", "/a|\x80"},
        {"% comment\r%\n\ftruex", "true|x"},
        {"[false null>x", "[false,null,]|x"},
        {"<</A 1/a 3/A%\n2]xy", "A=2|y"},
        {"<</A 1" + support::Repeat("/B 1/A 2", 40) + "/A 3>>", "A=3|"},
        {"<<>>stream\r\nx", "stream at 12|x"},
        {"<<>>stream\rx", "stream at 11|x"},
        {"<<>> stream \n", "stream at 12|\n"},
        {"<<>> stre", "A=none|stre"},
        {" }", "none|}"},
    });
}

TEST_F(Lexer, RefusesWhatIsNoObject) {
    ExpectObjects({
        {".5", "error 2: illegal char (.) found"},
        {"nul ", "error 2: illegal char (n) found"},
        {"\xE9", "error 2: illegal char (\xE9) found"},
        {"<</A>>", "error 2: incomplete dictionary (id=7)"},
        {"<<1 2>>", "error 2: cast error : expected type = 4, read type = 2"},
        {std::string(128, '1'), "error 2: number is too long"},
        {std::string(257, '['), "error 2: objects are nested too deeply"},
    });
    for (const char* unclosed :
         {"", "%", "(a", "(\\", "<", "<4", "[1", "<</A", "<<>", "<<>>stream"}) {
        ExpectObjects({{unclosed, "error 2: unexpected end of data"}});
    }
}

// Unlike ParseObject(), ReadInt() wraps: 4294967297 is 2^32 + 1 and gives 1. A sign is no digit,
// so -5 gives 0 and stays unread.
TEST_F(Lexer, ReadsUnsignedIntegers) {
    const auto read_int = [&] { return Cat(parser.ReadInt()); };
    EXPECT_EQ(Lex("  123 0", read_int), "123| 0");
    EXPECT_EQ(Lex("12\xFFx", read_int), "12|x");
    EXPECT_EQ(Lex("4294967297", read_int), "1|");
    EXPECT_EQ(Lex("-5", read_int), "0|-5");
}

}  // namespace
}  // namespace ostrel
