/*
 * Parses XML into a tree of elements that own their strings, and writes such a tree back as XML.
 * parse_xml lets RapidXML work in place on its own copy of the text, then Reader copies the nodes
 * and turns their addresses into line numbers. The getters look attributes up by name and hand
 * what is missing or malformed to fail, which throws with the element's place. The free functions
 * at the end convert between text, numbers and words.
 */
#include "bake/art/xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <rapidxml/rapidxml.hpp>

#include "bake/files.h"
#include "bake/job.h"

namespace vantrel::bake {
namespace {

/// Turns RapidXML's nodes, which point into the text, into elements that know their line.
class Reader {
public:
    // Notes the offset of each line break, which has to happen before the parse, as RapidXML
    // writes into the text. The text and the file name must outlive the reader, which only refers
    // to them.
    Reader(const std::string& xml, const std::string& file_name) : start_(xml.data()), file_name_(file_name) {
        for (auto at = xml.find('\n'); at != std::string::npos; at = xml.find('\n', at + 1)) line_ends_.push_back(at);
    }

    std::string place(const char* at) const {
        const auto line = std::ranges::lower_bound(line_ends_, std::size_t(at - start_)) - line_ends_.begin() + 1;
        return file_name_ + ':' + std::to_string(line);
    }

    Element read(const rapidxml::xml_node<>& node) const {
        if (node.type() != rapidxml::node_element) return {.text = node.value(), .place = place(node.value())};
        Element element{.tag = node.name(), .place = place(node.name())};
        for (auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute()) {
            // set would silently overwrite the earlier value, so a repeated attribute is refused
            // here.
            if (element.has(attribute->name())) element.fail(std::string("repeats ") + attribute->name());
            element.set(attribute->name(), attribute->value());
        }
        for (auto* child = node.first_node(); child; child = child->next_sibling()) {
            element.children.push_back(read(*child));
        }
        return element;
    }

private:
    const char* start_;
    const std::string& file_name_;
    std::vector<std::size_t> line_ends_;
};

void append_escaped(std::string& xml, std::string_view text) {
    for (const char character : text) {
        switch (character) {
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            case '"':
                xml += "&quot;";
                break;
            default:
                xml += character;
        }
    }
}

void append_xml(std::string& xml, const Element& element) {
    if (element.tag.empty()) return append_escaped(xml, element.text);
    xml += '<' + element.tag;
    for (const auto& [name, value] : element.attributes) {
        xml += ' ' + name + "=\"";
        append_escaped(xml, value);
        xml += '"';
    }
    xml += element.children.empty() ? "/>" : ">";
    for (const Element& child : element.children) append_xml(xml, child);
    if (!element.children.empty()) xml += "</" + element.tag + '>';
}

}  // namespace

const std::string* Element::find(std::string_view name) const {
    for (const auto& [key, value] : attributes) {
        if (key == name) return &value;
    }
    return nullptr;
}

const std::string& Element::get(std::string_view name) const {
    const std::string* value = find(name);
    if (!value) fail("needs the attribute " + std::string(name));
    return *value;
}

std::string Element::get(std::string_view name, std::string_view fallback) const {
    return has(name) ? get(name) : std::string(fallback);
}

double Element::number(std::string_view name) const {
    const auto value = parse_number(get(name));
    if (!value) fail(std::string(name) + "=\"" + get(name) + "\" is not a number");
    return *value;
}

double Element::number(std::string_view name, double fallback) const {
    return has(name) ? number(name) : fallback;
}

std::vector<double> Element::numbers(std::string_view name) const {
    std::vector<double> values;
    // An absent attribute reads as an empty text, which has no words and so gives an empty list.
    for (const std::string& word : split(get(name, ""))) {
        const auto value = parse_number(word);
        if (!value) fail(std::string(name) + "=\"" + get(name) + "\" is not a list of numbers");
        values.push_back(*value);
    }
    return values;
}

bool Element::flag(std::string_view name, bool fallback) const {
    if (!has(name)) return fallback;
    const std::string& value = get(name);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    fail(std::string(name) + "=\"" + value + "\" is neither true nor false");
}

std::string Element::content() const {
    std::string characters;
    // Elements among the children have no text of their own, so what stands inside them is left
    // out.
    for (const Element& child : children) characters += child.text;
    return characters;
}

void Element::set(std::string_view name, std::string value) {
    for (auto& [key, old_value] : attributes) {
        // The attribute keeps its position, so a changed element is written in its old order.
        if (key == name) return old_value.swap(value);
    }
    attributes.emplace_back(name, std::move(value));
}

void Element::erase(std::string_view name) {
    std::erase_if(attributes, [&](const auto& attribute) { return attribute.first == name; });
}

void Element::allow_only(std::initializer_list<std::string_view> names) const {
    for (const auto& [name, value] : attributes) {
        if (std::ranges::find(names, name) == names.end()) fail("has an unknown attribute " + name);
    }
}

// Character data is quoted in place of a tag. The attributes are fetched only after has, because a
// get that failed would call fail again.
void Element::fail(const std::string& problem) const {
    std::string subject = tag.empty() ? "\"" + text + "\"" : '<' + tag;
    for (const char* key : {"name", "piece", "id"}) {
        if (has(key)) subject += std::string(" ") + key + "=\"" + get(key) + '"';
    }
    throw ContentError(place + ": " + subject + (tag.empty() ? " " : "> ") + problem);
}

Element parse_xml(std::string xml, const std::string& file_name) {
    const Reader reader(xml, file_name);
    rapidxml::xml_document<> document;
    try {
        document.parse<rapidxml::parse_validate_closing_tags>(xml.data());
    } catch (const rapidxml::parse_error& error) {
        throw ContentError(reader.place(error.where<char>()) + ": malformed XML: " + error.what());
    }
    if (!document.first_node() || document.first_node()->next_sibling()) {
        throw ContentError(file_name + ": needs exactly one root element");
    }
    // The nodes belong to document and point into xml, so the tree is copied before both go.
    return reader.read(*document.first_node());
}

Element load_xml(const std::filesystem::path& file) {
    const std::string path = file.generic_string();
    const auto content = path.rfind("/content/");
    return parse_xml(read_file(file), content == std::string::npos ? path : path.substr(content + 1));
}

std::string to_xml(const Element& element) {
    std::string xml;
    append_xml(xml, element);
    return xml;
}

std::optional<double> parse_number(std::string_view text) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character that it can't use, so 12px is refused by the check
    // on ptr. It also reads inf and nan, which isfinite turns away.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

// to_chars without a precision writes the shortest digits that give the number back, so there are
// no trailing zeros: 2.50004 is rounded to 25000 ten-thousandths and becomes 2.5. The largest
// double has 309 digits before the point, which the buffer can hold.
std::string format_number(double number) {
    char buffer[400];
    // Adding zero turns a negative zero into a plain one.
    const double rounded = std::round(number * 1e4) / 1e4 + 0.0;
    return {buffer, std::to_chars(buffer, std::end(buffer), rounded, std::chars_format::fixed).ptr};
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    for (auto start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const auto end = text.find_first_of(separators, start);
        // For the last word, end may be npos: substr then stops at the end of the text and the
        // next search finds nothing, which ends the loop.
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

}  // namespace vantrel::bake
