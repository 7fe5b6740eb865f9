/*
 * Builds benchmark inputs in memory: a drawing of a requested size, a rule file with a requested
 * number of rows and a PDF with a requested number of pages. Each function fills a builder or a
 * list in a loop and returns the finished text. The PDF's object numbers follow from the page
 * index, so objects can refer to others that are added later.
 */
#include "Inputs.h"

#include <string_view>
#include <vector>

#include "Support/DrawingBuilder.h"
#include "Support/PdfBuilder.h"
#include "Support/Strings.h"
#include "Support/Workbooks.h"

namespace bench {

using support::Cat;

std::string Drawing(std::size_t size, const std::string& colour) {
    constexpr std::string_view kLayerSymbols = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr std::string_view kJapanese = R"(\X2\8A08753B5E73976256F3\X0\ No.12)";

    support::DrawingBuilder drawing;
    // The size is tested before each feature, so the last one may overshoot it. Each eight
    // features are a dimension, a polyline, two texts and four lines.
    for (std::size_t i = 0; drawing.Size() < size; ++i) {
        const support::DrawingBuilder::Style style{
            Cat("D-STR-STR", kLayerSymbols[i % kLayerSymbols.size()]), colour};
        const double x = static_cast<double>(i) * 1.234567;
        if (i % 8 == 0) {
            const std::string members =
                Cat(drawing.Line(style, x, 0, "DIMENSION_CURVE()"), ",", drawing.Line(style, x, 1),
                    ",", drawing.Line(style, x, 2), ",", drawing.Text(style, "4000"));
            drawing.PutOnSheet(drawing.Dimension(members));
        } else if (i % 8 == 1) {
            drawing.PutOnSheet(drawing.Polyline(style, 30));
        } else if (i % 8 < 4) {
            drawing.PutOnSheet(drawing.Text(style, kJapanese));
        } else {
            drawing.PutOnSheet(drawing.Line(style, x, x / 3));
        }
    }
    return drawing.Finish(kJapanese);
}

std::string RuleFile(int rows) {
    std::vector<std::string> rules{"1|PL|D|-STR|-STRn||赤|実線", "1|PL|D|-STR|-STRn||赤|破線"};
    // The two rows above stay even if fewer are asked for. Each number serves two rows: 2 and 3
    // give -E1, 4 and 5 give -E2.
    for (int i = 2; i < rows; ++i) {
        rules.push_back(Cat("1|PL|D|-BGD|-E", i / 2, "|現況地物|白|実線"));
    }
    return support::RuleFile(rules);
}

std::string Pdf(int pages, bool has_object_streams) {
    constexpr int kFirstPage = 10;
    constexpr std::size_t kPagesPerStream = 10'000;

    support::PdfBuilder pdf;
    support::PdfBuilder::Objects batch;
    std::string kids;
    // Page i is object 10 + 2i, and its contents have the next number. Three pages take 10 to 15,
    // which leaves 16 for the first object stream.
    int next_stream = kFirstPage + 2 * pages;
    for (int i = 0; i < pages; ++i) {
        const int page = kFirstPage + 2 * i;
        kids += Cat(page, " 0 R ");
        // A stream cannot lie inside an object stream, so the contents are added directly in both
        // cases.
        pdf.Add({{page + 1, support::Stream("", Cat("BT /F1 12 Tf 72 720 Td (", i, ") Tj ET"))}});
        batch[page] = Cat("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents ",
                          page + 1, " 0 R /Resources << /Font << /F1 5 0 R >> >> /Thumb 6 0 R >>");
        if (!has_object_streams) {
            pdf.Add(batch);
            // The last page flushes a batch that is not full: 25,000 pages make streams of 10,000,
            // 10,000 and 5,000.
            batch.clear();
        } else if (batch.size() == kPagesPerStream || i == pages - 1) {
            pdf.AddObjectStream(next_stream++, batch, "", /*is_deflated=*/true);
            batch.clear();
        }
    }
    pdf.Add({
        {1, "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>"},
        {2, Cat("<< /Type /Pages /Count ", pages, " /Kids [", kids, "] >>")},
        {3, "<< /Type /Outlines /Count 1 /First 4 0 R /Last 4 0 R >>"},
        {4, "<< /Title (Start) /Parent 3 0 R /Dest [10 0 R /Fit] >>"},
        {5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
        {6, support::Stream("/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "x")},
    });
    // A classic table cannot locate objects inside object streams. The cross-reference stream
    // takes the number after the last of them.
    return (has_object_streams ? pdf.XRefStream(next_stream) : pdf.Table()).Finish();
}

}  // namespace bench
