/*
 * Turns a level's XML into a Level in two passes. The attributes and <name> give the head and the
 * icon's crop, and an error there leaves read_level, so there is no Level at all. Then the
 * children of the expanded drawing are taken in order: some change the light, the grade or the
 * level's words, and the rest become layers, so their order in the source is the order of
 * painting. An error in one of these costs that element alone and is kept as a fault.
 */
#include "bake/level/level.h"

#include <set>

#include "bake/level/cluster.h"
#include "bake/typography.h"

namespace vantrel::bake::levels {
namespace {

// The same shape as the icon that level_icon bakes, 564 / 750 = .752, so a crop is scaled equally
// in both directions.
constexpr double icon_aspect = 376. / 500;

Kind read_kind(const Element& source) {
    const std::map<std::string, Kind> kinds = {{"pictures", Kind::pictures},
                                               {"words", Kind::words},
                                               {"sample", Kind::sample},
                                               {"differences", Kind::differences}};
    const auto found = kinds.find(source.get("kind"));
    if (found == kinds.end()) source.fail("kind must be pictures, words, sample or differences");
    return found->second;
}

/// "180/210", or one number for both editions.
Setting read_setting(const Element& source, const std::string& name, const std::string& text) {
    // "180/210" gives 180 and 210. A single "7" is both the front and the back part, so both
    // editions get 7. Text that is no number becomes -1 and is refused together with negative
    // counts; a fraction is cut off.
    const auto parts = split(text, "/");
    const auto count = [&](const std::string& part) {
        const double number = parse_number(part).value_or(-1);
        if (number < 0) source.fail(name + " must be made of counts");
        return static_cast<int>(number);
    };
    if (parts.empty() || parts.size() > 2) source.fail(name + " must look like 6/8");
    return {count(parts.front()), count(parts.back())};
}

Box read_icon(const Element& source) {
    const auto numbers = source.numbers("icon");
    // The count is tested first, so that numbers[2] is read only when it exists. A crop of "100 50
    // 500" gets a height of 376.
    if (numbers.size() != 3 || numbers[2] <= 0) source.fail("icon must be 'x y width'");
    return {numbers[0], numbers[1], numbers[2], numbers[2] * icon_aspect};
}

void read_light(const Element& element, Light& light) {
    element.allow_only({"x", "y", "color", "shadow", "strength", "behind"});
    // The new light is built in full before it replaces the old one, so a colour, shadow or
    // strength that is left out keeps its value. The position has no fallback.
    light = {.from = {element.number("x"), element.number("y")},
             .color = read_color(element, "color", light.color),
             .shadow = read_color(element, "shadow", light.shadow),
             .strength = element.number("strength", light.strength),
             .behind = element.flag("behind")};
}

// Leaves the glows alone, so <glow> may stand before or after <grade>. Attributes that are left
// out keep what the level had.
void read_grade(const Element& element, GradeSettings& grade) {
    element.allow_only({"saturation", "contrast", "vignette", "bloom", "texture", "tint"});
    grade.saturation = element.number("saturation", grade.saturation);
    grade.contrast = element.number("contrast", grade.contrast);
    grade.vignette = element.number("vignette", grade.vignette);
    grade.bloom = element.number("bloom", grade.bloom);
    grade.texture = element.number("texture", grade.texture);
    grade.tint = read_color(element, "tint", grade.tint);
}

Glow read_glow(const Element& element) {
    element.allow_only({"x", "y", "r", "ry", "color", "strength"});
    const Glow glow{.centre = {element.number("x"), element.number("y")},
                    .radius_x = element.number("r"),
                    .radius_y = element.number("ry", element.number("r")),
                    .color = read_color(element, "color", {1, .82, .55}),
                    .strength = element.number("strength", .4)};
    // Grade divides by both radii, so neither may be 0.
    if (glow.radius_x <= 0 || glow.radius_y <= 0) element.fail("its radius must be above 0");
    return glow;
}

// Whatever stands outside <into> is the usual look, and the children of <into> replace it in the
// other half. A second <into> would replace the first rather than add to it.
DifferingScenery read_differ(const Element& element) {
    DifferingScenery differ{.place = element.place + ": <differ>"};
    for (const Element& child : element.children) {
        if (child.tag == "into") {
            differ.changed.shapes = child.children;
        } else {
            differ.usual.shapes.push_back(child);
        }
    }
    return differ;
}

// Neighbouring plain shapes share one layer, so that they are painted in one go. A prop or an
// effect between them starts a new layer, which keeps later shapes on top: shape, shape, prop,
// shape makes three layers. Blurred or lifted scenery is not added to, as its effect would spread
// to the new shape.
void add_shape(Level& level, const Element& shape) {
    auto* last = level.layers.empty() ? nullptr : std::get_if<Scenery>(&level.layers.back());
    if (last && last->blur == 0 && last->lift == 0) {
        last->shapes.push_back(shape);
    } else {
        level.layers.emplace_back(Scenery{.shapes = {shape}});
    }
}

void read_element(const Element& element, const ClusterReader& clusters, Level& level) {
    if (element.tag.empty() || element.tag == "name") return;
    if (element.tag == "light") {
        read_light(element, level.light);
    } else if (element.tag == "grade") {
        read_grade(element, level.grade);
    } else if (element.tag == "glow") {
        level.grade.glows.push_back(read_glow(element));
    } else if (element.tag == "words") {
        level.dictionary.overrule(element);
    } else if (element.tag == "soft") {
        element.allow_only({"blur"});
        level.layers.emplace_back(Scenery{.shapes = element.children, .blur = element.number("blur", 4)});
    } else if (element.tag == "cast") {
        element.allow_only({"lift"});
        level.layers.emplace_back(Scenery{.shapes = element.children, .lift = element.number("lift", 10)});
    } else if (element.tag == "differ") {
        level.layers.emplace_back(read_differ(element));
    } else if (is_cluster(element)) {
        // The props are added after the whole cluster has been read, so an error thrown by the
        // reader adds none of them.
        for (Prop& prop : clusters.read(element, level.faults)) level.layers.emplace_back(std::move(prop));
    } else {
        add_shape(level, element);
    }
}

}  // namespace

// The pointers lead into layers, so they hold only until that vector changes or the level is
// destroyed.
std::vector<const Prop*> Level::props() const {
    std::vector<const Prop*> all;
    for (const Layer& layer : layers) {
        if (const auto* prop = std::get_if<Prop>(&layer)) all.push_back(prop);
    }
    return all;
}

// The figures' drawings and words come from outside the level's own file, so they are added one by
// one, including those of a changed pose. The faults belong here too, as they differ when a part
// is left out.
std::string Level::inputs() const {
    std::string text = std::to_string(head.number) + drawing.inputs();
    const auto add = [&](const Figure& figure) { text += figure.drawing.inputs() + dictionary.entry(figure.name); };
    for (const Prop* prop : props()) {
        add(prop->pose.figure);
        if (prop->changed) add(prop->changed->figure);
    }
    for (const auto& fault : faults) text += fault;
    return text;
}

LevelHead read_level_head(const Element& source, int number) {
    source.allow_only({"kind", "asks", "seconds", "stars", "achievements", "locked", "dark", "mirrored", "icon"});
    LevelHead head{.number = number,
                   .kind = read_kind(source),
                   .asks = read_setting(source, "asks", source.get("asks")),
                   .seconds = read_setting(source, "seconds", source.get("seconds")),
                   .stars = read_setting(source, "stars", source.get("stars", "0")),
                   .achievements = read_setting(source, "achievements", source.get("achievements", "0")),
                   .locked = static_cast<int>(source.number("locked", 0)),
                   .dark = source.flag("dark"),
                   .mirrored = source.flag("mirrored")};
    for (const Element& child : source.children) {
        if (child.tag != "name") continue;
        for (const char* language : level_languages) head.name[language] = child.get(language);
    }
    // Tested before the French name is looked up, because at() throws another kind of exception
    // when nothing has filled the map.
    if (head.name.empty()) source.fail("it has no <name>");
    if (const std::string fault = french_spacing_fault(head.name.at("fr")); !fault.empty()) source.fail(fault);
    return head;
}

Level read_level(const Element& source, int number, const Art& art, const Dictionary& dictionary) {
    Level level{.head = read_level_head(source, number),
                .place = source.place,
                .icon = read_icon(source),
                .dictionary = dictionary,
                .drawing = art.expand(source)};
    const ClusterReader clusters(source, art);
    for (const Element& element : level.drawing.root.children) {
        try {
            read_element(element, clusters, level);
        } catch (const ContentError& error) {
            // Caught for each element, so one run gathers the faults of all the elements, and the
            // layers read before this one stay.
            level.faults.push_back(error.what());
        }
    }
    return level;
}

}  // namespace vantrel::bake::levels
