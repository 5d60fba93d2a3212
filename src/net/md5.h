#pragma once

#include <string>
#include <string_view>

namespace vantrel {

/// The MD5 digest (RFC 1321) of a UTF-8 text, as 32 lower-case hexadecimal digits. As the peers expect, a character
/// beyond the basic plane is digested as its two UTF-16 halves, three bytes each.
std::string md5(std::string_view text);

}  // namespace vantrel
