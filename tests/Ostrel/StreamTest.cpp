/*
 * Writes small PDF files with one stream and compares its decoded bytes, or the error, with the
 * expected text. Predict() compresses its data and adds the parameters, Decode() opens the file as
 * a document, and object 4 is fetched and decoded there. Tests that need the same document twice,
 * to see what lasts between two reads, open it themselves and call the other Decode().
 */
#include <cstdio>
#include <string>
#include <vector>

#include "CosLayer/CosDocument.h"
#include "CosLayer/CosStream.h"
#include "Fixture.h"
#include "Support/PdfBuilder.h"

namespace ostrel {
namespace {

using support::Cat;
using support::Deflate;

std::string Bytes(const std::vector<std::uint8_t>& values) {
    return {values.begin(), values.end()};
}

class Streams : public InternalsTest {
protected:
    /// The stream is object 4, and object 5 is the number 3.
    std::string Write(std::string_view keys, std::string_view data) const {
        support::PdfBuilder pdf;
        pdf.Add(support::OnePage()).Add({{4, support::Stream(keys, data)}, {5, "3"}});
        // The four bytes in front shift the header, so in these tests the data is found only if
        // its offset is counted from there.
        return folder.Write("a.pdf", "junk" + pdf.Table().Finish());
    }

    std::string Decode(CosDocument& doc, int size_hint = 0) {
        return Outcome([&] {
            int len = 0;
            const HeapBuffer decoded = doc.GetObject(4)->As<CosStream>().Decode(size_hint, len);
            // Built from two pointers, because decoded data may contain zero bytes.
            return std::string(decoded.get(), decoded.get() + len);
        });
    }

    std::string Decode(std::string_view keys, std::string_view data, int size_hint = 0) {
        CosDocument doc(Write(keys, data), /*keep_parser=*/true);
        return Decode(doc, size_hint);
    }

