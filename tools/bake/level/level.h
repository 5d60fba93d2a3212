#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bake/art/art.h"
#include "bake/level/effects.h"
#include "bake/level/words.h"

namespace vantrel::bake::levels {

inline constexpr double scene_width = 1200;
inline constexpr double scene_height = 900;
/// The height of each half of a differences level.
inline constexpr double half_height = 516;
/// The radius of the circle that the game adds to the tap area of each thing.
inline constexpr double tap_radius = 22;

enum class Kind { pictures, words, sample, differences };

/// A setting's value in each of the two editions of the game.
struct Setting {
    int f2p = 0, pub = 0;
};

/// What the tables say about a level.
struct LevelHead {
    /// From the file's name.
    int number = 0;
    Kind kind = Kind::pictures;
    Wordings name;
    Setting asks, seconds, stars, achievements;
    int locked = 0;
    bool dark = false, mirrored = false;

    bool has_list() const { return kind == Kind::pictures || kind == Kind::words; }
};

/// The scene's one light, which models every prop and throws its shadow.
struct Light {
    Point from{200, -200};
    Color color{1, .9, .7};
    Color shadow{.1, .06, .12};
    double strength = .5;
    /// Ground shadows fall towards the viewer.
    bool behind = false;
};

/// A pool of light; of darkness when its strength is negative.
struct Glow {
    Point centre;
    double radius_x = 0, radius_y = 0;
    Color color;
    double strength = 0;
};

struct GradeSettings {
    double saturation = .82, contrast = 1.06, vignette = .35, bloom = .25, texture = 1;
    Color tint{1, .96, .9};
    std::vector<Glow> glows;
};

/// A prop's picture in a box of `figure_box` units: one of the pack's, or a piece.
struct Figure {
    std::string name;
    Drawing drawing;
};
inline constexpr double figure_box = 128;

enum class Stance { on, hang, pin, lie, fly, afloat };
enum class Shadow { contact, wall, ground, none };
enum class Role { scenery, thing, tool, target, final_item, difference };

/// Where and how a figure is shown.
struct Pose {
    Figure figure;
    Stance stance = Stance::on;
    Shadow shadow = Shadow::contact;
    /// Its foot if it stands or floats, its top if it hangs, else its centre.
    Point at;
    /// Where the string of a hanging prop is tied.
    double tied_y = 0;
    double size = 0, rotation = 0, hue = 0;
    bool flipped = false;
    /// The colour of the air or the gloom that it is seen through, and how much of it.
    Color veil;
    double veil_share = 0;
};

struct Prop {
    /// File, line and name, for messages.
    std::string place;
    Role role = Role::scenery;
    Pose pose;
    /// A target once the tool is used; a difference as the other half shows it (absent: missing there).
    std::optional<Pose> changed;
};

/// A stretch of SVG that is painted in one go.
struct Scenery {
    std::vector<Element> shapes;
    double blur = 0;
    /// How far it stands out from what it throws a shadow on.
    double lift = 0;
};

/// Scenery that the other half of a differences level shows otherwise.
struct DifferingScenery {
    std::string place;
    Scenery usual, changed;
};

using Layer = std::variant<Scenery, Prop, DifferingScenery>;

/// A level's source, read and expanded (docs/levels.md).
struct Level {
    LevelHead head;
    std::string place;
    Box icon;
    Light light;
    GradeSettings grade;
    Dictionary dictionary;
    Drawing drawing;
    /// Back to front.
    std::vector<Layer> layers;
    /// What was wrong with the parts that had to be left out.
    std::vector<std::string> faults;

    Box box() const { return {0, 0, scene_width, head.kind == Kind::differences ? half_height : scene_height}; }
    std::vector<const Prop*> props() const;
    /// Everything that the baked level depends on.
    std::string inputs() const;
};

LevelHead read_level_head(const Element& source, int number);
Level read_level(const Element& source, int number, const Art& art, const Dictionary& dictionary);

}  // namespace vantrel::bake::levels
