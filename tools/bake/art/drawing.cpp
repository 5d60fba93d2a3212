/*
 * Turns an expanded drawing into plain SVG text, and computes the matrix that a group's placement
 * stands for. `SvgWriter` takes a copy of each shape, converts it, folds its opacity and then
 * serialises it. Converting comes before folding because it replaces props with groups, which
 * folding treats differently from plain shapes. Definitions are collected while the shapes are
 * converted and are written in front of them.
 */
#include <algorithm>
#include <numbers>

#include "bake/art/art.h"
#include "bake/art/props.h"
#include "bake/art/references.h"

namespace vantrel::bake {
namespace {

bool is_svg(std::string_view tag) {
    constexpr std::string_view tags[] = {"g",    "path",     "rect",           "circle",         "ellipse", "image",
                                         "line", "polyline", "polygon",        "text",           "tspan",   "use",
                                         "svg",  "stop",     "linearGradient", "radialGradient", "filter",  "pattern",
                                         "mask", "clipPath", "marker"};
    return tag.starts_with("fe") || std::ranges::find(tags, tag) != std::end(tags);
}

void replace_all(std::string& text, std::string_view from, const std::string& to) {
    // The search goes on behind the inserted text. `convert_prop` passes replacements that contain
    // the text searched for, so starting again at `at` would never end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

/// Turns the placement of a group or a prop into part of its `transform`.
void apply_placement(Element& element) {
    const cairo_matrix_t m = placement(element);
    const auto attribute_count = element.attributes.size();
    for (const char* name : {"x", "y", "rotate", "scale", "flip"}) element.erase(name);
    // Nothing was erased, so the group had no placement and gets no identity matrix.
    if (element.attributes.size() == attribute_count) return;
    std::string transform = "matrix(";
    // SVG wants the matrix column by column, which is this order. The space after the last number
    // becomes the closing bracket.
    for (const double part : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}) transform += format_number(part) + ' ';
    transform.back() = ')';
    // The element's own transform stands second, so it acts on the children first and the
    // placement moves the result.
    element.set("transform", element.has("transform") ? transform + ' ' + element.get("transform") : transform);
}

/// The paints that a shape and the groups around it name.
struct Paints {
    bool fill = false;
    bool stroke = false;
    bool translucent = false;
};

/// librsvg gives everything with an `opacity` a layer as large as the whole picture. A shape that is painted only
/// once looks the same with translucent paint, and needs no layer.
void fold_opacity(Element& element, Paints paints = {}) {
    // `paints` is a copy, so what an element names reaches its descendants but not its siblings.
    if (const std::string* fill = element.find("fill")) paints.fill = *fill != "none";
    if (const std::string* stroke = element.find("stroke")) paints.stroke = *stroke != "none";
    paints.translucent |= element.has("fill-opacity") || element.has("stroke-opacity");
    for (Element& child : element.children) fold_opacity(child, paints);

    const bool plain_shape = element.children.empty() && element.tag != "use" && element.tag != "image";
    // A stroke covers part of the fill, so with both painted translucently the fill would show
    // through the stroke. Paint that already has an opacity is left alone because the new value
    // would replace it.
    if (!plain_shape || !element.has("opacity") || paints.translucent || (paints.fill && paints.stroke)) return;
    for (const char* name : {"fill-opacity", "stroke-opacity"}) element.set(name, element.get("opacity"));
    element.erase("opacity");
}

/// Writes shapes as plain SVG. It numbers definitions in the order of their first use, so shapes that look alike give
/// the same text wherever they were drawn.
class SvgWriter {
public:
    explicit SvgWriter(const Drawing& drawing) : drawing_(drawing) {}

    std::string write(std::span<const Element> shapes) {
        std::string body;
        for (Element shape : shapes) {
            convert(shape);
            fold_opacity(shape);
            body += to_xml(shape);
        }
        return "<defs>" + definitions_ + "</defs>" + body;
    }

private:
    void convert(Element& element) {
        // Text has no tag and holds no references.
        if (element.tag.empty()) return;
        // This has to come first: it turns the prop into a `<g>`, which then passes the check and
        // has its placement applied like any other group.
        if (element.tag == "prop") convert_prop(element);
        if (!is_svg(element.tag)) element.fail("is not something that can be drawn");
        if (element.tag == "g") apply_placement(element);
        // The ids from the drawing are dropped. `use_definition` sets the new id only after
        // converting, or it would be erased here.
        element.erase("id");
        for (auto& [name, value] : element.attributes) {
            value = rename_references(name, value, [&](const std::string& id) { return use_definition(id, element); });
        }
        for (Element& child : element.children) convert(child);
    }

