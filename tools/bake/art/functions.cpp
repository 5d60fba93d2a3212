/*
 * Holds the functions that expressions can call. `call_function` finds a name in the `functions`
 * table, checks the number of arguments and hands a `Call`, which pairs the arguments with the
 * context, to that entry's evaluator. Numeric and colour functions just return a value. The random
 * ones also advance the context's seed, so their results depend on the order of calls. Gradients
 * and filters build an SVG element, register it through `Call::define` and return a `url(#...)`
 * reference to it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "bake/art/expression.h"
#include "bake/files.h"

namespace vantrel::bake {
namespace {

using Arguments = std::vector<Value>;
using Attributes = decltype(Element::attributes);

// Multiplying by this turns degrees into radians, and dividing turns radians back, so expressions
// see degrees throughout: 180 becomes pi for `sin`, and `atan2` gives 90 for a quarter turn.
constexpr double degree = std::numbers::pi / 180;

/// The arguments of one call, and what the functions have in common.
struct Call {
    const Arguments& values;
    // A reference, so the const methods below can still advance the seed and add definitions.
    Context& context;

    // There is no range check here. Evaluators rely on the argument counts in the `functions`
    // table.
    double operator[](std::size_t index) const { return values[index].number(); }
    Color color(std::size_t index) const { return values[index].color(); }
    double count() const { return double(values.size()); }

    /// From 0 up to, but not including, 1.
    double random() const {
        // The new seed comes from the old one alone, so the same starting seed gives the same
        // sequence.
        context.seed = stable_hash("next", context.seed);
        // The top 53 bits fit a double exactly, and the largest result is 1 - 2^-53. `pick`
        // depends on never getting 1: its index would then be one past the last argument.
        return std::ldexp(double(context.seed >> 11), -53);
    }

    /// Ids come from the content, so equal definitions are one definition.
    Value define(Element definition) const {
        const std::string id = "made" + std::to_string(stable_hash(to_xml(definition)));
        // Set after hashing, because the id is made from the element without one.
        definition.set("id", id);
        // An id that is already there keeps its first definition.
        context.definitions.try_emplace(id, std::move(definition));
        return "url(#" + id + ')';
    }
};

// Needs at least one argument, which the table ensures. The result is a number even when the
// argument was a string that spells one.
Value extreme(const Call& call, bool greatest) {
    const auto [least, most] = std::ranges::minmax(call.values, {}, &Value::number);
    return (greatest ? most : least).number();
}

Value nth(const Call& call) {
    const long count = std::ssize(call.values) - 1;
    // The choices follow the index and count from 0, wrapping both ways. % keeps the sign of its
    // left side, hence the second round: with three choices, -1 gives -1, then 2, and so the last
    // choice. The table's minimum of two arguments keeps `count` above zero.
    return call.values[1 + (long(std::floor(call[0])) % count + count) % count];
}

Value shade(const Call& call) {
    // A negative amount mixes towards 0 in the three channels, any other towards 1, and its size
    // is the share: -0.25 goes a quarter of the way to 0. The target has the colour's own alpha,
    // so only the shade differs.
    const double level = call[1] < 0 ? 0 : 1;
    return format_color(mix(call.color(0), {level, level, level, call.color(0).alpha}, std::abs(call[1])));
}

Value with_alpha(const Call& call) {
    Color color = call.color(0);
    // Scales the alpha instead of replacing it: 0.5 times 0.5 leaves 0.25.
    color.alpha *= call[1];
    return format_color(color);
}

/// Stops without an offset are spread evenly between those that have one.
Value gradient(const Call& call, const char* tag, Attributes geometry) {
    std::vector<std::string> colors;
    // Offsets by the index of their stop. The first stop is at 0 unless a number replaces that.
    std::map<std::size_t, double> offsets{{0, 0}};
    for (const Value& value : call.values) {
        if (value.as_number()) {
            // A number belongs to the colour after it, whose index will be the present count. Of
            // two numbers in a row, the later counts.
            offsets[colors.size()] = value.number();
        } else {
            colors.push_back(format_color(value.color()));
        }
    }
    // An entry at the count of colours means that a number came last, with no colour to follow it.
    if (colors.size() < 2 || offsets.contains(colors.size())) throw ExpressionError("a gradient lacks a colour");
    offsets.try_emplace(colors.size() - 1, 1);

    Element element{.tag = tag, .attributes = std::move(geometry)};
    for (std::size_t index = 0; index < colors.size(); ++index) {
        // Finds the nearest stops with an offset on either side, or the stop itself if it has one.
        // Both exist, since the first and last stops always have offsets. For red, green, 0.6,
        // blue, white, green lies halfway between 0 and 0.6, at 0.3.
        const auto [before, from] = *std::prev(offsets.upper_bound(index));
        const auto [after, to] = *offsets.lower_bound(index);
        const double offset = after == before ? from : std::lerp(from, to, double(index - before) / (after - before));
        element.children.push_back({"stop", {{"offset", format_number(offset)}, {"stop-color", colors[index]}}});
    }
    return call.define(std::move(element));
}

/// The argument at `reach_index`, if there is one, says how far the filter reaches beyond the shape's box.
Value filter(const Call& call, std::size_t reach_index, std::vector<Element> effects) {
    const double reach = reach_index < call.values.size() ? call[reach_index] : 0.5;
    // Fractions of the shape's box: a reach of 0.5 starts half a box before it and spans two
    // boxes. Effects beyond this region are cut off.
    const std::string start = format_number(-reach), size = format_number(1 + 2 * reach);
    return call.define(
        {"filter",
         {{"x", start}, {"y", start}, {"width", size}, {"height", size}, {"color-interpolation-filters", "sRGB"}},
         std::move(effects)});
}

Value blur(const Call& call) {
    return filter(call, 1, {Element{"feGaussianBlur", {{"stdDeviation", format_number(call[0])}}}});
}

Value shadow(const Call& call) {
    // Arguments are dx, dy, blur, colour and perhaps the reach. The order of effects matters, as
    // one without "in" takes the result before it: the blurred alpha is shifted, the flood colour
    // is cut to that shape, and the original goes on top.
    return filter(call, 4,
                  {{"feGaussianBlur", {{"in", "SourceAlpha"}, {"stdDeviation", format_number(call[2])}}},
                   {"feOffset", {{"dx", format_number(call[0])}, {"dy", format_number(call[1])}, {"result", "shape"}}},
                   {"feFlood", {{"flood-color", format_color(call.color(3))}}},
                   {"feComposite", {{"in2", "shape"}, {"operator", "in"}, {"result", "shadow"}}},
                   {"feComposite", {{"in", "SourceGraphic"}, {"in2", "shadow"}}}});
}

struct Function {
    std::string_view name;
    // Both limits are inclusive.
    std::size_t least_arguments, most_arguments;
    Value (*evaluate)(const Call&);
};

constexpr std::size_t many = 100;

// clang-format off
constexpr Function functions[] = {
    {"min", 1, many, [](const Call& c) { return extreme(c, false); }},
    {"max", 1, many, [](const Call& c) { return extreme(c, true); }},
    {"abs", 1, 1, [](const Call& c) -> Value { return std::abs(c[0]); }},
    {"floor", 1, 1, [](const Call& c) -> Value { return std::floor(c[0]); }},
    {"ceil", 1, 1, [](const Call& c) -> Value { return std::ceil(c[0]); }},
    {"round", 1, 1, [](const Call& c) -> Value { return std::round(c[0]); }},
    {"sqrt", 1, 1, [](const Call& c) -> Value { return std::sqrt(c[0]); }},
    {"pow", 2, 2, [](const Call& c) -> Value { return std::pow(c[0], c[1]); }},
    {"clamp", 3, 3, [](const Call& c) -> Value { return std::min(std::max(c[0], c[1]), c[2]); }},
    {"lerp", 3, 3, [](const Call& c) -> Value { return std::lerp(c[0], c[1], c[2]); }},
    {"sin", 1, 1, [](const Call& c) -> Value { return std::sin(c[0] * degree); }},
    {"cos", 1, 1, [](const Call& c) -> Value { return std::cos(c[0] * degree); }},
    {"tan", 1, 1, [](const Call& c) -> Value { return std::tan(c[0] * degree); }},
    {"atan2", 2, 2, [](const Call& c) -> Value { return std::atan2(c[0], c[1]) / degree; }},
    {"rand", 2, 2, [](const Call& c) -> Value { return std::lerp(c[0], c[1], c.random()); }},
    {"pick", 1, many, [](const Call& c) { return c.values[std::size_t(c.random() * c.count())]; }},
    {"nth", 2, many, nth},
    {"shade", 2, 2, shade},
    {"mix", 3, 3, [](const Call& c) -> Value { return format_color(mix(c.color(0), c.color(1), c[2])); }},
    {"alpha", 2, 2, with_alpha},
    {"vertical", 2, many, [](const Call& c) { return gradient(c, "linearGradient", {{"x2", "0"}, {"y2", "1"}}); }},
    {"horizontal", 2, many, [](const Call& c) { return gradient(c, "linearGradient", {}); }},
    {"diagonal", 2, many, [](const Call& c) { return gradient(c, "linearGradient", {{"y2", "1"}}); }},
    {"radial", 2, many, [](const Call& c) { return gradient(c, "radialGradient", {}); }},
    {"sphere", 2, many, [](const Call& c) {
         // The centre lies up and to the left of the middle, so the first colour looks like a
         // highlight on a ball.
         return gradient(c, "radialGradient", {{"cx", ".36"}, {"cy", ".3"}, {"r", ".75"}}); }},
    {"blur", 1, 2, blur},
    {"shadow", 4, 5, shadow},
};
// clang-format on

}  // namespace

Value call_function(std::string_view name, const Arguments& arguments, Context& context) {
    const Function* function = std::ranges::find(functions, name, &Function::name);
    if (function == std::end(functions)) throw ExpressionError("unknown function " + std::string(name));
    if (arguments.size() < function->least_arguments || arguments.size() > function->most_arguments) {
        throw ExpressionError(std::string(name) + " has the wrong number of arguments");
    }
    // The `Call` only borrows its arguments and context, and lasts no longer than this evaluation.
    return function->evaluate({arguments, context});
}

}  // namespace vantrel::bake
