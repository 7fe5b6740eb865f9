/*
 * Opens a document by reading its header, following startxref to the cross-reference data and the
 * trailer, and then reading the pages. The order matters: later seeks count from the header
 * offset, and the pages are reached through the root, which needs the trailer.
 */
#include "Parser/PDFParser.h"

#include <algorithm>
#include <charconv>

#include "Exception.h"
#include "Parser/Decimal.h"

namespace ostrel {
namespace {

/// How far from the start of the file the header may be, and "startxref" from its end.
constexpr int kSearchRange = 1024;

}  // namespace

PDFParser::PDFParser(CosDocument& document)
    : doc(document), buffer(doc.path, ReadBuffer::kBlockSize, doc.header_offset, doc.budget) {
    doc.file_size = buffer.file_size;
}

void PDFParser::Parse() {
    ReadHeader();
    doc.SetTrailer(ParseXRef(FindStartXref()));
    ReadPages(*doc.root);
}

double PDFParser::ReadHeader() {
    constexpr std::string_view kMark = "%PDF-";
    constexpr int kVersionSize = 3;

    buffer.Seek(0, kSearchRange);
    const std::size_t position = buffer.Rest().find(kMark);
    if (position == std::string_view::npos) throw_malformed("header mark not found");
    doc.header_offset = buffer.header_offset = static_cast<int>(position);

    // Counted from the mark just found: for "%PDF-1.7" these are the 3 bytes "1.7".
    buffer.Seek(static_cast<int>(kMark.size()), kVersionSize);
    doc.version = leading_decimal<double>(buffer.Rest());
    return doc.version;
}

int PDFParser::FindStartXref() {
    constexpr std::string_view kKeyword = "startxref";

    const int size = buffer.BytesFrom(0);
    // A file shorter than the range is searched from its start.
    buffer.Seek(std::max(size - kSearchRange, 0), kSearchRange);
    // The last one counts, since each incremental update of a PDF appends its own.
    const std::size_t position = buffer.Rest().rfind(kKeyword);
    if (position == std::string_view::npos) throw_malformed("startxref not found");

    buffer.pos = static_cast<int>(position + kKeyword.size());
    buffer.SkipWhitespace();
    const std::string_view digits = buffer.TakeWhile(is_digit);
    int offset = 0;
    const std::errc error =
        std::from_chars(digits.data(), digits.data() + digits.size(), offset).ec;
    if (error == std::errc::result_out_of_range) throw_malformed("startxref value out of range");
    // Missing digits end up here too, as offset is then still 0.
    if (offset <= 0) throw_malformed("invalid startxref value (%d)", offset);
    return offset;
}

}  // namespace ostrel
