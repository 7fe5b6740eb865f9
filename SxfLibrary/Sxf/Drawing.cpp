/*
 * Reads an exchange file into a Drawing: ReadDrawing checks the header, copies its texts and
 * leaves the rest to AssemblyReader. That class first lists the items of the figures and sheets,
 * then makes their features, and last those of composite curves that were not listed. The features
 * of all assemblies go into one sequence, and an assembly is a record with a half-open range of
 * it, so one must be finished before the next begins. Damage is reported by exceptions, which
 * abandon the whole drawing.
 */
#include "Sxf/Drawing.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Platform/Ascii.h"
#include "Platform/File.h"
#include "Step/ExchangeFile.h"
#include "Sxf/Entities.h"
#include "Sxf/FeatureReader.h"
#include "Sxf/Fields.h"
#include "Sxf/Tables.h"
#include "Sxf/TitleBlock.h"

namespace sxf {
namespace {

using step::ExchangeFile;
using step::Instance;
using step::Record;
using step::Value;

constexpr std::int32_t kFreePaper = 9;

/// A schema's name may be followed by its object identifier, and its case does not count.
bool IsAp202(std::string_view schema) {
    // Without a blank or brace, find_first_of gives npos and the whole string is compared.
    return platform::EqualsIgnoringCase(schema.substr(0, schema.find_first_of(" {")),
                                        "ASSOCIATIVE_DRAUGHTING");
}

void CheckFileForm(const ExchangeFile& file) {
    // Tested before the schema, so that a .sfc file is reported as such and not as one with a
    // wrong schema. A missing FILE_DESCRIPTION is tolerated, a missing FILE_SCHEMA is not.
    if (const auto description = file.Header("FILE_DESCRIPTION"_entity)) {
        for (const Value& line : (*description)[0]) {
            if (line.OptionalText().find("feature_mode") != std::string_view::npos) {
                description->Fail("this is a .sfc file (feature_mode), not an AP202 drawing");
            }
        }
    }
    const std::optional<Record> schema = file.Header("FILE_SCHEMA"_entity);
    if (!schema) throw std::runtime_error("the header has no FILE_SCHEMA");
    if (const std::string_view name = (*schema)[0][0].Text(); !IsAp202(name)) {
        schema->Fail("the schema is not ASSOCIATIVE_DRAUGHTING but " + std::string(name));
    }
}

void ReadHeaderTexts(const ExchangeFile& file, Drawing& drawing) {
    const std::optional<Record> name = file.Header("FILE_NAME"_entity);
    if (!name) return;
    // Author and organization are lists, of which the first entry is delivered. An unset list is
    // passed on as it is, for OptionalText to deal with.
    const auto first_of = [](const Value& list) { return list.IsSet() ? list[0] : list; };
    SetText(drawing.author, first_of((*name)[2]).OptionalText());
    SetText(drawing.organization, first_of((*name)[3]).OptionalText());
    SetText(drawing.common_lib_version, (*name)[4].OptionalText());
    SetText(drawing.translator_name, (*name)[5].OptionalText());
}

/// A title belongs to a revision of the drawing, and a usage ties that to the sheet.
InstanceMap<std::string_view> ReadSheetNames(const ExchangeFile& file) {
    // Holds two kinds of keys: first the titled revisions, then the sheets that take over a title
    // from them, which is why the titles are read first. emplace keeps an entry that exists, so
    // the first title wins.
    InstanceMap<std::string_view> names;
    for (const Instance& instance : file.All("DRAUGHTING_TITLE"_entity)) {
        const Record title = instance.As("DRAUGHTING_TITLE"_entity);
        for (const Value& titled : title[0]) {
            names.emplace(titled.Follow().Key(), title[2].OptionalText());
        }
    }
    for (const Instance& instance : file.All("DRAWING_SHEET_REVISION_USAGE"_entity)) {
        const Record usage = instance.As("DRAWING_SHEET_REVISION_USAGE"_entity);
        const Record sheet = usage[0].Follow("DRAWING_SHEET_REVISION"_entity);
        if (const auto title = names.find(usage[1].Follow().Key()); title != names.end()) {
            names.emplace(sheet.Key(), title->second);
        }
    }
    return names;
}

Sheet_StructDF SheetRecord(const Record& sheet, std::string_view name) {
    Sheet_StructDF record{};
    SetText(record.name, name);
    // The first planar box gives the size. Without one, x and y stay 0.
    for (const Value& reference : sheet[1]) {
        const Instance item = reference.Follow();
        if (!item.Is("PLANAR_BOX"_entity)) continue;
        const Record box = item.As("PLANAR_BOX"_entity);
        record.x = RoundToInt(box[1].Number());
        record.y = RoundToInt(box[2].Number());
        break;
    }
    const std::string_view paper = sheet[0].Text();  // such as "A1_horizontal" or "FREE"
    const std::string_view size = paper.substr(0, paper.find('_'));
    // "A1_horizontal" gives "A1" and so type 1. "FREE" has the wrong length and "A5" is out of
    // range, so both become kFreePaper. The length test comes first because "A10" would also sort
    // between "A0" and "A4".
    record.type = size.size() == 2 && size >= "A0" && size <= "A4" ? size[1] - '0' : kFreePaper;
    // The suffix decides, and only without one do the sides: a "FREE" sheet of 420 by 297 is
    // landscape, and so is a square one.
    const bool is_landscape =
        paper.ends_with("_horizontal") || (!paper.ends_with("_vertical") && record.x >= record.y);
    record.orient = is_landscape ? 1 : 0;
    return record;
}

class AssemblyReader {
public:
    AssemblyReader(const ExchangeFile& file, Drawing& drawing)
        : m_File(file),
          m_Drawing(drawing),
          m_Tables(file, drawing.tables),
          m_Features(file, m_Tables, drawing) {}

