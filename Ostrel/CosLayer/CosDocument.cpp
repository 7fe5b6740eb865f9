/*
 * Runs the parser over a file, then hands out pages and follows references. Resolve drives the
 * lazy loading: it asks Load for an object, and Load takes it from the table or has a parser read
 * it.
 */
#include "CosLayer/CosDocument.h"

#include <bit>
#include <utility>

#include "Exception.h"
#include "Parser/PDFParser.h"

namespace ostrel {

CosDocument::CosDocument(std::string file_path, bool keep_parser) : path(std::move(file_path)) {
    parser = std::make_unique<PDFParser>(*this);
    // The member was made for a file of size 0, so it is replaced before the parsing that spends
    // from it.
    budget = Budget(file_size);
    parser->Parse();
    if (!keep_parser) parser.reset();
}

// Defined here because deleting the parser needs the full type, which the header only declares.
CosDocument::~CosDocument() = default;

CosObj* CosDocument::Resolve(CosObj* object) {
    // Brent's method: a walk in a circle meets the marker, which is moved up ever more rarely.
    const CosObj* marker = nullptr;
    for (unsigned steps = 1; object != nullptr && object->Is<CosIndirectRef>(); ++steps) {
        // If A and B refer to each other, the marker is A at step 1 and B at step 2, and step 4
        // meets B.
        if (object == marker) return nullptr;
        if (std::has_single_bit(steps)) marker = object;
        budget.SpendWork(Budget::kStepWork);
        const auto& reference = object->As<CosIndirectRef>();
        if (xref.GetEntry(reference.objnum).object) budget.SpendWork(Budget::kRevisitWork);
        object = Load(reference.objnum, reference.gen);
    }
    return object;
}

CosDict* CosDocument::GetPage(int index) const {
    if (index < 0 || index >= std::ssize(pages)) throw_fatal_error(kPageIndexCheck);
    return pages[static_cast<std::size_t>(index)];
}

void CosDocument::SetTrailer(const CosDict& newest) {
    root = &newest.Require<CosDict>("Root", "trailer Root not found");
    info = newest.Find<CosDict>("Info");
    xref.SetSize(newest.Require<CosNumber>("Size", "trailer Size not found").ToInt());
}

CosObj* CosDocument::Load(int objnum, int gen) {
    // A loaded object is returned whatever generation was asked for.
    if (const auto& loaded = xref.GetEntry(objnum).object) return loaded.get();
    return parser ? parser->LoadObject(objnum, gen) : PDFParser(*this).LoadObject(objnum, gen);
}

}  // namespace ostrel
