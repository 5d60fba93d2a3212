#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

/// One element of a parsed XML document. Whatever is absent reads as empty.
struct XmlElement {
    std::string name;
    /// Without the white space around it.
    std::string text;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;

    std::string attribute(const std::string& key) const;
    bool has(std::string_view child_name) const { return !(*this)[child_name].name.empty(); }
    /// The first child of that name.
    const XmlElement& operator[](std::string_view child_name) const;
    std::vector<const XmlElement*> all(std::string_view child_name) const;
};

/// The root element. Throws std::runtime_error for a document that is malformed or nested absurdly deep.
XmlElement parse_xml(std::string_view text);

}  // namespace vantrel
