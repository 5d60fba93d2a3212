/*
 * Loads the shared kit once, then expands documents against it. Loading takes two passes: the
 * pieces of all files are registered first and the files expanded after that, so a piece can be
 * drawn by a file that is read before the one defining it. `Art::expand` puts what a document adds
 * into a Kit that lives for that call, and reads the shared one through a const pointer.
 */
#include "bake/art/art.h"

#include "bake/art/expander.h"
#include "bake/art/props.h"
#include "bake/art/references.h"
#include "bake/files.h"

namespace vantrel::bake {
namespace {

Kit load_kit(const std::filesystem::path& folder) {
    const Kit nothing;
    Kit kit;
    Expander expander(nothing, kit);
    std::vector<Element> documents;
    std::map<std::string, std::string> variable_places;
    for (const auto& file : xml_files(folder)) expander.add_pieces(documents.emplace_back(load_xml(file)));
    for (const Element& document : documents) {
        for (const Element& let : document.children) {
            if (let.tag != "let") continue;
            for (const auto& [name, value] : let.attributes) {
                const auto [entry, added] = variable_places.try_emplace(name, let.place);
                if (!added) let.fail("sets " + name + ", which is already set at " + entry->second);
            }
        }
        const Element rest = expander.expand(document);
        if (!rest.children.empty()) rest.children.front().fail("is outside any piece");
    }
    // The Expander pointed this at the variables of `nothing`, which ends with this function.
    // Without the reset the kit would keep a dangling pointer.
    kit.variables.outer = nullptr;
    return kit;
}

/// Copies into `used` the definitions that `element` refers to, directly or through other definitions.
void gather_definitions(const Element& element, const Kit& own, const Kit& shared,
                        std::map<std::string, Element>& used) {
    const auto gather = [&](const std::string& id) {
        const auto& definitions = own.definitions.contains(id) ? own.definitions : shared.definitions;
        const auto found = definitions.find(id);
        // Inserting before the recursion ends it when definitions refer to each other in a circle.
        if (found != definitions.end() && used.insert(*found).second) {
            gather_definitions(found->second, own, shared, used);
        }
        // The id goes back unchanged: `rename_references` serves here just to visit the ids, and
        // its result is dropped.
        return id;
    };
    for (const auto& [name, value] : element.attributes) rename_references(name, value, gather);
    for (const Element& child : element.children) gather_definitions(child, own, shared, used);
}

}  // namespace

Art::Art(const Sources& sources)
    : kit_(std::make_shared<Kit>(load_kit(sources.content / "art"))),
      props_(std::make_shared<PropPack>(sources.props)) {}

Drawing Art::expand(const Element& document) const {
    Kit own;
    Expander expander(*kit_, own);
    expander.add_pieces(document);
    Drawing drawing{.root = expander.expand(document), .props = props_};
    gather_definitions(drawing.root, own, *kit_, drawing.definitions);
    return drawing;
}

bool Art::has_prop(const std::string& name) const {
    return props_->has(name);
}

}  // namespace vantrel::bake