    void convert_prop(Element& prop) {
        const std::string name = prop.get("name");
        if (!drawing_.props->has(name)) prop.fail("is not in the prop pack");
        const std::string id = "prop-" + name;
        // Each prop is written once, however often it is drawn. Its id maps to itself, so
        // `use_definition` hands it back unchanged and doesn't look for a definition.
        if (ids_.try_emplace(id, id).second) {
            std::string body = drawing_.props->svg(name);
            // Puts the prop's id in front of the ids inside its picture, so those of two props
            // can't clash: in a prop named tree, `url(#a)` becomes `url(#prop-treea)`.
            for (const std::string opening : {" id=\"", "url(#", "href=\"#"}) replace_all(body, opening, opening + id);
            // A nested <svg> clips the few pictures that draw outside their square.
            const std::string size = format_number(PropPack::size), corner = format_number(-PropPack::size / 2);
            definitions_ += "<g id='" + id + "' fill='#000' stroke='none'><svg x='" + corner + "' y='" + corner +
                            "' width='" + size + "' height='" + size + "'>" + body + "</svg></g>";
        }
        // The picture is centred on the origin, so scaling keeps it centred. Half of
        // `PropPack::size` gives scale(0.5).
        const std::string scale = format_number(prop.number("size", PropPack::size) / PropPack::size);
        prop.tag = "g";
        prop.erase("name");
        prop.erase("size");
        prop.children = {Element{"use", {{"href", '#' + id}, {"transform", "scale(" + scale + ')'}}}};
    }

    std::string use_definition(const std::string& id, const Element& user) {
        // The id is entered before its definition is converted, so a circle of references finds
        // the entry and stops. The number is the count of entries so far, props included: after
        // one prop the first definition is d1.
        const auto [entry, added] = ids_.try_emplace(id, 'd' + std::to_string(ids_.size()));
        if (added) {
            const auto found = drawing_.definitions.find(id);
            if (found == drawing_.definitions.end()) user.fail("refers to #" + id + ", which is not defined");
            Element definition = found->second;
            convert(definition);
            definition.set("id", entry->second);
            // Written after its own conversion, so the definitions that it refers to usually stand
            // before it.
            definitions_ += to_xml(definition);
        }
        return entry->second;
    }

    const Drawing& drawing_;
    /// The ids as written out, by the ids in the drawing.
    std::map<std::string, std::string> ids_;
    std::string definitions_;
};

}  // namespace

std::string Drawing::svg(std::span<const Element> shapes) const {
    return SvgWriter(*this).write(shapes);
}

std::string Drawing::inputs() const {
    std::string text = to_xml(root);
    for (const auto& [id, definition] : definitions) text += to_xml(definition);
    return text;
}

std::pair<double, double> read_scale(const Element& element) {
    const std::vector<double> scale = element.has("scale") ? element.numbers("scale") : std::vector{1.0};
    if (scale.empty() || scale.size() > 2) element.fail("needs one or two numbers as its scale");
    // With a single number, front and back are the same: a scale of 2 gives 2 and 2, or -2 and 2
    // with `flip`.
    return {element.flag("flip") ? -scale.front() : scale.front(), scale.back()};
}

cairo_matrix_t placement(const Element& group) {
    const auto [across, down] = read_scale(group);
    cairo_matrix_t matrix;
    // Cairo applies the latest call first, so points are scaled, then rotated, then moved. Another
    // order would turn or scale the offset too.
    cairo_matrix_init_translate(&matrix, group.number("x", 0), group.number("y", 0));
    cairo_matrix_rotate(&matrix, group.number("rotate", 0) * std::numbers::pi / 180);
    cairo_matrix_scale(&matrix, across, down);
    return matrix;
}

}  // namespace vantrel::bake
