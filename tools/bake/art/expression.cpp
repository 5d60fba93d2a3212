/*
 * Evaluates the expressions in braces within a text. `interpolate` cuts them out and gives each to
 * an Evaluator, which computes while it reads and builds no tree. Operators go through `combine`,
 * which settles between text and numbers, and then to `calculate`. The `live` flag is passed down
 * through the reading methods: where it is false the text is still consumed and its syntax
 * checked, but no variable is looked up, no function called and no operator applied.
 */
#include "bake/art/expression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace vantrel::bake {
namespace {

struct Operator {
    std::string_view token;
    int precedence;
};

// A token comes before any shorter one that it starts with.
constexpr Operator operators[] = {{"or", 1}, {"||", 1}, {"and", 2}, {"&&", 2}, {"==", 3},
                                  {"!=", 3}, {"<=", 3}, {">=", 3},  {"<", 3},  {">", 3},
                                  {"+", 4},  {"-", 4},  {"*", 5},   {"/", 5},  {"%", 5}};

Value calculate(std::string_view token, double left, double right) {
    if (token == "<") return left < right;
    if (token == ">") return left > right;
    if (token == "<=") return left <= right;
    if (token == ">=") return left >= right;
    if (token == "+") return left + right;
    if (token == "-") return left - right;
    if (token == "*") return left * right;
    // Only division and remainder get this far.
    if (right == 0) throw ExpressionError("division by zero");
    // The remainder takes the sign of the divisor, so -1 % 3 is -1 - 3 * -1 = 2, which suits
    // wrapping an index around.
    return token == "/" ? left / right : left - right * std::floor(left / right);
}

Value combine(std::string_view token, const Value& left, const Value& right) {
    // Both sides have been evaluated by now. Only `?:` leaves a side out.
    if (token == "or" || token == "||") return left.truth() || right.truth();
    if (token == "and" || token == "&&") return left.truth() && right.truth();
    // Text that reads as a number counts as one, so '1' + '2' is 3 while 'a' + 1 is a1.
    const bool numeric = left.as_number() && right.as_number();
    if (token == "==" || token == "!=") {
        // The last comparison turns the result round for "!=".
        return (numeric ? left.number() == right.number() : left.text() == right.text()) == (token == "==");
    }
    if (token == "+" && !numeric) return left.text() + right.text();
    return calculate(token, left.number(), right.number());
}

/// Evaluates an expression as it reads it, by precedence climbing. A branch that isn't taken is only read.
class Evaluator {
public:
    Evaluator(std::string_view source, Context& context) : rest_(source), context_(context) {}

    Value whole() {
        const Value value = choice(true);
        skip_spaces();
        // Anything left over is an error, so "1 2" doesn't pass as 1.
        if (!rest_.empty()) throw ExpressionError("unexpected '" + std::string(rest_) + "'");
        return value;
    }

private:
    Value choice(bool live) {
        const Value condition = binary(1, live);
        if (!accept("?")) return condition;
        // Both branches are read whatever the condition, to move past them, but at most one is
        // live. Each is a full choice, so a ? 1 : b ? 2 : 3 nests to the right.
        const Value yes = choice(live && condition.truth());
        expect(":");
        const Value no = choice(live && !condition.truth());
        return condition.truth() ? yes : no;
    }

    Value binary(int least_precedence, bool live) {
        Value left = operand(live);
        while (true) {
            const auto* found = std::ranges::find_if(operators, [&](const Operator& candidate) {
                // The precedence is checked first because `accept` consumes the token. An operator
                // that binds too loosely has to stay for the caller.
                return candidate.precedence >= least_precedence && accept(candidate.token);
            });
            if (found == std::end(operators)) return left;
            // One level higher makes operators group to the left: in 8 - 3 - 2 the right side
            // takes just the 3, and the loop goes on with 5 - 2. In 2 + 3 * 4 it takes 3 * 4.
            const Value right = binary(found->precedence + 1, live);
            if (live) left = combine(found->token, left, right);
        }
    }

