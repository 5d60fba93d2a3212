#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <span>
#include <string>

#include "bake/art/xml.h"
#include "bake/job.h"

namespace vantrel::bake {

class PropPack;
struct Kit;

/// A document whose macros have been expanded. What is left is SVG, `<prop>`, `<g>` with a placement, and whatever
/// elements the expander doesn't know. Definitions are kept apart, so any part of the tree can be drawn on its own.
struct Drawing {
    Element root;
    /// Gradients, filters, clip paths and the like by id: the document's own, and the shared ones that it uses.
    std::map<std::string, Element> definitions;
    std::shared_ptr<const PropPack> props;

    /// Plain SVG for `render_svg`: the shapes, with just the definitions and props that they need.
    /// The shapes need not come from `root`. An element that isn't SVG or a reference to nothing is an error.
    std::string svg(std::span<const Element> shapes) const;
    std::string svg(const Element& shape) const { return svg(std::span(&shape, 1)); }
    /// Everything that the drawing's look depends on, for `Job::inputs`.
    std::string inputs() const;
};

/// The shared kit in content/art/ and the macro language that draws with it (docs/art.md).
/// Several threads may use one Art at once.
class Art {
public:
    explicit Art(const Sources& sources);

    Drawing expand(const Element& document) const;
    bool has_prop(const std::string& name) const;

private:
    std::shared_ptr<const Kit> kit_;
    std::shared_ptr<const PropPack> props_;
};

/// The factors across and down that an element's `scale` and `flip` give.
std::pair<double, double> read_scale(const Element& element);

/// What the `x`, `y`, `rotate`, `scale` and `flip` of a `<g>` do to its children. Its `transform` is not included.
cairo_matrix_t placement(const Element& group);

}  // namespace vantrel::bake