    // Both lists must be complete before the first feature is made: AddItem relies on the callouts
    // that they collect, and ReadCompositeCurves on m_Items.
    void Run() {
        ListItems("DRAUGHTING_SUBFIGURE_REPRESENTATION"_entity);
        ListItems("DRAWING_SHEET_REVISION"_entity);
        ReadCompositeFigures();
        ReadSheets();
        ReadCompositeCurves();
    }

private:
    /// For each composite figure, those that it places.
    using Placements = InstanceMap<std::vector<Instance>>;

    /// Before any feature is made, because a callout can come after its members.
    void ListItems(step::EntityId assembly) {
        for (const Instance& instance : m_File.All(assembly)) {
            for (const Value& reference : instance.As(assembly)[1]) {
                m_Items.push_back(m_Features.ListItem(reference).Key());
            }
        }
    }

    void ReadCompositeFigures() {
        Placements placements;
        for (const Instance& instance : m_File.All("DRAUGHTING_SUBFIGURE_REPRESENTATION"_entity)) {
            const Record figure = instance.As("DRAUGHTING_SUBFIGURE_REPRESENTATION"_entity);
            const Sfigorg_StructDF record = FigureRecord(figure);
            // The start is taken before the items are added and the end after them, so a figure
            // without features gets an empty range.
            const std::size_t first = BeginAssembly(record.name);
            placements[figure.Key()] = AddItems(figure[1]);
            m_Drawing.composite_figures.push_back({record, first, m_Drawing.features.size()});
        }
        // Has to wait for the last figure, because a figure may place one that comes later in the
        // file.
        CheckNoFigureContainsItself(placements);
    }

    void ReadSheets() {
        InstanceMap<std::string_view> names = ReadSheetNames(m_File);
        for (const Instance& instance : m_File.All("DRAWING_SHEET_REVISION"_entity)) {
            const Record sheet = instance.As("DRAWING_SHEET_REVISION"_entity);
            // The subscript gives a sheet without a title an empty name.
            const Sheet_StructDF record = SheetRecord(sheet, names[sheet.Key()]);
            const std::size_t first = BeginAssembly(record.name);
            AddItems(sheet[1]);
            // Only the first sheet gets the title block. It is added before the range is closed,
            // so it counts as that sheet's last feature.
            if (m_Drawing.sheets.empty()) {
                const auto title_block = ReadTitleBlock(m_File, record.name);
                if (title_block) m_Features.AddTitleBlock(*title_block);
            }
            m_Drawing.sheets.push_back({record, first, m_Drawing.features.size()});
        }
        if (m_Drawing.sheets.empty()) {
            throw std::runtime_error("the drawing has no sheet (DRAWING_SHEET_REVISION)");
        }
    }

