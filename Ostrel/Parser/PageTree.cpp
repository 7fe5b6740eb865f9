#include <unordered_set>
#include <vector>

#include "Exception.h"
#include "Parser/Decimal.h"
#include "Parser/PDFParser.h"

namespace ostrel {

void PDFParser::ReadPages(const CosDict& root) {
    auto& top = root.Require<CosDict>("Pages", "top-level Pages not found");
    // It only leads to a warning, so no value is out of range.
    const int count =
        saturate(top.Require<CosNumber>("Count", "top-level Pages Count not found").value);
    WalkPageTree(top);
    if (const auto found = static_cast<int>(doc.pages.size()); found != count) {
        print_warning("top-level Pages Count(%d) is different from parsed page count(%d)", count,
                      found);
    }
}

/// Depth first, with a stack of its own because a tree may be of any depth.
void PDFParser::WalkPageTree(CosDict& top) {
    struct Branch {
        const CosArray* kids;
        int next;
    };
    std::vector<Branch> path;
    // A node that is met again brings the same Kids. Besides loops, this stops a small file from
    // doubling its tree at every level.
    std::unordered_set<const CosArray*> entered;

    const auto visit = [&](CosDict& node) {
        const std::string& type = node.Require<CosName>("Type", "node Type not found").GetValue();
        if (type == "Page") {
            doc.pages.push_back(&node);
        } else if (type == "Pages") {
            const auto& kids = node.Require<CosArray>("Kids", "Pages Kids not found");
            if (!entered.insert(&kids).second) throw_malformed("Pages node is reached twice");
            path.push_back({&kids, 0});
        } else {
            throw_malformed("invalid node type (%s)", type.c_str());
        }
    };

    for (visit(top); !path.empty();) {
        Branch& branch = path.back();
        if (branch.next == branch.kids->Size()) {
            path.pop_back();
        } else {
            visit(branch.kids->Require(branch.next++).As<CosDict>());
        }
    }
}

}  // namespace ostrel
