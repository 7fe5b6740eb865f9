#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "CosLayer/CosArray.h"
#include "CosLayer/CosDict.h"
#include "CosLayer/CosDocument.h"
#include "CosLayer/CosStream.h"
#include "Parser/ReadBuffer.h"

namespace ostrel {

/// The unsigned value of `width` bytes, of which the last four count.
int read_big_endian(const std::uint8_t* data, int offset, int width);

/// Reads a document's file. Following a reference may load an object and so move the one reader
/// anywhere: each step places the reader itself, and looks nothing up until it has done reading.
class PDFParser {
public:
    /// Opens the document's file.
    explicit PDFParser(CosDocument& document);

    /// Reads the header, the cross-reference sections and the page tree into the document.
    void Parse();

    /// Loads an object into its entry, unless it is there. Null if the entry leads to none.
    CosObj* LoadObject(int objnum, int gen);

    // The lexer. It reads at the cursor and never follows a reference.

    /// Null if the cursor is on a closing delimiter, where it stays.
    std::unique_ptr<CosObj> ParseObject(int id);
    /// Digits without a sign; 0 if there are none. The value wraps around.
    int ReadInt();
    /// No delimiter has to follow the keyword.
    bool MatchKeyword(std::string_view keyword);

    CosDocument& doc;
    ReadBuffer buffer;

private:
    // PDFParser.cpp
    double ReadHeader();
    int FindStartXref();

    // XRefChain.cpp
    const CosDict& ParseXRef(int offset);
    std::unique_ptr<CosDict> ParseXRefTable(int offset);
    void ParseSubsection();
    std::unique_ptr<CosDict> ParseTrailer(int offset);
    const CosDict& ParseXRefStream(int offset);
    const CosStream& ParseXRefStreamSection(int offset);
    bool IsListedAt(int objnum, int offset) const;

    // PageTree.cpp
    void ReadPages(const CosDict& root);
    void WalkPageTree(CosDict& top);

    // ObjectLoader.cpp
    CosObj* LoadObjectAt(int objnum);
    CosObj* LoadFromObjStm(int objnum);
    const ObjStmCache& OpenObjStm(int stream_number);
    std::unique_ptr<ObjStmCache> ReadObjStm(CosStream& stream);

    // Lexer.cpp
    std::unique_ptr<CosObj> ParseArray(int id);
    std::unique_ptr<CosDict> ParseDict(int id);
    const char* ParseKey();
    std::unique_ptr<CosObj> ParseStream(int id, std::unique_ptr<CosDict> dict);
    std::unique_ptr<CosObj> ParseName(int id);
    std::unique_ptr<CosObj> ParseLiteralString(int id);
    std::unique_ptr<CosObj> ParseHexString(int id);
    std::unique_ptr<CosObj> ParseNumberOrRef(int id);
    std::unique_ptr<CosObj> ParseSignedNumber(int id);
    std::optional<int> ParseGenerationAndR();
    int SkipToToken();
    std::string_view TakeName();
    int TakeByte();

    template <class T, class... Payload>
    std::unique_ptr<T> Make(int id, Payload&&... payload);

    /// How many arrays and dictionaries are open.
    int nesting = 0;
    /// The cross-reference streams that have been read, by offset.
    std::unordered_map<int, const CosStream*> xref_streams;
};

}  // namespace ostrel
