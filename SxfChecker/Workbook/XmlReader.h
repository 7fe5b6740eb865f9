#pragma once

#include <string_view>

#include "Platform/File.h"

namespace quenfel {

/// Receives the contents of an XML document, in UTF-8.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;

    /// The name is empty for an element outside the namespace that was asked for.
    virtual void StartElement(std::string_view local_name) = 0;
    virtual void EndElement() = 0;

    /// A text node. One that is only white space is dropped, unless xml:space preserves it.
    virtual void Text(std::string_view text) = 0;
};

/// Reads a document in UTF-8, UTF-16 or Shift-JIS, and no other file. Throws std::runtime_error if
/// it is not well-formed, by which time `handler` has seen the part before the fault.
void ReadXml(platform::File file, std::string_view namespace_uri, XmlHandler& handler);

}  // namespace quenfel
