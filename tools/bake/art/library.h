#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bake/art/raster.h"
#include "bake/job.h"

namespace vantrel::bake {

/// An encoded picture and the box, in its symbol's units, that it is drawn in.
struct Picture {
    std::string bytes;
    Box box;
    /// Absent: the whole box is solid. `HitGrid{}`: never hit.
    std::optional<HitGrid> hit;
    /// The browser downloads it before it shows the start screen.
    bool early = false;
};

struct SymbolRef {
    std::string name;
};

struct PictureRef {
    int index = 0;
};

/// A shape that takes input. It is invisible unless it has a colour.
struct Area {
    Box box;
    bool round = false;
    std::string color;
};

struct Text {
    Box box;
    double size = 24;
    std::string color = "#4a2c17";
    bool bold = false;
    std::string align = "center";
    std::string valign = "middle";
    bool wrap = false;
    std::string shadow;
    std::string outline;
    std::string text;
    /// By language code.
    std::map<std::string, std::string> wordings;
};

/// The values ("x", "y", "scale_x", "scale_y", "rotation", "alpha") that a child has reached at a frame.
struct Key {
    int frame = 1;
    std::map<std::string, double> values;
    std::string ease = "linear";
};

struct FrameRange {
    int first = 1, last = 1;
};

struct Child {
    std::string name;
    std::variant<SymbolRef, PictureRef, Area, Text> content;
    /// Absent: every frame.
    std::optional<FrameRange> frames;
    double x = 0, y = 0, scale_x = 1, scale_y = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool input = true;
    /// The name of the sibling to whose bounds it is clipped.
    std::string mask;
    std::vector<Key> keys;
};

struct Symbol {
    int frames = 1;
    std::map<std::string, int> labels;
    bool play = false;
    std::vector<int> stops;
    /// Bottom to top.
    std::vector<Child> children;
};

/// Symbols and their pictures, as the engine makes clips from them: the whole interface, or one level's scene.
struct Library {
    std::map<std::string, Symbol> symbols;
    std::vector<Picture> pictures;

    PictureRef add(Picture picture);

    /// A .scene file whose top symbol is `root`. Pictures with equal bytes are stored once.
    std::string to_scene(const std::string& root) const;
    /// clips.json, and beside it the pictures (WebP) named by their content, all below `folder`.
    Files to_files(const std::string& folder) const;
};

}  // namespace vantrel::bake
