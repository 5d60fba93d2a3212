/*
 * Small text helpers that hold no state; those that return a view point into the caller's text,
 * which must outlive it.
 */
#include "engine/strings.h"

#include <array>
#include <cstdio>

namespace vantrel {
namespace {

std::string with_letters_moved(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        if (c >= from && c <= from + ('z' - 'a')) c = static_cast<char>(c - from + to);
    }
    return result;
}

}  // namespace

// Cuts pieces off the front of the view until no separator is left, then adds the rest: "a,,b"
// gives "a", "" and "b".
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not texts, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view white_space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(white_space);
    // Without this, `substr` would throw for a text that is empty or all white space.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(white_space) - first + 1);
}

std::string upper_case(std::string_view text) {
    return with_letters_moved(text, 'a', 'A');
}

std::string lower_case(std::string_view text) {
    return with_letters_moved(text, 'A', 'a');
}

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3". From 1e15 on the text
// has an exponent, and the longest result still fits the buffer.
std::string number_text(double value) {
    std::array<char, 32> text{};
    // Adding zero turns a negative zero into a plain one.
    std::snprintf(text.data(), text.size(), "%.15g", value + 0.0);
    return text.data();
}

// 7 gives "07" and 12 gives "12"; negative numbers get no zero, so -5 stays "-5".
std::string two_digits(long long value) {
    return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace vantrel
