#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::bake {

/// An XML element that remembers where it was written, so that every complaint about it can say so.
/// A run of character data is a child with an empty tag. The getters throw ContentError.
struct Element {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Element> children;
    /// The characters of a run of character data.
    std::string text;
    /// "content/levels/07.xml:12", followed by the places from which its piece was drawn.
    std::string place;

    const std::string* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    const std::string& get(std::string_view name) const;
    std::string get(std::string_view name, std::string_view fallback) const;
    double number(std::string_view name) const;
    double number(std::string_view name, double fallback) const;
    /// A list of numbers set apart by spaces or commas; empty when the attribute is absent.
    std::vector<double> numbers(std::string_view name) const;
    /// Reads "true", "1", "false" or "0".
    bool flag(std::string_view name, bool fallback = false) const;
    /// The character data directly inside the element.
    std::string content() const;

    void set(std::string_view name, std::string value);
    void erase(std::string_view name);

    /// Refuses any attribute that is not among `names`.
    void allow_only(std::initializer_list<std::string_view> names) const;
    /// Throws a ContentError that names the file, the line and this element.
    [[noreturn]] void fail(const std::string& problem) const;
};

/// The root element of `xml`. Errors call the text `file_name`.
Element parse_xml(std::string xml, const std::string& file_name);
Element load_xml(const std::filesystem::path& file);
std::string to_xml(const Element& element);

/// The number that the whole of `text` spells, if it does.
std::optional<double> parse_number(std::string_view text);
/// The number with at most four decimals and no trailing zeros.
std::string format_number(double number);
/// The non-empty stretches of `text` between any of the `separators`.
std::vector<std::string> split(std::string_view text, std::string_view separators = " ,\t\r\n");

}  // namespace vantrel::bake
