/*
 * Writes what CNativeSXF holds of a drawing as readable Shift-JIS text. CNativeSXF::Dump builds a
 * DrawingDump, whose Write puts out the header and then the containers in a fixed order. Section
 * hands the records to Entry, where the overload for the record's type lays out the text. The
 * pieces gather in the line buffer of ShiftJisFile until Line sends them to the file, so a record
 * may be put together in several steps. The drawing is held by reference and has to outlive the
 * dump.
 */
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "Platform/Cp932.h"
#include "Platform/File.h"
#include "Quenfel/NativeSXF.h"
#include "Text/TextFile.h"

namespace quenfel {
namespace {

/// Lines in Shift-JIS, made of labels, numbers, and the drawing's texts byte for byte.
class ShiftJisFile {
public:
    explicit ShiftJisFile(const std::string& path)
        : m_File(platform::File::Create(platform::FromCp932(path))) {}

    // Appends the pieces from left to right, with the Append overload chosen by the type of each.
    // Nothing reaches the file before the next Line, so a run of Put calls has to end with one.
    template <class... Pieces>
    void Put(const Pieces&... pieces) {
        (Append(pieces), ...);
    }

    // Ends the line begun by earlier Put calls, or writes a whole one. Without pieces it closes a
    // pending line, or gives a blank one if nothing is pending.
    template <class... Pieces>
    void Line(const Pieces&... pieces) {
        Put(pieces..., "\n");
        m_File.Write(m_Line);
        // The buffer is emptied after the write, or the next line would repeat this one.
        m_Line.clear();
    }

private:
    static constexpr int kSignificantDigits = 6;

    void Append(std::u16string_view label) { m_Line += platform::ToCp932(label); }
    void Append(std::int32_t number) { m_Line += std::to_string(number); }
    void Append(std::size_t number) { m_Line += std::to_string(number); }

    void Append(std::string_view text) {
        for (const char byte : text) {
            // Line ends become CR LF here, the "\n" that Line adds included. Looking at single
            // bytes does not split a character, because the second byte of a Shift-JIS pair is
            // 0x40 or higher.
            if (byte == '\n') m_Line += '\r';
            m_Line += byte;
        }
    }

    // Six significant digits, with an exponent where that is shorter: 0.1234567 gives 0.123457,
    // and 1234567 gives 1.23457e+06. The result does not depend on the locale, and 32 characters
    // are ample for this precision.
    void Append(double number) {
        std::array<char, 32> digits{};
        m_Line.append(digits.data(),
                      std::to_chars(digits.data(), digits.data() + digits.size(), number,
                                    std::chars_format::general, kSignificantDigits)
                          .ptr);
    }

    platform::File m_File;
    std::string m_Line;
};

std::u16string_view FigureKind(std::int32_t flag) {
    constexpr auto kKinds = std::to_array<std::u16string_view>(
        {u"部分図（数学座標系）", u"部分図（測地座標系）", u"作図グループ", u"作図部品"});
    // Flags count from 1, so 1 takes the first name and 4 the last. With 0 or 5 the index would
    // lie outside the table, and the question mark is given instead.
    return flag >= 1 && flag <= std::ssize(kKinds) ? kKinds[static_cast<std::size_t>(flag - 1)]
                                                   : u"？";
}

}  // namespace

class DrawingDump : private ShiftJisFile {
public:
    DrawingDump(const CNativeSXF& drawing, const std::string& path)
        : ShiftJisFile(path), m_Drawing(drawing) {}

    void Write() {
        WriteHeader();
        Section(u"// レイヤー", m_Drawing.Layers);
        Section(u"// 既定義色", m_Drawing.PredefinedColours);
        Section(u"// ユーザ定義色(RGB)", m_Drawing.UserdefinedColours);
        Section(u"// 既定義線種", m_Drawing.PredefinedLinetypes);
        Section(u"// ユーザ定義線種", m_Drawing.UserdefinedLinetypes);
        Section(u"// 線幅", m_Drawing.LineWidths);
        Section(u"// 文字フォント", m_Drawing.TextFonts);
        Section(u"// アセンブリ曲線（複合曲線）上の要素名", m_Drawing.AsmCompCurves);
        Section(u"// シート情報", m_Drawing.Sheets);
        Section(u"// 複合曲線情報", m_Drawing.CompositeCurves);
        Section(u"// 複合図形", m_Drawing.CompositeFigures);
        Section(u"// 複合図形上の要素", m_Drawing.SFigInfos);
        Section(u"// 図面表題欄", m_Drawing.Attributes);
    }

private:
    void WriteHeader() {
        Line(u"InputFilename(入力ファイル名):", m_Drawing.InputFilename);
        Line(u"Tolerance1(許容誤差取得(長さ用) ):", m_Drawing.Tolerance1);
        Line(u"Tolerance2(許容誤差(角度用)取得):", m_Drawing.Tolerance2);
        Line(u"Divide(許容誤差(分割用)設定):", m_Drawing.Divide);
        Line(u"Level(レベル設定):", m_Drawing.Level);
        Line(u"Mode(読み込みモード):", m_Drawing.Mode);
        Line(u"Author(ファイル作成者):", m_Drawing.Author);
        Line(u"Organization(ファイル作成者所属):", m_Drawing.Organization);
        Line(u"TranslatorName(トランスレータ名):", m_Drawing.TranslatorName);
        Line(u"CommonLibVersion(共通ライブラリバージョン):", m_Drawing.CommonLibVersion);
        Line();
    }

