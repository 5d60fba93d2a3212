#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bake/art/color.h"
#include "bake/art/xml.h"

namespace vantrel::bake {

/// A fault in an expression. Whoever evaluates it adds the element's place.
struct ExpressionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A number or a string. A string that spells a number or a colour can be used as one.
class Value {
public:
    Value(double number = 0) : value_(number) {}
    Value(std::string text) : value_(std::move(text)) {}

    std::optional<double> as_number() const;
    double number() const;
    Color color() const;
    std::string text() const;
    bool truth() const;

private:
    std::variant<double, std::string> value_;
};

/// The variables of one element's children, which hide those of the elements around it.
struct Variables {
    const Variables* outer = nullptr;
    std::map<std::string, std::string, std::less<>> values;

    const std::string* find(std::string_view name) const;
};

/// What an expression can read and change.
struct Context {
    const Variables& variables;
    /// Advances with each random number.
    std::uint64_t seed;
    /// Receives the gradients and filters that functions make, by id.
    std::map<std::string, Element>& definitions;
};

/// `text` with each {expression} replaced by its value.
std::string interpolate(std::string_view text, Context& context);

/// Calls one of the functions that expressions offer.
Value call_function(std::string_view name, const std::vector<Value>& arguments, Context& context);

}  // namespace vantrel::bake
