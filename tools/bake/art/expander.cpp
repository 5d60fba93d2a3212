/*
 * Expands macros by walking the document and writing the results into output lists.
 * `expand_element` is the hub: it takes a seed for the element, evaluates its attributes, and acts
 * on its tag, and the helpers come back to it for the children. A Scope carries the variables, the
 * random source, the current use of a piece and the latest condition. Scopes and variable layers
 * live on the stack and point at outer ones. `add_pieces` has to run before `expand`, which skips
 * pieces.
 */
#include "bake/art/expander.h"

#include "bake/art/names.h"
#include "bake/art/references.h"
#include "bake/files.h"

namespace vantrel::bake {
namespace {

// The 65th nested use fails, which stops a piece that draws itself before the stack runs out.
constexpr int deepest_use = 64;

void collect_ids(const Element& element, std::set<std::string>& ids) {
    for (const Element& child : element.children) {
        // An `id` on a `<draw>` is handed to the piece that it draws, so it doesn't count as an id
        // of this one.
        if (child.has("id") && child.tag != "draw") ids.insert(child.get("id"));
        collect_ids(child, ids);
    }
}

/// The source of random numbers within one use of a piece or one round of a repeat. Each element's numbers come from
/// how it is written, not from its position, so that editing one leaves the others as they were.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : seed_(seed) {}

    std::uint64_t seed_for(const Element& element) {
        std::uint64_t hash = stable_hash(element.tag, seed_);
        for (const auto& [name, value] : element.attributes) hash = stable_hash(value, stable_hash(name, hash));
        // Elements written alike get successive seeds: the first gets the hash itself, the second
        // the hash plus 1.
        return hash + twins_[hash]++;
    }

private:
    std::uint64_t seed_;
    std::map<std::uint64_t, int> twins_;
};

std::vector<std::string> repeat_values(const Element& repeat) {
    std::vector<std::string> values;
    if (!repeat.has("each")) {
        // A fraction rounds up, so 2.5 gives 0, 1 and 2. Zero or less gives nothing.
        for (int index = 0; index < repeat.number("count"); ++index) values.push_back(std::to_string(index));
        return values;
    }
    const std::string& list = repeat.get("each");
    constexpr const char* spaces = " \t\r\n";
    // One semicolon anywhere makes it the separator, so that items can hold spaces: "a b; c" gives
    // "a b" and "c", while "a b c" gives three. Blank items are dropped.
    for (const std::string& word : split(list, list.find(';') == std::string::npos ? spaces : ";")) {
        const auto first = word.find_first_not_of(spaces);
        if (first != std::string::npos) values.push_back(word.substr(first, word.find_last_not_of(spaces) + 1 - first));
    }
    return values;
}

}  // namespace

/// One `<draw>` of a piece.
struct Expander::Use {
    const Piece& piece;
    const Element& call;
    // Where the `<draw>` stands. The contents of a `<slot>` are expanded there, not in the piece.
    const Scope& caller;
    std::string id_suffix;
    /// Added to the place of every element that the piece makes.
    std::string trail;
    int depth;
};

// Refers to variables and dice owned by the function that makes it, so it must not outlive that
// call.
struct Expander::Scope {
    Variables& variables;
    Dice& dice;
    /// Null outside any piece.
    const Use* use = nullptr;
    /// Whether the latest `<if>` held, for an `<else>` after it.
    std::optional<bool> condition;
};

Expander::Expander(const Kit& shared, Kit& own) : shared_(shared), own_(own) {
    own_.variables.outer = &shared_.variables;
}

void Expander::add_pieces(const Element& document) {
    for (const Element& source : document.children) {
        if (source.tag != "piece") continue;
        const auto [entry, added] = own_.pieces.try_emplace(source.get("name"), Piece{source});
        if (!added) source.fail("is already defined at " + entry->second.source.place);
        collect_ids(source, entry->second.ids);
    }
}

Element Expander::expand(const Element& document) {
    Dice dice(stable_hash(document.get("seed", "")));
    // Works on the kit's own variables without a new layer, so a `<let>` at the top stays in the
    // kit and pieces can see it.
    Scope scope{own_.variables, dice};
    // Evaluated before the children, so the root's attributes don't see the variables that this
    // document sets.
    Element root = evaluate(document, scope, 0);
    for (const Element& child : document.children) {
        if (child.tag != "piece") expand_element(child, scope, root.children);
    }
    return root;
}

