#include "Support/CraftedFiles.h"

#include <array>

#include "Support/DrawingBuilder.h"
#include "Support/PdfBuilder.h"
#include "Support/Strings.h"
#include "Support/Workbooks.h"

namespace support {
namespace {

constexpr std::size_t kMiB = 1 << 20;

/// A document whose page lies in an object stream, as `data` has it.
std::string PageInStream(std::string_view keys, std::string_view data) {
    PdfBuilder pdf;
    pdf.Add(OnePage()).Add({{4, Stream(Cat("/Type/ObjStm/N 1/First 4", keys), data)}});
    return pdf.SetEntry(3, {2, 4, 0}).XRefStream(5).Finish();
}

std::string PageDeflatedTwice(const std::string& page) {
    return PageInStream("/Filter[/FlateDecode/FlateDecode]", Deflate(Deflate("3 0 " + page)));
}

std::string WithKids(PdfBuilder& pdf, std::string_view kids) {
    pdf.Add({{1, "<</Pages 2 0 R>>"}, {2, Cat("<</Type/Pages/Count 1/Kids[", kids, "]>>")}});
    return pdf.XRefStream(0, "", /*lists_itself=*/false).Finish();
}

std::string InflatingTo(std::size_t size) {
    std::string data = "3 0 <</Type/Page>>";
    data.resize(size, ' ');
    return PageInStream("/Filter/FlateDecode", Deflate(data));
}

std::string TwoLargeObjectStreams() {
    const std::string padding(130 * kMiB, ' ');
    PdfBuilder pdf;
    pdf.AddObjectStream(4, {{3, "<</Type/Page>>" + padding}}, "", /*is_deflated=*/true);
    pdf.AddObjectStream(6, {{5, "<</Type/Page>>" + padding}}, "", /*is_deflated=*/true);
    return WithKids(pdf, "3 0 R 5 0 R");
}

/// Each object stream has been inflated when it turns out to need a value from the next.
std::string NestedLargeObjectStreams() {
    const std::string data = Deflate(std::string(60 * kMiB, ' '));
    PdfBuilder pdf;
    for (int number = 4; number < 30; number += 2) {
        const std::string keys =
            Cat("/Type/ObjStm/N 1/First 0/Filter/FlateDecode/DecodeParms ", number + 1, " 0 R");
        pdf.Add({{number, Stream(keys, data)}});
        pdf.SetEntry(number - 1, {2, static_cast<std::size_t>(number), 0});
    }
    return WithKids(pdf, "3 0 R");
}

std::string MillionsOfObjects() {
    return PageDeflatedTwice("<</Type/Page/A[" + Repeat("[]", 8 * kMiB) + "]>>");
}

std::string HugeString() {
    return PageDeflatedTwice("<</Type/Page/A(" + std::string(250 * kMiB, 'a') + ")>>");
}

std::string HugePredictedStream() {
    return PageInStream("/Filter/FlateDecode/DecodeParms<</Predictor 15/Columns 1023>>",
                        Deflate(std::string(250 * kMiB, '\4')));
}

/// Each page holds all later ones in a string.
std::string OverlappingPages() {
    constexpr int kPages = 15'000;
    constexpr std::string_view kLabel = "3 0 obj\n";
    PdfBuilder pdf;
    std::string pages;
    std::string kids;
    for (int number = 10; number < 10 + kPages; ++number) {
        pdf.SetEntry(number, {1, pdf.Offset() + kLabel.size() + pages.size(), 0});
        pages += Cat(number, " 0 obj<</Type/Page/A(");
        kids += Cat(number, " 0 R ");
    }
    return WithKids(pdf.Add({{3, pages + Repeat(")>>", kPages)}}), kids);
}

std::string DoublingPageTree() {
    PdfBuilder pdf;
    for (int number = 3; number < 100; ++number) {
        pdf.Add({{number, Cat("<</Type/Pages/Kids[", Repeat(Cat(number + 1, " 0 R "), 2), "]>>")}});
    }
    return WithKids(pdf.Add({{100, "<</Type/Page>>"}}), "3 0 R");
}

std::string DeepPageTree() {
    constexpr int kLast = 15'000;
    PdfBuilder pdf;
    for (int number = 3; number < kLast; ++number) {
        pdf.Add({{number, Cat("<</Type/Pages/Kids[", number + 1, " 0 R]>>")}});
    }
    return WithKids(pdf.Add({{kLast, "<</Type/Page>>"}}), "3 0 R");
}

std::string DeepArrays() {
    return PdfBuilder().Add(OnePage("/A" + Repeat("[", 900'000))).Table().Finish();
}

/// The links lie far apart in the table, so that each one misses the processor's cache.
std::string SharedReferenceChain() {
    constexpr int kLinks = 12'000;
    const auto number = [](int link) { return 3 + link * 7919 % (kLinks + 1) * 691; };
    PdfBuilder pdf;
    for (int i = 0; i < kLinks; ++i) pdf.Add({{number(i), Cat(number(i + 1), " 0 R")}});
    return WithKids(pdf.Add({{number(kLinks), "<</Type/Page>>"}}), Repeat("3 0 R ", 2'000));
}

std::string SharedHugeDictionary() {
    std::string keys;
    for (int i = 160'000; i > 100'000; --i) keys += Cat("/", i, "/");
    PdfBuilder pdf;
    return WithKids(pdf.Add({{3, "<</Type/Page" + keys + ">>"}}), Repeat("3 0 R ", 80'000));
}

/// Sorting compares each key many times over.
std::string RepeatedKey(std::size_t size, std::size_t count) {
    return PageDeflatedTwice("<</Type/Page" + Repeat(Cat("/", std::string(size, 'a'), "/"), count) +
                             ">>");
}

std::string MillionsOfEntries() {
    const std::string keys =
        Cat("/Type/XRef/Size 1/W[1 0 0]/Filter/FlateDecode/Index[", Repeat("0 8388608 ", 30), "]");
    return Cat("%PDF-1.5\n1 0 obj", Stream(keys, Deflate(std::string(240 * kMiB, '\0'))),
               "\nstartxref 9\n%%EOF");
}

/// Thousands of tables, each of which names the same chain of thousands of streams.
std::string SharedStreamChain() {
    constexpr int kSections = 4'000;
    PdfBuilder pdf;
    pdf.Add(OnePage()).XRefStream(4);
    for (int i = 0; i < kSections; ++i) pdf.XRefStream(4, Cat("/Prev ", pdf.LastSection()), false);
    const std::string hybrid = Cat("/XRefStm ", pdf.LastSection());
    pdf.Table(hybrid);
    for (int i = 0; i < kSections; ++i) pdf.Table(Cat(hybrid, "/Prev ", pdf.LastSection()));
    return pdf.Finish();
}

/// Thousands of streams share an Index of a million subsections, all empty.
std::string SharedIndex() {
    PdfBuilder pdf;
    for (int i = 0; i < 5'000; ++i) {
        const std::string prev = i > 0 ? Cat("/Prev ", pdf.LastSection()) : "";
        pdf.XRefStream(4, "/Index 5 0 R/Length 0" + prev, /*lists_itself=*/false);
    }
    pdf.Add(OnePage());
    pdf.AddObjectStream(6, {{5, "[" + Repeat("0 0 ", 1'000'000) + "]"}}, "", /*is_deflated=*/true);
    return pdf.XRefStream(7, Cat("/Prev ", pdf.LastSection())).Finish();
}

std::string SharedCallout() {
    DrawingBuilder drawing;
    const std::string curve = drawing.Line({.colour = "blue"}, 0, 0, "DIMENSION_CURVE()");
    const std::string callout = drawing.Dimension(Repeat(curve + ",", 90'000) + curve);
    for (int i = 0; i < 90'000; ++i) drawing.PutOnSheet(callout);
    return drawing.Finish();
}

std::string HugeLayerList() {
    DrawingBuilder drawing;
    const std::string line = drawing.Line({}, 0, 0);
    drawing.Add(
        Cat("PRESENTATION_LAYER_ASSIGNMENT('X',' ',(", Repeat(line + ",", 90'000), line, "))"));
    for (int i = 0; i < 90'000; ++i) drawing.PutOnSheet(line);
    return drawing.Finish();
}

/// Every name is as long as it can be, and grows sixfold in XML.
std::string RepeatedLongFinding(std::size_t count) {
    const std::string quotes(240, '"');
    DrawingBuilder drawing;
    const std::string text = drawing.Text({"D-STR-STR1-" + quotes, "blue"}, quotes);
    for (std::size_t i = 0; i < count; ++i) drawing.PutOnSheet(text);
    // A larger file is allowed more features.
    drawing.Add(Cat("PADDING('", std::string(1'000'000 - count * (text.size() + 1), ' '), "')"));
    return drawing.Finish(quotes);
}

std::string RepeatedTitleBlock() {
    DrawingBuilder drawing;
    const std::string impostor = drawing.Add("ATTRIBUTE()");
    for (int i = 0; i < 250'000; ++i) drawing.PutOnSheet(impostor);
    return drawing.Finish();
}

/// `count` fill boundaries share 100,000 segments, each a curve under `trims` trims.
std::string SharedCompositeCurve(int count, int trims) {
    DrawingBuilder drawing;
    const std::string font = drawing.Add("DRAUGHTING_PRE_DEFINED_CURVE_FONT('dashed')");
    const std::string colour = drawing.Add("DRAUGHTING_PRE_DEFINED_COLOUR('red')");
    const std::string style = drawing.Add(Cat("CURVE_STYLE(' ',", font, ",$,", colour, ")"));
    const std::string styles = drawing.Add(Cat("PRESENTATION_STYLE_ASSIGNMENT((", style, "))"));
    std::string basis = drawing.Add("POLYLINE()");
    for (int i = 0; i < trims; ++i) {
        basis = drawing.Add(Cat("(", Repeat("BEZIER_CURVE()", 15), "TRIMMED_CURVE(", basis, "))"));
    }
    const std::string segment = drawing.Add(Cat("COMPOSITE_CURVE_SEGMENT($,$,", basis, ")"));
    const std::string curve = drawing.Add(
        Cat("COMPOSITE_CURVE(' ',(", Repeat(segment + ",", 100'000), segment, "),.F.)"));
    for (int i = 0; i < count; ++i) {
        drawing.Add(Cat("ANNOTATION_CURVE_OCCURRENCE(' ',(", styles, "),", curve, ")"));
    }
    return drawing.Finish();
}

std::string WithDoctype(std::string_view declarations, std::string_view rows) {
    return Replace(WorkbookXml(rows), "<Workbook ",
                   Cat("<!DOCTYPE Workbook [", declarations, "]><Workbook "));
}

/// Each entity holds `copies` of the one before it.
std::string NestedEntities(int depth, std::size_t copies) {
    std::string entities = "<!ENTITY e0 '<Row/>'>";
    for (int i = 1; i <= depth; ++i) {
        entities += Cat("<!ENTITY e", i, " '", Repeat(Cat("&e", i - 1, ";"), copies), "'>");
    }
    return WithDoctype(entities, Cat("&e", depth, ";"));
}

std::string DefaultAttributes() {
    std::string attributes;
    for (int i = 0; i < 25'000; ++i) attributes += Cat(" a", i, " CDATA ''");
    return WithDoctype("<!ATTLIST a" + attributes + ">", Repeat("<a/>", 120'000));
}

std::string DeepElements() {
    return WorkbookXml(Repeat("<a>", 140'000) + Repeat("</a>", 140'000));
}

std::string HugeNamespace() {
    std::string attributes;
    for (int i = 0; i < 40'000; ++i) attributes += Cat(" p:a", i, "=''");
    return WorkbookXml(Cat("<a xmlns:p='", std::string(450'000, 'u'), "'", attributes, "/>"));
}

using enum CraftedFile::Kind;

constexpr auto kFiles = std::to_array<CraftedFile>({
    {"InflatesToTheLimit", Pdf, 0, [] { return InflatingTo(256 * kMiB); }},
    {"InflatesBeyondTheLimit", Pdf, 4, [] { return InflatingTo(256 * kMiB + 1); }},
    {"TwoLargeObjectStreams", Pdf, 4, TwoLargeObjectStreams},
    {"NestedLargeObjectStreams", Pdf, 4, NestedLargeObjectStreams},
    {"MillionsOfObjects", Pdf, 4, MillionsOfObjects},
    {"HugeString", Pdf, 4, HugeString},
    {"HugePredictedStream", Pdf, 2, HugePredictedStream},
    {"OverlappingPages", Pdf, 4, OverlappingPages},
    {"DoublingPageTree", Pdf, 2, DoublingPageTree},
    {"DeepPageTree", Pdf, 0, DeepPageTree},
    {"DeepArrays", Pdf, 2, DeepArrays},
    {"SharedReferenceChain", Pdf, 4, SharedReferenceChain},
    {"SharedHugeDictionary", Pdf, 0, SharedHugeDictionary},
    {"MillionsOfKeys", Pdf, 4, [] { return RepeatedKey(1, 1'500'000); }},
    {"LongKeys", Pdf, 4, [] { return RepeatedKey(1'000, 50'000); }},
    {"MillionsOfEntries", Pdf, 4, MillionsOfEntries},
    {"SharedIndex", Pdf, 4, SharedIndex},
    {"SharedStreamChain", Pdf, 0, SharedStreamChain},
    {"SharedCallout", Drawing, 0, SharedCallout},
    {"HugeLayerList", Drawing, 0, HugeLayerList},
    {"TooManyFindings", Drawing, 1, [] { return RepeatedLongFinding(50'000); }},
    {"TooManyFeatures", Drawing, 1, [] { return RepeatedLongFinding(150'000); }},
    {"RepeatedTitleBlock", Drawing, 1, RepeatedTitleBlock},
    {"SharedCompositeCurve", Drawing, 1, [] { return SharedCompositeCurve(9'000, 0); }},
    {"SharedTrims", Drawing, 1, [] { return SharedCompositeCurve(2, 16); }},
    {"EntityBomb", Rules, 1, [] { return NestedEntities(12, 10); }},
    {"EntityChain", Rules, 1, [] { return NestedEntities(35'000, 1); }},
    {"DefaultAttributes", Rules, 1, DefaultAttributes},
    {"DeepElements", Rules, 0, DeepElements},
    {"HugeNamespace", Rules, 0, HugeNamespace},
});

}  // namespace

std::span<const CraftedFile> CraftedFiles() {
    return kFiles;
}

}  // namespace support
