/*
 * Keeps the baked symbols by name and builds clips from them, from a scene's root symbol or from
 * bare shapes. All clips made here share one context, held by reference, which is why the library
 * must outlive them.
 */
#include "engine/library.h"

#include <stdexcept>

#include "engine/shapes.h"
#include "engine/symbol_reader.h"

namespace vantrel {

void Library::load(std::string_view json, const std::string& folder) {
    // A symbol whose name is already taken replaces the earlier one for later calls of `make`.
    for (SymbolPtr& symbol : read_symbols(json, folder, pictures_)) symbols_[symbol->name] = symbol;
}

SymbolPtr Library::read_scene(std::string_view bytes) {
    return read_scene_symbol(bytes, pictures_);
}

ClipPtr Library::make(std::string_view name) {
    const auto found = symbols_.find(name);
    if (found == symbols_.end()) throw std::runtime_error("the library has no clip " + std::string(name));
    return make(found->second);
}

ClipPtr Library::make(SymbolPtr symbol) {
    return std::make_shared<Clip>(context_, std::move(symbol));
}

ClipPtr Library::make_layer() {
    return std::make_shared<Clip>(context_);
}

ClipPtr Library::make_image(PicturePtr picture, const Rect& box) {
    return std::make_shared<Image>(context_, ImageShape{std::move(picture), box});
}

ClipPtr Library::make_area(const AreaShape& shape) {
    return std::make_shared<Area>(context_, shape);
}

}  // namespace vantrel