void Expander::expand_children(const Element& parent, Scope& scope, Elements& out) {
    for (const Element& child : parent.children) expand_element(child, scope, out);
}

void Expander::expand_inside(const Element& parent, const Scope& outer, Elements& out) {
    // A layer of its own, so a `<let>` in here ends with the parent. The new scope also starts
    // without a condition, so an inner `<if>` can't affect an outer `<else>`.
    Variables variables{&outer.variables};
    Scope scope{variables, outer.dice, outer.use};
    expand_children(parent, scope, out);
}

void Expander::expand_element(const Element& source, Scope& scope, Elements& out) {
    if (source.tag == "piece") source.fail("must stand at the top of its file");
    // Needed even when the element has a `seed`, because that expression may use random numbers
    // itself.
    std::uint64_t seed = scope.dice.seed_for(source);
    // On `feTurbulence`, `seed` is a plain SVG attribute and stays in the output.
    const bool seeded = source.has("seed") && source.tag != "feTurbulence";
    if (seeded) seed = stable_hash(evaluate(source, "seed", source.get("seed"), scope, seed));
    if (source.tag == "let") {
        for (const auto& [name, value] : source.attributes) {
            // Stored one by one, so a later attribute sees the earlier ones: x="1" y="{x+1}" sets
            // y to 2.
            scope.variables.values[name] = evaluate(source, name, value, scope, seed);
        }
        return;
    }

    Element element = evaluate(source, scope, seed);
    // A `<draw>` keeps its seed for now, since the piece may have a parameter of that name.
    if (seeded && source.tag != "draw") element.erase("seed");
    Dice own_dice(seed);
    // With a seed of its own, an element gives its children separate dice, so their numbers don't
    // depend on what surrounds it.
    const Scope inner{scope.variables, seeded ? own_dice : scope.dice, scope.use};
    if (source.tag == "draw") {
        draw(source, std::move(element), scope, seed, out);
    } else if (source.tag == "repeat") {
        repeat(source, element, scope, seed, out);
    } else if (source.tag == "if") {
        element.allow_only({"test"});
        // Kept in the scope that holds the `<if>`. Other elements in between don't clear it.
        scope.condition = Value(element.get("test")).truth();
        if (*scope.condition) expand_inside(source, inner, out);
    } else if (source.tag == "else") {
        if (!scope.condition) element.fail("has no <if> before it");
        if (!*scope.condition) expand_inside(source, inner, out);
    } else if (source.tag == "slot") {
        if (!scope.use) element.fail("is outside any piece");
        // Expands the children of the `<draw>` with the caller's variables and the caller's use,
        // so a `<slot>` among them means that of the calling piece.
        expand_inside(scope.use->call, scope.use->caller, out);
    } else {
        expand_plain(source, std::move(element), inner, out);
    }
}

void Expander::expand_plain(const Element& source, Element element, const Scope& scope, Elements& out) {
    // The children come first, because `define` stores the element together with them.
    expand_inside(source, scope, element.children);
    if (element.has("id")) define(element);
    // These are never drawn where they stand. Without an id they vanish, though definitions inside
    // them have been stored by now. A mask without an id stays in the output.
    const bool only_a_definition =
        among(element.tag, {"defs", "linearGradient", "radialGradient", "filter", "pattern", "clipPath", "marker"}) ||
        (element.tag == "mask" && element.has("id"));
    if (!only_a_definition) out.push_back(std::move(element));
}

void Expander::repeat(const Element& source, const Element& settings, const Scope& scope, std::uint64_t seed,
                      Elements& out) {
    settings.allow_only({"count", "each", "as", "index"});
    int index = 0;
    for (const std::string& value : repeat_values(settings)) {
        const std::string round = std::to_string(index++);
        Variables variables{&scope.variables, {{settings.get("as", "i"), value}}};
        if (settings.has("index")) variables.values[settings.get("index")] = round;
        // Seeded by the round's number, so rounds differ and a higher count leaves the earlier
        // ones as they were.
        Dice dice(stable_hash(round, seed));
        Scope inner{variables, dice, scope.use};
        expand_children(source, inner, out);
    }
}

