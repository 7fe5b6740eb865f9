/*
 * Collects a drawing's title block into one fixed-size record. A CONTRACT decides whether there is
 * a block at all; the rest comes from the first instance of other entities, from organizations
 * found by role, and from the sheet name that the caller passes in. Absent parts keep the zeros
 * that the record starts with.
 */
#include "Sxf/TitleBlock.h"

#include "Sxf/Entities.h"
#include "Sxf/Fields.h"

namespace sxf {
namespace {

using step::Record;

// Further instances of the entity are ignored.
std::optional<Record> First(const step::ExchangeFile& file, step::EntityId entity) {
    const auto& instances = file.All(entity);
    if (instances.empty()) return std::nullopt;
    return instances.front().As(entity);
}

std::int32_t OptionalInt(const step::Value& number) {
    return number.IsSet() ? RoundToInt(number.Number()) : 0;
}

std::string_view OrganizationName(const step::ExchangeFile& file, std::string_view role) {
    for (const step::Instance& instance : file.All("DRAUGHTING_ORGANIZATION_ASSIGNMENT"_entity)) {
        const Record assignment = instance.As("DRAUGHTING_ORGANIZATION_ASSIGNMENT"_entity);
        // The role has to match exactly, including case. The first match ends the search, even if
        // its organization has no name.
        if (assignment[1].Follow("ORGANIZATION_ROLE"_entity)[0].OptionalText() == role) {
            return assignment[0].Follow("ORGANIZATION"_entity)[1].OptionalText();
        }
    }
    return "";
}

}  // namespace

std::optional<Attribute_StructDF> ReadTitleBlock(const step::ExchangeFile& file,
                                                 std::string_view sheet_name) {
    const std::optional<Record> contract = First(file, "CONTRACT"_entity);
    if (!contract) return std::nullopt;

    // The braces zero the record, so a field that is skipped below reads as an empty text or 0.
    Attribute_StructDF block{};
    SetText(block.construction, (*contract)[0].OptionalText());
    SetText(block.project, (*contract)[1].OptionalText());
    // The kind may be unset, and is followed just when there is something to follow.
    if (const step::Value kind = (*contract)[2]; kind.IsSet()) {
        SetText(block.contract, kind.Follow("CONTRACT_TYPE"_entity)[0].OptionalText());
    }
    SetText(block.drawing_name, sheet_name);
    if (const auto definition = First(file, "DRAWING_DEFINITION"_entity)) {
        SetText(block.drawing_number, (*definition)[0].OptionalText());
        SetText(block.drawing_type, (*definition)[1].OptionalText());
    }
    if (const auto revision = First(file, "DRAUGHTING_DRAWING_REVISION"_entity)) {
        SetText(block.scale, (*revision)[2].OptionalText());
    }
    if (const auto date = First(file, "CALENDAR_DATE"_entity)) {
        block.year = OptionalInt((*date)[0]);
        block.day = OptionalInt((*date)[1]);  // the day does come before the month
        block.month = OptionalInt((*date)[2]);
    }
    // The file's role for the contractor is "creator".
    SetText(block.contractor, OrganizationName(file, "creator"));
    SetText(block.owner, OrganizationName(file, "owner"));
    return block;
}

}  // namespace sxf
