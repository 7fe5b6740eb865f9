#include "CosLayer/CosDict.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "CosLayer/CosDocument.h"

namespace ostrel {
namespace {

constexpr auto kKeyOrder = [](const char* a, const char* b) { return std::strcmp(a, b) < 0; };

/// Sorting passes over the keys once for each doubling of their number. What parsing them was
/// charged covers that, unless they are more or longer than any real dictionary's.
std::int64_t sorting_work(const std::vector<CosDict::Entry>& entries) {
    constexpr std::size_t kKeysThatFitTheCache = 1 << 16;
    constexpr std::int64_t kLongestLegalName = 127;

    const auto passes = static_cast<int>(std::bit_width(entries.size()));
    const auto slow_passes =
        static_cast<int>(std::bit_width(entries.size() / kKeysThatFitTheCache));
    std::int64_t work = std::int64_t{slow_passes} * std::ssize(entries) * Budget::kRevisitWork;
    for (const CosDict::Entry& entry : entries) {
        const auto size = static_cast<std::int64_t>(std::strlen(entry.key));
        if (size > kLongestLegalName) work += passes * size;
    }
    return work;
}

}  // namespace

CosDict::CosDict(int object_id, CosDocument* document, std::vector<Entry> parsed)
    : CosObjOfType(object_id, document), entries(&doc->memory) {
    // Set moves the entries behind the new one, which only a short dictionary can afford.
    constexpr std::size_t kShort = 32;
    if (parsed.size() > kShort) {
        doc->budget.SpendWork(sorting_work(parsed));
        std::ranges::stable_sort(parsed, kKeyOrder, &Entry::key);
    }
    entries.reserve(parsed.size());
    for (Entry& entry : parsed) Set(entry.key, std::move(entry.value));
}

void CosDict::Set(const char* key, std::unique_ptr<CosObj> value) {
    const auto place = std::ranges::lower_bound(entries, key, kKeyOrder, &Entry::key);
    if (place != entries.end() && std::strcmp(place->key, key) == 0) {
        place->value = std::move(value);
    } else {
        entries.insert(place, {key, std::move(value)});
    }
}

CosObj* CosDict::Get(const char* key, bool resolve) const {
    const auto entry = std::ranges::lower_bound(entries, key, kKeyOrder, &Entry::key);
    if (entry == entries.end() || std::strcmp(entry->key, key) != 0) return nullptr;
    return resolve ? doc->Resolve(entry->value.get()) : entry->value.get();
}

std::optional<int> CosDict::FindInt(const char* key) const {
    const CosNumber* number = Find<CosNumber>(key);
    if (number == nullptr) return std::nullopt;
    return number->ToInt();
}

}  // namespace ostrel
