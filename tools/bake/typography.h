#pragma once

#include <string>
#include <string_view>

namespace vantrel::bake {

/// The code points of UTF-8 text. A byte that begins no whole sequence stands for itself.
std::u32string code_points(std::string_view text);
std::string to_utf8(std::u32string_view points);

/// Lines break at plain spaces, so French text keeps a no-break space (U+00A0) before
/// ! ? : ; and », and after «, where a plain space would let the mark start a line or end one alone.
/// Names the first mark that lacks one; empty when every mark has it.
std::string french_spacing_fault(std::string_view text);

}  // namespace vantrel::bake
