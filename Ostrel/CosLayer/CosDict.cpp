#include "CosLayer/CosDict.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "CosLayer/CosDocument.h"

namespace ostrel {
namespace {

constexpr auto kKeyOrder = [](const char* a, const char* b) { return std::strcmp(a, b) < 0; };

}  // namespace

CosDict::CosDict(int object_id, CosDocument* document, std::vector<Entry> parsed)
    : CosObjOfType(object_id, document), entries(&doc->memory) {
    // Set moves the entries behind the new one, which only a short dictionary can afford.
    constexpr std::size_t kShort = 32;
    if (parsed.size() > kShort) std::ranges::stable_sort(parsed, kKeyOrder, &Entry::key);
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