    // `parms` goes into DecodeParms and `keys` into the stream's own dictionary. Where a key
    // stands matters, as BitsPerComponent shows below.
    std::string Predict(std::string_view parms, const std::vector<std::uint8_t>& data,
                        std::string_view keys = "") {
        return Decode(Cat("/Filter/FlateDecode/DecodeParms<<", parms, ">>", keys),
                      Deflate(Bytes(data)));
    }
};

TEST_F(Streams, AppliesItsFilters) {
    struct Case {
        std::string keys, data, outcome;
    };
    const std::string unsupported = "error 5: CosStream : filter not supported";
    // An indirect Length of 3 cuts `abcd` to `abc`. A Length of 4294967299 would also be 3 in 32
    // bits and give `abc`, so the read error proves that it is not wrapped.
    const std::vector<Case> cases{
        {"", "", ""},
        {"/Length 5 0 R/Filter[]", "abcd", "abc"},
        {"/Filter[/FlateDecode/FlateDecode]", Deflate(Deflate("abc")), "abc"},
        {"/Filter/FlateDecode", "", "error 2: inflate fail : sts = -5"},
        {"/Filter/FlateDecode", "abc", "error 2: inflate fail : sts = -3"},
        {"/Filter/LZWDecode", "abc", unsupported},
        {"/Filter null", "abc", unsupported},
        {"/Filter[/FlateDecode/DCTDecode]", Deflate("abc"), unsupported},
        {"/Filter[1]", "abc", "error 2: cast error : expected type = 4, read type = 2"},
        {"/Filter[0 0 R]", "abc", "error 2: array element(0) refers to no object"},
        {"/Filter/FlateDecode/DecodeParms[]", Deflate("abc"),
         "error 5: flate_decode : not supported DecodeParms"},
        {"/Length 0 0 R", "abc", "error 2: CosStream : Length not found"},
        {"/Length -1", "abc", "error 4: CosStream read_data(-1) fail"},
        {"/Length 999", "abc", "error 3: CosStream : fread fail"},
        {"/Length 4294967299", "abc", "error 3: CosStream : fread fail"},
    };
    for (const auto& [keys, data, outcome] : cases) EXPECT_EQ(Decode(keys, data), outcome) << keys;
}

TEST_F(Streams, InflatesEverythingWhateverTheHint) {
    const std::string data(100'000, 'a');
    const std::string whole = Deflate(data);
    // Without its checksum, the input is used up while output is still pending.
    for (const std::string& deflated : {whole, whole.substr(0, whole.size() - 4)}) {
        // The hint may be absent, too small, one short, exact or far too large. It must change
        // neither the length nor the contents.
        for (const int hint : {0, 1, 99'999, 100'000, 2'000'000'000}) {
            EXPECT_TRUE(Decode("/Filter/FlateDecode", deflated, hint) == data) << hint;
        }
    }
}

TEST_F(Streams, TheCeilingHoldsForTheWholeDocument) {
    CosDocument doc(Write("/Filter/FlateDecode", Deflate("abc")), /*keep_parser=*/true);
    // Leaves 5 bytes. The first decode fits, but its bytes stay counted after its buffer is gone,
    // so the second one fails.
    doc.budget.HoldDecodedBytes(Budget::kMaxDecodedBytes - 5);
    EXPECT_EQ(Decode(doc), "abc");
    EXPECT_EQ(Decode(doc), "error 4: malloc(6) fail in decode");
}

TEST_F(Streams, UndoesPredictors) {
    // Predictor 3 returns the data as it is. Columns is a name here and would cause a cast error
    // if it were read as a number.
    EXPECT_EQ(Predict("/Predictor 3/Columns/Unread", {1, 2}), Bytes({1, 2}));
    // A row has 2 * 2 bytes, and each byte is added to the one two places before: 3 + 1 is 4, and
    // 255 + 2 wraps to 1. The 9 is no whole row and stays as it is.
    EXPECT_EQ(Predict("/Predictor 2/Colors 2/Columns 2", {1, 2, 3, 255, 1, 1, 1, 1, 9}),
              Bytes({1, 2, 4, 1, 1, 1, 2, 2, 9}));
    // None, Up, Sub, Average, Paeth, and a row that is not whole.
    EXPECT_EQ(Predict("/Predictor 12/Columns 2",
                      {0, 5, 6, 2, 1, 255, 1, 200, 156, 3, 50, 231, 4, 50, 1, 2, 9}),
              Bytes({5, 6, 6, 5, 200, 100, 150, 100, 200, 151}));
    // In a tie Paeth takes left (8), then up (4), before upper left. Average rounds 259 / 2 down.
    EXPECT_EQ(Predict("/Predictor 15/Columns 2", {0, 10, 11, 4, 254, 252, 4, 2, 1, 3, 249, 0}),
              Bytes({10, 11, 8, 4, 10, 5, 254, 129}));
    // Two columns of 16 bits make a row of 4 bytes behind its filter byte, and Sub looks 2 bytes
    // back. Height 1 leaves out the second row.
    EXPECT_EQ(Predict("/Predictor 10/Columns 2", {1, 1, 1, 1, 1, 9, 9, 9, 9, 9},
                      "/Height 1/BitsPerComponent 16"),
              Bytes({1, 1, 2, 2}));
    // 16 columns of one bit make 2 bytes. Sub looks back a whole byte even if a pixel is smaller.
    EXPECT_EQ(Predict("/Predictor 10/Columns 16", {1, 1, 1}, "/BitsPerComponent 1"), Bytes({1, 2}));
}

TEST_F(Streams, RefusesPredictorRowsThatMakeNoSense) {
    const std::string no_fit = "error 5: apply_decode_parms : rows do not fit the data";
    EXPECT_EQ(Predict("/Predictor 12", {0, 1}, "/Height 2"), no_fit);
    EXPECT_EQ(Predict("/Predictor 2", {0, 1}, "/Height 0"), no_fit);
    EXPECT_EQ(Predict("/Predictor 2/Columns 0", {0, 1}), no_fit);
    // 65536 * 65536 is 2^32, which would be 0 in 32 bits and pass for a short row.
    EXPECT_EQ(Predict("/Predictor 12/Colors 65536/Columns 65536", {0, 1}),
              "error 2: apply_decode_parms : row too long");
    EXPECT_EQ(Predict("/Predictor 12", {5, 1}),
              "error 5: apply_decode_parms : not supported PNG filter(5)");
    // Inside DecodeParms 16 bits are refused, although UndoesPredictors gives them in the stream's
    // dictionary and is served.
    EXPECT_EQ(Predict("/Predictor 12/BitsPerComponent 16", {0, 1}),
              "error 5: apply_decode_parms : not supported BitsPerComponent(16)");
}

TEST_F(Streams, WithoutAParserTheFileIsOpenedForEachRead) {
    CosDocument doc(Write("/Length 5 0 R", "abcd"), /*keep_parser=*/false);
    EXPECT_EQ(Decode(doc), "abc");
    // Without the file, the next read must fail to open it, which shows that neither a handle nor
    // the data was kept.
    ASSERT_EQ(std::remove(doc.path.c_str()), 0);
    EXPECT_EQ(Decode(doc), "error 3: CosStream : fopen fail");
}

}  // namespace
}  // namespace ostrel