    // An empty container still gets its title, marked as having no entries, so that it can be told
    // from a section that was not reached. The blank line at the end separates the sections.
    template <class Container>
    void Section(std::u16string_view title, const Container& entries) {
        Line(title, entries.empty() ? u"（なし）" : u"");
        for (const auto& entry : entries) Entry(entry);
        Line();
    }

    // Takes a map's entry apart, so that the overloads below can be chosen by the record type
    // alone. A container without keys, such as Attributes, goes straight to the overload for its
    // element.
    template <class Record>
    void Entry(const std::pair<const std::int32_t, Record>& entry) {
        Entry(entry.first, entry.second);
    }

    void Entry(std::int32_t key, const std::string& name) { Line(key, ":", name); }
    void Entry(std::int32_t key, double width) { Line(key, ": ", width); }

    void Entry(std::int32_t key, const Layer_StructDF& layer) {
        Line(key, ": (name)", layer.name, layer.visible_flag == 0 ? u" (非表示)" : u"");
    }

    void Entry(std::int32_t key, const Userdefined_Colour_StructDF& colour) {
        Line(key, ":(RGB)", colour.red, ",", colour.green, ",", colour.blue);
    }

    void Entry(std::int32_t key, const Userdefined_Linetype_StructDF& type) {
        Put(key, ": (name)", type.name, " (segment)", type.segment, " (pitch)");
        // Bounded by the array as well as by the segment count, since the count comes from the
        // drawing and may exceed the pitches there is room for.
        for (std::int32_t i = 0; i < type.segment && i < std::ssize(type.pitch); ++i) {
            Put(i == 0 ? "" : ",", type.pitch[i]);
        }
        Line();
    }

    void Entry(std::int32_t key, const AsmCompCurve& member) {
        Line(key, ": (layer)", member.layer, " (type)", member.type, " (color)", member.color);
    }

    void Entry(std::int32_t key, const Sheet_StructDF& sheet) {
        Line(key, u": (図面名)", sheet.name, u" (用紙サイズ種別)", sheet.type, u" (縦/横区分)",
             sheet.orient, u" (自由用紙横長)", sheet.x, u" (自由用紙縦長)", sheet.y);
    }

    void Entry(std::int32_t key, const Ccurve_Org_StructDF& curve) {
        Line(key, u": (色コード)", curve.color, u" (線種コード)", curve.type, u" (線幅コード)",
             curve.line_width, u" (表示/非表示フラグ)", curve.visible_flag);
    }

    void Entry(std::int32_t key, const Sfigorg_StructDF& figure) {
        // Placements are kept by figure name, apart from the figures themselves. A figure that was
        // not placed is written with the values of an empty placement record.
        const auto placed = m_Drawing.FigLocations.find(figure.name);
        const auto place =
            placed == m_Drawing.FigLocations.end() ? Sfigloc_StructDF{} : placed->second;
        Put(key, u": (複合図形名)", figure.name);
        Put(u" (複合図形種別フラグ)", figure.flag, ":", FigureKind(figure.flag));
        Put(" (x,y)=(", place.x, ",", place.y, ") (angle)", place.angle);
        Line(" (ratio_x,ratio_y)=(", place.ratio_x, ",", place.ratio_y, ")");
    }

    void Entry(std::int32_t layer, const std::deque<SFigInfo>& features) {
        Line("(layer)", layer, " (element_count)", features.size());
        // Counts from 0 within each layer. It is the position in the deque, as ReadFeatures does
        // not keep the library's own number.
        std::size_t number = 0;
        for (const SFigInfo& info : features) {
            Put(number++, ": (type)", info.type, " (color)", info.color);
            Put(" (feature_name)", info.feature_name, " (title_name)", info.title_name);
            if (!info.str.empty()) Put(" (str)", info.str);
            // ConvertFeature fills in the end points for LINE alone, so for other features there
            // are none to show.
            if (info.feature_name == "LINE") {
                Put(" (", info.start_x, ",", info.start_y, ")-(", info.end_x, ",", info.end_y, ")");
            }
            Line();
        }
    }

    void Entry(const Attribute_StructDF& block) {
        Line(u"(事業名)", block.project);
        Line(u"(工事名)", block.construction);
        Line(u"(契約区分)", block.contract);
        Line(u"(図面名)", block.drawing_name);
        Line(u"(図面番号)", block.drawing_number);
        Line(u"(図面種別)", block.drawing_type);
        Line(u"(尺度)", block.scale);
        Line(u"(図面作成年(西暦))", block.year, "/", block.month, "/", block.day);
        Line(u"(受注会社名)", block.contractor);
        Line(u"(発注事業者名)", block.owner);
    }

    const CNativeSXF& m_Drawing;
};

void CNativeSXF::Dump(const std::string& path) const {
    // Creating the file happens inside the lambda too, so a failure there is treated like one
    // during writing.
    IgnoreFailure([&] { DrawingDump(*this, path).Write(); });
}

}  // namespace quenfel
