#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace support {

/// Writes a drawing as CAD programs do: ids in tens, and a style of its own for each feature.
/// Functions that add an instance return a reference to it, such as "#120". Texts are as they
/// stand between the apostrophes in the file.
class DrawingBuilder {
public:
    struct Style {
        std::string layer = "D-STR-STR1";
        std::string colour = "red";
        std::string linetype = "continuous";
    };

    std::string Add(std::string_view instance);

    // These put the occurrence on its layer, but not yet on the sheet.
    std::string Line(const Style& style, double x, double y, std::string_view further_record = "");
    std::string Polyline(const Style& style, int points);
    std::string Text(const Style& style, std::string_view text);
    /// `members` are references, separated by commas.
    std::string Dimension(std::string_view members);

    void PutOnSheet(std::string_view item);

    std::size_t Size() const { return m_Data.size(); }

    /// Adds the sheet and the layers, in the order of their names, and returns the file.
    std::string Finish(std::string_view sheet_name = "sheet");

private:
    std::string Shared(const std::string& instance);
    std::string Point(double x, double y);
    std::string Colour(const Style& style);
    std::string Curve(const Style& style, const std::string& curve,
                      std::string_view further_record);
    std::string Occurrence(const Style& style, const std::string& records,
                           const std::string& presentation, const std::string& item);

    std::string m_Data;
    int m_LastId = 0;
    std::map<std::string, std::string> m_Shared;
    std::map<std::string, std::string> m_LayerItems;
    std::string m_SheetItems;
};

}  // namespace support
