#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/clip.h"

namespace vantrel {

/// Makes clips: from the baked symbols by name, or bare. It must outlive every clip that it made.
class Library {
public:
    explicit Library(Host& host) : pictures_(host.pictures), context_{host.typesetter} {}

    /// Adds the symbols of a baked library, whose picture files lie in `folder` of the data folder.
    /// Throws std::runtime_error when the text is not one.
    void load(std::string_view json, const std::string& folder);
    /// The root symbol of a scene file; its pictures live as long as a clip shows them.
    /// Throws std::runtime_error when the bytes are not one.
    SymbolPtr read_scene(std::string_view bytes);

    bool has(std::string_view name) const { return symbols_.contains(name); }
    /// Throws std::runtime_error for a name that the library lacks.
    ClipPtr make(std::string_view name);
    ClipPtr make(SymbolPtr symbol);
    /// An empty clip to hold others.
    ClipPtr make_layer();
    ClipPtr make_image(PicturePtr picture, const Rect& box);
    ClipPtr make_area(const AreaShape& shape);
    /// A clip of a class that draws itself.
    template <class Kind, class... Args>
    std::shared_ptr<Kind> make_custom(Args&&... args) {
        return std::make_shared<Kind>(context_, std::forward<Args>(args)...);
    }

    int clips_alive() const { return context_.clips_alive; }

private:
    friend class Runtime;

    Pictures& pictures_;
    ClipContext context_;
    std::map<std::string, SymbolPtr, std::less<>> symbols_;
};

}  // namespace vantrel
