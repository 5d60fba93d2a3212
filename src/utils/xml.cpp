/*
 * Turns XML text into a tree of XmlElement values that own their strings. `parse_xml` first runs
 * `check_nesting` over the raw text, then lets rapidxml parse a private copy, and `element_of`
 * copies the nodes out before that copy and the document are destroyed. Both the scan and the
 * parser report bad input as std::runtime_error.
 */
#include "utils/xml.h"

#include <algorithm>
#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <stdexcept>

#include "engine/strings.h"

namespace vantrel {
namespace {

constexpr int deepest_nesting = 32;
constexpr std::size_t npos = std::string_view::npos;

/// Where the tag that starts at `at` ends. A '>' inside a quoted value does not end it.
std::size_t end_of_tag(std::string_view text, std::size_t at) {
    // At a quote the search jumps to its partner and goes on behind it. In `<a b=">">` the '>' at
    // index 6 is skipped and 8 is returned; a quote that is never closed gives npos.
    while ((at = text.find_first_of(">\"'", at + 1)) != npos && text[at] != '>') {
        if ((at = text.find(text[at], at + 1)) == npos) break;
    }
    return at;
}

/// The parser recurses and would overflow the stack, so the depth is bounded before it runs. It also takes odd
/// things for names, so any markup in which this scan could see other tags than the parser does is refused.
void check_nesting(std::string_view text) {
    constexpr std::pair<std::string_view, std::string_view> without_tags[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    int depth = 0;
    for (std::size_t at = text.find('<'); at != npos; at = text.find('<', at)) {
        const std::string_view rest = text.substr(at);
        const auto* span = std::find_if(std::begin(without_tags), std::end(without_tags),
                                        [&](const auto& marks) { return rest.starts_with(marks.first); });
        if (span != std::end(without_tags)) {
            // `at` lands on the closing mark, so a '<' inside the span is not counted. If the mark
            // is absent, npos ends the scan.
            at = text.find(span->second, at + span->first.size());
            continue;
        }
        const std::size_t end = end_of_tag(text, at);
        const std::string_view tag = text.substr(at + 1, end - at - 1);
        // Comments and CDATA are already skipped, so a '!' here means other declarations, such as
        // a DOCTYPE.
        if (end == npos || tag.starts_with('!') || tag.find('<') != npos)
            throw std::runtime_error("a tag is malformed");
        if (tag.starts_with('/')) {
            // Held at 0, so that surplus closing tags cannot earn extra depth for the elements
            // after them.
            depth = std::max(0, depth - 1);
        } else if (!tag.ends_with('/') || tag.find('>') != npos) {
            ++depth;
        }
        if (depth > deepest_nesting) throw std::runtime_error("the elements are nested too deep");
        at = end;
    }
}

// Recurses once for each level of elements, which `check_nesting` has bounded beforehand.
XmlElement element_of(const rapidxml::xml_node<>& node) {
    XmlElement element{.name = node.name()};
    for (const auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute()) {
        // `emplace` keeps the first value when an attribute name is repeated.
        element.attributes.emplace(attribute->name(), attribute->value());
    }
    std::string text;
    for (const auto* child = node.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) {
            element.children.push_back(element_of(*child));
        } else {
            // Text on both sides of a child is joined: `<a>x<b/>y</a>` gives "xy" for `a`.
            text += child->value();
        }
    }
    element.text = trimmed(text);
    return element;
}

}  // namespace

std::string XmlElement::attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

const XmlElement& XmlElement::operator[](std::string_view child_name) const {
    // One shared empty element makes lookups chain: if `a` is missing, `root["a"]["b"]` is empty
    // too.
    static const XmlElement absent;
    for (const XmlElement& child : children) {
        if (child.name == child_name) return child;
    }
    return absent;
}

// The pointers lead into `children`, so they hold only while this element lives and that vector is
// unchanged.
std::vector<const XmlElement*> XmlElement::all(std::string_view child_name) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children) {
        if (child.name == child_name) found.push_back(&child);
    }
    return found;
}

XmlElement parse_xml(std::string_view text) {
    check_nesting(text);
    // rapidxml writes into the text it parses and its nodes point into it, so the buffer must
    // outlive the reading of the tree.
    std::string buffer(text);
    // On the heap, because a document carries a pool of 64 KiB.
    const auto document = std::make_unique<rapidxml::xml_document<>>();
    try {
        document->parse<rapidxml::parse_validate_closing_tags>(buffer.data());
    } catch (const rapidxml::parse_error& error) {
        throw std::runtime_error(error.what());
    }
    const auto* root = document->first_node();
    if (!root || root->type() != rapidxml::node_element) throw std::runtime_error("there is no root element");
    return element_of(*root);
}

}  // namespace vantrel
