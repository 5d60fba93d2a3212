#pragma once

// What a clip library holds: the read-only descriptions from which clips are made.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/easing.h"
#include "engine/host.h"
#include "engine/pose.h"

namespace vantrel {

/// Which parts of a picture's box are solid: a coarse grid, row by row.
struct HitGrid {
    int columns = 0;
    int rows = 0;
    /// The cell numbers at which empty turns solid or solid turns empty, rising.
    std::vector<int> edges;
};

struct ImageShape {
    PicturePtr picture;
    Rect box;
    /// Null when the whole box is solid.
    std::shared_ptr<const HitGrid> hit;
};

struct AreaShape {
    Rect box;
    /// Without a colour the area is not drawn, and still takes input.
    std::optional<Color> color;
    bool round = false;
};

struct TextShape {
    enum class Align { left, center, right };

    Rect box;
    Font font;
    Color color;
    Align align = Align::center;
    /// The text starts in the middle of the box's height instead of at its top.
    bool middle = true;
    bool wrap = false;
    std::optional<Color> shadow;
    std::optional<Color> outline;
    std::string text;
    /// By lower-case language code.
    std::map<std::string, std::string> wordings;
};

struct Symbol;
using SymbolPtr = std::shared_ptr<const Symbol>;

struct Key {
    int frame = 1;
    PartialPose values;
    /// Of the way that leads to this key.
    Easing easing = Easing::linear;
};

/// One authored child of a symbol.
struct Placement {
    std::string name;
    int first_frame = 1;
    int last_frame = 1;
    Pose pose;
    bool visible = true;
    bool takes_input = true;
    /// The name of the sibling that masks it.
    std::string mask;
    std::vector<Key> keys;
    std::variant<SymbolPtr, ImageShape, AreaShape, TextShape> content;

    bool on_frame(int frame) const { return frame >= first_frame && frame <= last_frame; }
};

struct Symbol {
    std::string name;
    int frames = 1;
    std::map<std::string, int, std::less<>> labels;
    bool plays = false;
    std::vector<int> stops;
    /// Bottom to top.
    std::vector<Placement> children;
};

}  // namespace vantrel