    /// These are the boundaries of fills: composite curves that no sheet or figure lists.
    void ReadCompositeCurves() {
        // The binary search below needs the order. Keys are sorted by address, which serves for
        // lookup but means nothing else.
        std::ranges::sort(m_Items);
        for (const Instance& instance : m_File.All("ANNOTATION_CURVE_OCCURRENCE"_entity)) {
            if (std::ranges::binary_search(m_Items, instance.Key())) continue;
            const Record occurrence = instance.As("STYLED_ITEM"_entity);
            const Instance curve = occurrence[2].Follow();
            if (!curve.Is("COMPOSITE_CURVE"_entity)) continue;

            const Feature_StructDF style = m_Features.CurveStyle(occurrence);
            const Ccurve_Org_StructDF record{style.color, style.type, style.line_width,
                                             m_Tables.IsHidden(occurrence) ? 0 : 1};
            // A boundary has no name of its own. Its style goes into the record, and AddSegments
            // leaves the segments' styles at zero.
            const std::size_t first = BeginAssembly("");
            m_Features.AddSegments(curve.As("COMPOSITE_CURVE"_entity));
            m_Drawing.composite_curves.push_back({record, first, m_Drawing.features.size()});
        }
    }

    std::size_t BeginAssembly(std::string_view title) {
        m_Features.BeginAssembly(title);
        return m_Drawing.features.size();
    }

    /// Returns the composite figures that the items place.
    std::vector<Instance> AddItems(const Value& items) {
        std::vector<Instance> placed;
        for (const Value& reference : items) {
            const Instance item = reference.Follow();
            if (const auto figure = m_Features.AddItem(item)) placed.push_back(*figure);
        }
        return placed;
    }

    /// A depth-first walk, with a stack of its own because figures may nest to any depth.
    void CheckNoFigureContainsItself(Placements& unwalked) const {
        // Holds the same figures as path, for a quick test. A figure is taken out when it is left,
        // so one that is placed by two others is no error; only meeting it again below itself is.
        // If A places B and B places A, the walk enters A, then B, and fails on entering A again.
        InstanceSet on_path;
        std::vector<const void*> path;
        const auto enter = [&](const Instance& figure) {
            if (!on_path.insert(figure.Key()).second) {
                figure.Fail("the placements of composite figures are circular");
            }
            path.push_back(figure.Key());
        };
        for (const Instance& root : m_File.All("DRAUGHTING_SUBFIGURE_REPRESENTATION"_entity)) {
            for (enter(root); !path.empty();) {
                // Placements are used up as they are walked, so each is followed once, however
                // many figures share it. A figure met again later has none left and is left at
                // once.
                std::vector<Instance>& placed = unwalked[path.back()];
                if (placed.empty()) {
                    on_path.erase(path.back());
                    path.pop_back();
                } else {
                    // Must come before pop_back, which destroys the instance that is passed by
                    // reference.
                    enter(placed.back());
                    placed.pop_back();
                }
            }
        }
    }

    const ExchangeFile& m_File;
    Drawing& m_Drawing;
    // Must be declared before m_Features, whose constructor is given it: members are initialized
    // in the order of their declaration.
    TableReader m_Tables;
    FeatureReader m_Features;
    /// The items of all sheets and composite figures.
    std::vector<const void*> m_Items;
};

}  // namespace

Drawing ReadDrawing(std::u16string_view path) {
    // The file lives only until this function returns, so whatever the drawing is to keep has to
    // be copied out of it.
    const ExchangeFile file(platform::File::Open(path), kSchema);
    CheckFileForm(file);
    Drawing drawing;
    ReadHeaderTexts(file, drawing);
    AssemblyReader(file, drawing).Run();
    return drawing;
}

}  // namespace sxf
