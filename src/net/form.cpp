/*
 * Percent-encodes form fields and tells web addresses from others by their scheme.
 */
#include "net/form.h"

#include "engine/strings.h"

namespace vantrel {
namespace {

void append_escaped(std::string& out, std::string_view text) {
    constexpr std::string_view plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    constexpr std::string_view digits = "0123456789ABCDEF";
    for (const char c : text) {
        // A plain char may be signed, and a negative one would give a negative index into
        // `digits`. The two bytes of "é" come out as "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (plain.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += {'%', digits[byte >> 4], digits[byte & 0xF]};
        }
    }
}

}  // namespace

std::string form_encoded(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        append_escaped(out, name);
        out += '=';
        append_escaped(out, value);
    }
    return out;
}

bool is_web_address(std::string_view url) {
    const std::string address = lower_case(url);
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace vantrel
