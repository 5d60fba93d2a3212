#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

/// The pieces between the separators, empty ones too: an empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string_view trimmed(std::string_view text);
/// These change ASCII letters only.
std::string upper_case(std::string_view text);
std::string lower_case(std::string_view text);
/// The plain decimal text of a number: "250", "0.99".
std::string number_text(double value);
/// With a leading zero below 10.
std::string two_digits(long long value);

}  // namespace vantrel
