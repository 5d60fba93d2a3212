/*
 * Reads clusters, elements whose text lists props in a compact notation, into Prop values with a
 * role, a pose and, for some, a changed pose. The tag of the cluster picks a Habit, which sets the
 * stance and the defaults for shadow and tilt. ClusterReader::read splits the text into words,
 * read_prop takes each one apart from the outside in, and figure has the art expanded with the
 * definitions kept from the level. A fault in one prop is collected and the others are still read.
 */
#include "bake/level/cluster.h"

#include <map>

namespace vantrel::bake::levels {
namespace {

constexpr double usual_size = 56;
constexpr double size_jitter = .07;

/// What a kind of cluster does to its props.
struct Habit {
    Stance stance;
    Shadow shadow;
    /// Degrees by which a prop without a rotation of its own may be turned.
    double tilt;
};

// Gives null for a tag that is no cluster. read_shadow and read_pose use the result unchecked, so
// elements must pass is_cluster first. The map is static, which keeps the returned pointer valid.
const Habit* habit_of(const Element& element) {
    static const std::map<std::string, Habit> habits = {
        {"on", {Stance::on, Shadow::contact, 0}}, {"hang", {Stance::hang, Shadow::wall, 4}},
        {"pin", {Stance::pin, Shadow::wall, 10}}, {"lie", {Stance::lie, Shadow::contact, 22}},
        {"fly", {Stance::fly, Shadow::none, 10}}, {"float", {Stance::afloat, Shadow::none, 5}}};
    const auto found = habits.find(element.tag);
    return found == habits.end() ? nullptr : &found->second;
}

Shadow read_shadow(const Element& cluster) {
    if (!cluster.has("shadow")) return habit_of(cluster)->shadow;
    const std::map<std::string, Shadow> shadows = {
        {"contact", Shadow::contact}, {"wall", Shadow::wall}, {"ground", Shadow::ground}, {"none", Shadow::none}};
    const auto found = shadows.find(cluster.get("shadow"));
    if (found == shadows.end()) cluster.fail("shadow must be contact, wall, ground or none");
    return found->second;
}

/// Removes the mark in front of a prop's name, if there is one.
Role take_role(std::string& notation) {
    const std::map<char, Role> marks = {
        {'*', Role::thing}, {'!', Role::tool}, {'@', Role::target}, {'$', Role::final_item}};
    // The notation must not be empty, as front needs a character.
    const auto found = marks.find(notation.front());
    if (found == marks.end()) return Role::scenery;
    notation.erase(0, 1);
    return found->second;
}

/// Removes `separator` and what follows it from `text`, and returns the latter.
std::optional<std::string> take_tail(std::string& text, char separator) {
    // Cuts at the first separator. A separator at the very end gives an empty tail, which differs
    // from no tail at all.
    const auto at = text.find(separator);
    if (at == std::string::npos) return std::nullopt;
    std::string tail = text.substr(at + 1);
    text.erase(at);
    return tail;
}

double number_in(const Element& cluster, const std::string& text) {
    const auto number = parse_number(text);
    if (!number) cluster.fail("'" + text + "' is not a number");
    return *number;
}

/// The height of the cluster's surface at `x`.
double surface_y(const Element& cluster, double x) {
    if (!cluster.has("line")) return cluster.number("y");
    const auto line = cluster.numbers("line");
    if (line.size() != 4 || line[0] == line[2]) cluster.fail("line must be 'x1 y1 x2 y2'");
    // Interpolates along the line and extends it past both ends: for 0 100 200 140, an x of 50
    // gives 100 + 40 * 50 / 200 = 110. Equal x values were refused above, as they would divide by
    // zero.
    return line[1] + (line[3] - line[1]) * (x - line[0]) / (line[2] - line[0]);
}

void read_position(const Element& cluster, std::string field, Pose& pose) {
    const auto y = take_tail(field, ',');
    pose.at.x = number_in(cluster, field);
    const bool hangs = pose.stance == Stance::hang;
    constexpr double usual_drop = 10;
    // A y in the notation wins. Otherwise the prop sits on the surface, or 10 units further along
    // y if it hangs.
    pose.at.y = y ? number_in(cluster, *y) : surface_y(cluster, pose.at.x) + (hangs ? usual_drop : 0);
    const bool has_surface = cluster.has("y") || cluster.has("line");
    // Without a surface the tie is assumed 10 units before the prop's own y, so a y of 300 gives
    // 290.
    pose.tied_y = has_surface ? surface_y(cluster, pose.at.x) : pose.at.y - usual_drop;
}

/// `fields` are those after the name: the position, then size and rotation, then options.
Pose read_pose(const Element& cluster, std::span<const std::string> fields) {
    const Habit& habit = *habit_of(cluster);
    Pose pose{.stance = habit.stance,
              .shadow = read_shadow(cluster),
              .veil = read_color(cluster, "veil", {.08, .05, .1}),
              .veil_share = cluster.number("dim", 0)};
    // The position must be read first, because the jitter below is computed from it.
    read_position(cluster, fields.front(), pose);
    const auto jitter = [&](int salt) { return noise(static_cast<int>(pose.at.x), static_cast<int>(pose.at.y), salt); };
    // Different salts keep size and tilt from sharing one noise value. With noise of 0.5, the
    // usual 56 becomes 56 * 1.035 = 57.96. Values in the notation replace these results and get no
    // jitter.
    pose.size = cluster.number("size", usual_size) * (1 + size_jitter * jitter(1));
    pose.rotation = habit.tilt * jitter(2);
    // Counts bare numbers only, the first being the size and the next the rotation; lettered
    // options may stand anywhere. In lamp:120:60:15:f:h40 the size is 60, the rotation 15 and the
    // hue 40, and the prop is flipped. With r15 a prop can be turned without stating a size.
    int numbers = 0;
    for (const std::string& field : fields.subspan(1)) {
        if (field == "f") {
            pose.flipped = true;
        } else if (field.starts_with('h')) {
            pose.hue = number_in(cluster, field.substr(1));
        } else if (field.starts_with('r')) {
            pose.rotation = number_in(cluster, field.substr(1));
        } else {
            (numbers++ == 0 ? pose.size : pose.rotation) = number_in(cluster, field);
        }
    }
    if (numbers > 2) cluster.fail("too many numbers");
    if (pose.size < 1 || pose.size > scene_width) cluster.fail("its size is out of range");
    return pose;
}

}  // namespace

bool is_cluster(const Element& element) {
    return habit_of(element) != nullptr;
}

ClusterReader::ClusterReader(const Element& level, const Art& art)
    : art_(art), definitions_{.tag = level.tag, .place = level.place} {
    // Only definitions directly below the level are copied, so that figure can expand a piece
    // without the rest of the scene.
    for (const Element& child : level.children) {
        if (child.tag == "piece" || child.tag == "let" || child.tag == "defs") definitions_.children.push_back(child);
    }
}

std::vector<Prop> ClusterReader::read(const Element& cluster, std::vector<std::string>& faults) const {
    cluster.allow_only({"y", "line", "size", "shadow", "dim", "veil"});
    std::vector<Prop> props;
    for (const std::string& notation : split(cluster.content(), " \t\r\n")) {
        // A faulty prop is left out and its message kept, so one run reports all faulty props. A
        // bad attribute of the cluster, such as its shadow, is met while reading a pose and so
        // appears once for each prop that gets that far.
        try {
            props.push_back(read_prop(cluster, notation));
        } catch (const ContentError& error) {
            faults.push_back(std::string(error.what()) + " (in " + notation + ")");
        }
    }
    return props;
}

Prop ClusterReader::read_prop(const Element& cluster, std::string notation) const {
    Prop prop{.role = take_role(notation)};
    // The change is cut off before the fields are split: @lamp:120,300~=candle gives a target, the
    // fields lamp and 120,300, and the change =candle.
    const auto change = take_tail(notation, '~');
    const auto fields = split(notation, ":");
    if (fields.size() < 2) cluster.fail("a prop is written name:x[,y][:size[:rotation]]");
    prop.pose = read_pose(cluster, std::span(fields).subspan(1));
    prop.pose.figure = figure(cluster, prop.role == Role::final_item ? "lost-" + fields[0] : fields[0]);
    prop.place = cluster.place + ": " + prop.pose.figure.name + " at " + fields[1];
    if (change) {
        // Scenery becomes a difference before the test below, which therefore refuses a change
        // only for things, tools and final items.
        if (prop.role == Role::scenery) prop.role = Role::difference;
        if (prop.role != Role::difference && prop.role != Role::target)
            cluster.fail("only a target or scenery changes");
        prop.changed = changed(cluster, prop.pose, *change);
    }
    // This also refuses a target that is gone, since that change yields no pose.
    if (prop.role == Role::target && !prop.changed) cluster.fail("a target needs ~=what-it-becomes");
    return prop;
}

// Works on a copy of the pose, so whatever the change doesn't mention stays as it was. Hue and
// turn are added to the present values, while size replaces: turn-15 takes a rotation of 10 to -5.
// An empty result means that the prop vanishes.
std::optional<Pose> ClusterReader::changed(const Element& cluster, Pose pose, const std::string& change) const {
    const auto amount = [&](std::string_view verb) { return number_in(cluster, change.substr(verb.size())); };
    if (change == "gone") return std::nullopt;
    if (change == "flip") {
        pose.flipped = !pose.flipped;
    } else if (change.starts_with("hue")) {
        pose.hue += amount("hue");
    } else if (change.starts_with("turn")) {
        pose.rotation += amount("turn");
    } else if (change.starts_with("size") && amount("size") >= 1) {
        pose.size = amount("size");
    } else if (change.starts_with('=')) {
        pose.figure = figure(cluster, change.substr(1));
    } else {
        cluster.fail("a change is gone, flip, hue<degrees>, turn<degrees>, size<units> or =<prop>");
    }
    return pose;
}

Figure ClusterReader::figure(const Element& cluster, const std::string& notation) const {
    // For example, jar(lid=red,open) gives jar, lid=red and open; a parameter without a value is
    // set to 1.
    const auto parts = split(notation, "(,)");
    if (parts.empty()) cluster.fail("a prop needs a name");
    const std::string& name = parts.front();
    // A prop of the art takes no parameters, so a name with any is drawn as a piece even if such a
    // prop exists. The prop is placed in the middle of the figure's box.
    if (art_.has_prop(name) && parts.size() == 1) {
        const std::string middle = format_number(figure_box / 2);
        const Element prop{"prop", {{"name", name}, {"x", middle}, {"y", middle}}, {}, {}, cluster.place};
        return {name, art_.expand({.tag = definitions_.tag, .children = {prop}})};
    }
    Element draw{"draw", {{"piece", name}}, {}, {}, cluster.place};
    for (std::string parameter : std::span(parts).subspan(1)) {
        const auto value = take_tail(parameter, '=');
        draw.set(parameter, value.value_or("1"));
    }
    // Works on a copy, because the definitions serve every figure, and puts the draw after the
    // pieces it may refer to.
    Element document = definitions_;
    document.children.push_back(std::move(draw));
    return {name, art_.expand(document)};
}

}  // namespace vantrel::bake::levels
