#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bake/art/expression.h"
#include "bake/art/xml.h"

namespace vantrel::bake {

struct Piece {
    Element source;
    /// The ids written inside it, which every use gets its own copies of.
    std::set<std::string> ids;
};

/// What documents can draw with: the shared kit, or what one document adds to it.
struct Kit {
    std::map<std::string, Piece> pieces;
    Variables variables;
    std::map<std::string, Element> definitions;
};

/// Expands the macros of a document (docs/art.md). The pieces, definitions and top-level variables that it meets are
/// added to `own`; those of `shared` are only read.
class Expander {
public:
    Expander(const Kit& shared, Kit& own);

    /// Makes the pieces at the top of `document` known, so that they can be drawn ahead of their definitions.
    void add_pieces(const Element& document);
    Element expand(const Element& document);

private:
    struct Use;
    struct Scope;
    using Elements = std::vector<Element>;

    void expand_children(const Element& parent, Scope& scope, Elements& out);
    void expand_inside(const Element& parent, const Scope& outer, Elements& out);
    void expand_element(const Element& source, Scope& scope, Elements& out);
    void expand_plain(const Element& source, Element element, const Scope& scope, Elements& out);
    void repeat(const Element& source, const Element& settings, const Scope& scope, std::uint64_t seed, Elements& out);
    void draw(const Element& source, Element call, const Scope& scope, std::uint64_t seed, Elements& out);
    void define(const Element& definition);

    /// The element without its children, its expressions evaluated.
    Element evaluate(const Element& source, const Scope& scope, std::uint64_t seed);
    std::string evaluate(const Element& source, const std::string& name, std::string value, const Scope& scope,
                         std::uint64_t seed);
    const Piece& find_piece(const Element& call) const;

    const Kit& shared_;
    Kit& own_;
    int uses_ = 0;
};

}  // namespace vantrel::bake