void Expander::draw(const Element& source, Element call, const Scope& scope, std::uint64_t seed, Elements& out) {
    const Piece& piece = find_piece(call);
    // The counter runs through the whole expander, so no two uses share a suffix: the id leaf
    // becomes leaf-use1 in the first and leaf-use2 in the second.
    const Use use{piece,
                  source,
                  scope,
                  "-use" + std::to_string(++uses_),
                  ", drawn at " + call.place,
                  scope.use ? scope.use->depth + 1 : 1};
    if (use.depth > deepest_use) source.fail("draws itself without end");
    // Linked to the top-level variables, not to the caller's, so a piece sees its parameters but
    // no local variables from where it is drawn.
    Variables variables{&own_.variables};
    Dice dice(seed);
    Scope inner{variables, dice, &use};

    for (const auto& [name, fallback] : piece.source.attributes) {
        if (name == "name" || name == "as") continue;
        // Defaults are evaluated in order among the parameters set so far. With size="4"
        // half="{size/2}", a call that gives a size of 10 gets a half of 5.
        variables.values[name] = call.has(name) ? call.get(name) : evaluate(piece.source, name, fallback, inner, seed);
        call.erase(name);
    }
    call.erase("seed");
    if (!piece.source.has("as")) {
        // The parameters are gone by now, so a misspelt one is caught here.
        call.allow_only({"piece", "x", "y", "scale", "rotate", "flip", "opacity", "filter", "clip-path", "mask",
                         "transform", "style"});
    }
    call.erase("piece");
    call.tag = piece.source.get("as", "g");
    // With no attributes left there is nothing for a group to do, and the children go straight to
    // the output.
    const bool wrapped = piece.source.has("as") || !call.attributes.empty();
    expand_children(piece.source, inner, wrapped ? call.children : out);
    if (wrapped) out.push_back(std::move(call));
}

void Expander::define(const Element& definition) {
    // Repeating the same definition is fine, as when a `<repeat>` makes it in each round. The
    // first one is kept, and a different one under its id is an error.
    const auto [entry, added] = own_.definitions.try_emplace(definition.get("id"), definition);
    if (!added && to_xml(entry->second) != to_xml(definition)) {
        definition.fail("has the same id as the element at " + entry->second.place);
    }
}

Element Expander::evaluate(const Element& source, const Scope& scope, std::uint64_t seed) {
    Element element{.tag = source.tag, .place = source.place + (scope.use ? scope.use->trail : "")};
    if (source.tag.empty()) element.text = evaluate(source, "text", source.text, scope, seed);
    for (const auto& [name, value] : source.attributes) {
        element.attributes.emplace_back(name, evaluate(source, name, value, scope, seed));
    }
    return element;
}

std::string Expander::evaluate(const Element& source, const std::string& name, std::string value, const Scope& scope,
                               std::uint64_t seed) {
    // Ids and the references to them get the same suffix. It is added before the expressions are
    // evaluated, since `ids` holds the ids as written.
    if (const Use* use = scope.use; use && !use->piece.ids.empty()) {
        const auto privately = [&](const std::string& id) {
            return use->piece.ids.contains(id) ? id + use->id_suffix : id;
        };
        value = name == "id" ? privately(value) : rename_references(name, std::move(value), privately);
    }
    try {
        // The name goes into the seed, so two attributes with the same expression draw different
        // numbers.
        Context context{scope.variables, stable_hash(name, seed), own_.definitions};
        return interpolate(value, context);
    } catch (const ExpressionError& error) {
        source.fail(name + "=\"" + value + "\": " + error.what() + (scope.use ? scope.use->trail : ""));
    }
}

const Piece& Expander::find_piece(const Element& call) const {
    // The document's own kit comes first, so its piece hides a shared one of the same name.
    for (const Kit* kit : {static_cast<const Kit*>(&own_), &shared_}) {
        const auto found = kit->pieces.find(call.get("piece"));
        if (found != kit->pieces.end()) return found->second;
    }
    call.fail("names no known piece");
}

}  // namespace vantrel::bake