    Value operand(bool live) {
        // The sign applies to the next operand alone, so it binds tighter than the operators
        // between values.
        if (accept("-")) {
            const Value value = operand(live);
            return live ? -value.number() : 0;
        }
        if (accept("!")) return !operand(live).truth();
        if (accept("(")) {
            const Value value = choice(live);
            expect(")");
            return value;
        }
        // A colour can stand without quotes, as its digits read as a word.
        if (accept("#")) return '#' + std::string(word());
        if (accept("'")) return quoted();
        if (!rest_.empty() && (std::isdigit(static_cast<unsigned char>(rest_[0])) || rest_[0] == '.')) return number();
        const std::string_view name = word();
        return accept("(") ? call(name, live) : live ? variable(name) : Value();
    }

    Value quoted() {
        // The opening quote is already consumed. Without a closing one this takes all the rest,
        // and `expect` then fails.
        const std::string text(take(std::min(rest_.find('\''), rest_.size())));
        expect("'");
        return text;
    }

    Value number() {
        double value = 0;
        // `from_chars` tells where the number ends, and `take` moves past it.
        take(std::from_chars(rest_.data(), rest_.data() + rest_.size(), value).ptr - rest_.data());
        return value;
    }

    Value call(std::string_view name, bool live) {
        std::vector<Value> arguments;
        // At least one argument is needed: for empty brackets `word` finds no value and throws.
        do arguments.push_back(choice(live));
        while (accept(","));
        expect(")");
        return live ? call_function(name, arguments, context_) : Value();
    }

    Value variable(std::string_view name) const {
        // Looked up before the constant, so a variable named pi hides it.
        if (const std::string* value = context_.variables.find(name)) return *value;
        if (name == "pi") return std::numbers::pi;
        throw ExpressionError("unknown variable " + std::string(name));
    }

    std::string_view word() {
        const auto end = std::ranges::find_if(rest_, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
        if (end == rest_.begin()) throw ExpressionError("a value is missing before '" + std::string(rest_) + "'");
        return take(end - rest_.begin());
    }

    std::string_view take(std::size_t length) {
        const std::string_view taken = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return taken;
    }

    void skip_spaces() { take(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size())); }

    bool accept(std::string_view token) {
        skip_spaces();
        // Taking a token gives back its text, which isn't empty, so the second half is true and is
        // there to consume it. On a mismatch only the spaces are gone.
        return rest_.starts_with(token) && !take(token.size()).empty();
    }

    void expect(std::string_view token) {
        if (!accept(token)) throw ExpressionError(std::string(token) + " is missing");
    }

    std::string_view rest_;
    Context& context_;
};

}  // namespace

std::optional<double> Value::as_number() const {
    const auto* text = std::get_if<std::string>(&value_);
    // Variables are stored as text, so this is how they become numbers again.
    return text ? parse_number(*text) : std::get<double>(value_);
}

double Value::number() const {
    if (const auto value = as_number()) return *value;
    throw ExpressionError("'" + text() + "' is not a number");
}

Color Value::color() const {
    if (const auto value = parse_color(text())) return *value;
    throw ExpressionError("'" + text() + "' is not a colour");
}

std::string Value::text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    // An infinity or NaN from the arithmetic is stopped here, before it can be written into an
    // attribute.
    if (!std::isfinite(std::get<double>(value_))) throw ExpressionError("the result is not a number");
    return format_number(std::get<double>(value_));
}

bool Value::truth() const {
    if (const auto value = as_number()) return *value != 0;
    // Text is true unless it is empty or "false". Text that reads as zero was already found false
    // above.
    return !text().empty() && text() != "false";
}

const std::string* Variables::find(std::string_view name) const {
    const auto found = values.find(name);
    if (found != values.end()) return &found->second;
    // Inner layers hide outer ones, and null means that no layer has the name.
    return outer ? outer->find(name) : nullptr;
}

std::string interpolate(std::string_view text, Context& context) {
    std::string result;
    for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        result += text.substr(0, open);
        text.remove_prefix(open + 1);
        // A doubled brace stands for a single one: "a{{b{1+1}" gives "a{b2". A closing brace
        // outside an expression is copied as it is.
        if (text.starts_with('{')) {
            result += '{';
            text.remove_prefix(1);
            continue;
        }
        // The first closing brace ends the expression, even inside quotes.
        const auto close = text.find('}');
        if (close == std::string_view::npos) throw ExpressionError("} is missing");
        result += Evaluator(text.substr(0, close), context).whole().text();
        text.remove_prefix(close + 1);
    }
    return result += text;
}

}  // namespace vantrel::bake
