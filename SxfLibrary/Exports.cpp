/*
 * Serves the SXF reading interface from a drawing that is read whole when it is opened.
 * SXFopen_AP202 puts it into one process-wide object, and each read call then takes the next table
 * entry, assembly or feature from there, with 0 as the number once nothing is left. Features come
 * from the assembly entered last, so an assembly must be asked for before its features. A failed
 * open or close leaves a message that SXFPopMsg_AP202 hands out.
 */
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "Platform/Cp932.h"
#include "Sxf/Drawing.h"
#include "Sxf/Fields.h"
#include "common_lib_AP202.h"

namespace sxf {
namespace {

constexpr std::int32_t kNothing = 0;
constexpr std::int32_t kFailure = -1;

/// An open drawing and how far it has been read. Reading allocates nothing, and so cannot fail.
class OpenDrawing {
public:
    explicit OpenDrawing(std::u16string_view path) : m_Drawing(ReadDrawing(path)) {}

    const Drawing& Contents() const { return m_Drawing; }

    // Each entry is removed as it is handed out, so a table can be read only once per open. An
    // unknown table number looks like an empty table.
    std::int32_t NextTableEntry(std::int32_t table, void* buffer) {
        Tables& tables = m_Drawing.tables;
        switch (table) {
            case kSxfLayers:
                return TakeFirst(tables.layers, buffer);
            case kSxfPredefinedColours:
                return TakeFirst(tables.predefined_colours, buffer);
            case kSxfUserdefinedColours:
                return TakeFirst(tables.userdefined_colours, buffer);
            case kSxfPredefinedLinetypes:
                return TakeFirst(tables.predefined_linetypes, buffer);
            case kSxfUserdefinedLinetypes:
                return TakeFirst(tables.userdefined_linetypes, buffer);
            case kSxfLineWidths:
                return TakeFirst(tables.line_widths, buffer);
            case kSxfTextFonts:
                return TakeFirst(tables.text_fonts, buffer);
            default:
                return kNothing;
        }
    }

    std::int32_t NextAssembly(std::int32_t type, void*& record) {
        // Cleared first, so that once the assemblies of a type run out, NextFeature finds an empty
        // range instead of the rest of the previous assembly.
        m_NextFeature = m_EndFeature = 0;
        switch (type) {
            case kSxfSheet:
                return Enter(m_Drawing.sheets, m_SheetsRead, record);
            case kSxfCompositeFigure:
                return Enter(m_Drawing.composite_figures, m_FiguresRead, record);
            case kSxfCompositeCurve:
                return Enter(m_Drawing.composite_curves, m_CurvesRead, record);
            default:
                return kNothing;
        }
    }

    // The number counts through the features of the whole drawing, not of the assembly: one that
    // begins at index 5 gives 6 first.
    std::int32_t NextFeature(char* name, void*& record) {
        if (m_NextFeature == m_EndFeature) return kNothing;
        const Feature& feature = m_Drawing.features[m_NextFeature++];
        SetText(name, feature.name);
        // An unknown entity may bear the name of any kind, so each record is as large as any.
        m_FeatureRecord.fill('\0');
        feature.record.copy(m_FeatureRecord.data(), m_FeatureRecord.size());
        // One buffer serves every call, so the next feature overwrites this record.
        record = m_FeatureRecord.data();
        return static_cast<std::int32_t>(m_NextFeature);
    }

private:
    template <class Record>
    static std::int32_t TakeFirst(Table<Record>& table, void* buffer) {
        if (table.empty()) return kNothing;
        const auto entry = table.extract(table.begin());
        // The buffer must have room for the struct that belongs to the table.
        std::memcpy(buffer, &entry.mapped(), sizeof(Record));
        return entry.key();
    }

    template <class Record>
    std::int32_t Enter(std::vector<Assembly<Record>>& assemblies, std::size_t& read,
                       void*& record) {
        // `read` is also the index of the next assembly, so the numbers returned start at 1 and
        // cannot be mistaken for kNothing.
        if (read == assemblies.size()) return kNothing;
        Assembly<Record>& assembly = assemblies[read++];
        m_NextFeature = assembly.first_feature;
        m_EndFeature = assembly.end_feature;
        record = &assembly.record;
        return static_cast<std::int32_t>(read);
    }

