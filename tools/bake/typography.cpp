/*
 * Turns UTF-8 into code points and back, and checks French text for the no-break spaces its
 * punctuation needs. The check decodes the text first, so that a mark such as « and the character
 * beside it can be compared as single values, and encodes the mark again to name it in the
 * message.
 */
#include "bake/typography.h"

#include <array>

namespace vantrel::bake {
namespace {

/// U+00A0. The narrow U+202F would be as right, but the type has no such character.
bool binds(char32_t point) {
    return point == U'\u00a0';
}

bool is_digit(char32_t point) {
    return point >= U'0' && point <= U'9';
}

/// The number of bytes of the sequence that `lead` begins, or 0 for a byte that begins none.
int sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xe0) == 0xc0) return 2;
    if ((lead & 0xf0) == 0xe0) return 3;
    return (lead & 0xf8) == 0xf0 ? 4 : 0;
}

}  // namespace

std::u32string code_points(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto length = static_cast<std::size_t>(sequence_length(lead));
        // The mask keeps the payload bits of the lead byte. For "é", C3 A9, length is 2 and the
        // mask 0xff >> 3 = 0x1f, which leaves 3; the next byte then gives 3 << 6 | 0x29 = U+00E9.
        char32_t point = length == 1 ? lead : lead & (0xff >> (length + 1));
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xc0) == 0x80;
            point = point << 6 | (next & 0x3f);
        }
        points += whole ? point : char32_t{lead};
        // A broken sequence gives up one byte and the next is tried as a lead, so the loop moves
        // on even where length is 0.
        i += whole ? length : 1;
    }
    return points;
}

std::string to_utf8(std::u32string_view points) {
    std::string text;
    for (const char32_t point : points) {
        if (point < 0x80) {
            text += static_cast<char>(point);
            continue;
        }
        // Counts the continuation bytes: U+20AC lies below 0x10000, so tail is 2 and the lead byte
        // is 0xe0 | 2 = 0xe2.
        const int tail = point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
        constexpr std::array<unsigned, 4> leads{0, 0xc0, 0xe0, 0xf0};
        text += static_cast<char>(leads[tail] | point >> (6 * tail));
        for (int k = tail - 1; k >= 0; --k) text += static_cast<char>(0x80 | ((point >> (6 * k)) & 0x3f));
    }
    return text;
}

std::string french_spacing_fault(std::string_view text) {
    const std::u32string points = code_points(text);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t mark = points[i];
        // Both ends of the text count as line breaks, so a leading "!" or a closing « is a fault
        // too.
        const char32_t before = i > 0 ? points[i - 1] : U'\n';
        const char32_t after = i + 1 < points.size() ? points[i + 1] : U'\n';
        const bool needs_space_before = mark == U'!' || mark == U'?' || mark == U':' || mark == U';' || mark == U'»';
        // "?!" keeps its marks together, and 10:30 is a time.
        const bool exempt = ((mark == U'!' || mark == U'?') && (before == U'!' || before == U'?')) ||
                            (mark == U':' && is_digit(before) && is_digit(after));
        if (needs_space_before && !exempt && !binds(before)) {
            return "\"" + std::string(text) + "\" needs a no-break space before its \"" + to_utf8({&mark, 1}) + "\"";
        }
        if (mark == U'«' && !binds(after))
            return "\"" + std::string(text) + "\" needs a no-break space after its \"«\"";
    }
    return {};
}

}  // namespace vantrel::bake
