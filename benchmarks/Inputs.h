#pragma once

#include <cstddef>
#include <string>

namespace bench {

/// Lines, polylines, texts and dimensions on 35 layers, some 15 instances to a feature. Its
/// features fit RuleFile only if they are red.
std::string Drawing(std::size_t size, const std::string& colour);

std::string RuleFile(int rows);

/// Every page has contents and a thumbnail, and there are bookmarks.
std::string Pdf(int pages, bool has_object_streams);

}  // namespace bench