    Drawing m_Drawing;
    std::size_t m_SheetsRead = 0, m_FiguresRead = 0, m_CurvesRead = 0;
    std::size_t m_NextFeature = 0, m_EndFeature = 0;
    alignas(double) std::array<char, sizeof(Attribute_StructDF)> m_FeatureRecord{};
};

struct Message {
    SxfText text;
    SxfText function;
    bool is_pending;
};

// Null before the first open, after a close and after a failed open; the read functions then
// report the end at once.
std::unique_ptr<OpenDrawing> current_drawing;
Message last_message;

std::int32_t Fail(std::string_view function, std::string_view text) {
    SetText(last_message.function, function);
    SetText(last_message.text, text);
    last_message.is_pending = true;
    return kFailure;
}

// Sets the end flag to 1 exactly when the number is 0. The caller may pass null for the flag.
std::int32_t Deliver(std::int32_t number, std::int32_t* end_flag) {
    if (end_flag != nullptr) *end_flag = number == kNothing ? 1 : 0;
    return number;
}

}  // namespace
}  // namespace sxf

using sxf::current_drawing;
using sxf::kNothing;

std::int32_t SXFopen_AP202(char* file_name, std::int32_t /*reserved*/, double /*tolerance1*/,
                           double /*tolerance2*/, double /*divide*/, std::int32_t /*level*/,
                           std::int32_t /*mode*/, char* author, char* organization,
                           char* translator_name, char* common_lib_version) {
    // The old drawing goes first, so a failed open leaves none open, and record pointers taken
    // from the old one are no longer valid.
    current_drawing.reset();
    sxf::last_message = {};
    // Exceptions end here and become -1 with a message. std::bad_alloc derives from
    // std::exception, so its handler has to come first.
    try {
        const std::u16string path = platform::FromCp932(file_name != nullptr ? file_name : "");
        current_drawing = std::make_unique<sxf::OpenDrawing>(path);
    } catch (const std::bad_alloc&) {
        return sxf::Fail(__func__, "out of memory");
    } catch (const std::exception& error) {
        return sxf::Fail(__func__, error.what());
    }
    // Reached on success only, so after a failure the caller's four text buffers are untouched.
    const sxf::Drawing& drawing = current_drawing->Contents();
    sxf::SetText(author, drawing.author);
    sxf::SetText(organization, drawing.organization);
    sxf::SetText(translator_name, drawing.translator_name);
    sxf::SetText(common_lib_version, drawing.common_lib_version);
    return 0;
}

std::int32_t SXFread_table_AP202(std::int32_t table, void* buffer, std::int32_t* end_flag) {
    return sxf::Deliver(current_drawing ? current_drawing->NextTableEntry(table, buffer) : kNothing,
                        end_flag);
}

std::int32_t SXFread_assembly_name_AP202(std::int32_t type, void*& record, std::int32_t* end_flag) {
    return sxf::Deliver(current_drawing ? current_drawing->NextAssembly(type, record) : kNothing,
                        end_flag);
}

std::int32_t SXFread_next_feature_AP202(char* name, void*& record, std::int32_t* end_flag) {
    return sxf::Deliver(current_drawing ? current_drawing->NextFeature(name, record) : kNothing,
                        end_flag);
}

// Records are parts of the open drawing, so there is nothing to free.

std::int32_t SXFdelete_assembly_AP202(std::int32_t /*type*/, void*& record) {
    record = nullptr;
    return 0;
}

std::int32_t SXFdelete_feature_AP202(char* /*name*/, void*& record) {
    record = nullptr;
    return 0;
}

std::int32_t SXFclose_AP202() {
    if (!current_drawing) return sxf::Fail(__func__, "no drawing is open");
    current_drawing.reset();
    return 0;
}

std::int32_t SXFPopMsg_AP202(char*& message, std::int32_t* code, char*& function) {
    sxf::Message& last = sxf::last_message;
    const bool is_pending = std::exchange(last.is_pending, false);
    // The pointers handed out lead into last_message itself, so a pending text must stay in place
    // for the caller and is emptied only by a later call. After one failed open, the first call
    // returns 1 with code -1, the second 0 with empty texts.
    if (!is_pending) last = {};
    message = last.text;
    function = last.function;
    if (code != nullptr) *code = is_pending ? sxf::kFailure : 0;
    return is_pending ? 1 : 0;
}
