/*
 * Builds the library of symbols and pictures from which a level's scene is made. SceneWriter puts
 * down the backdrop first, then the divider and second half of a differences level, then the
 * things in the order of the composition, so later children lie on top. Each thing becomes a named
 * symbol that is also placed in the scene, and outside a differences level it brings an entry for
 * the list, parked out of sight. The pictures go into the library as they are made, and the scene
 * joins it last under the root's name.
 */
#include "bake/level/scene_library.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bake/level/staging.h"

namespace vantrel::bake::levels {
namespace {

/// Where list pictures wait, out of sight.
constexpr Point parking{-2000, -2000};
constexpr double list_picture_size = 120, final_picture_size = 260;
constexpr Box word_label_box{0, 0, 370, 72};
// Leaves 8 units below the upper half, 524 - 516, which the divider fills exactly.
constexpr double lower_half_y = 524;
constexpr int backdrop_quality = 84;

/// The frames of a target's timeline: the tool works on it, then it changes in a burst of sparkles.
constexpr int change_frame = 14, changed_frame = 22, last_frame = 40;
constexpr int sparkle_count = 10;

Drawing kit_piece(const Art& art, const std::string& name) {
    return art.expand({.tag = "scene", .children = {{"draw", {{"piece", name}}, {}, {}, "content/art/scene"}}});
}

Raster render(const Drawing& drawing, Box box) {
    return render_svg(drawing.svg(drawing.root.children), box);
}

Key key(int frame, std::map<std::string, double> values, const std::string& ease = "in_out") {
    return {frame, std::move(values), ease};
}

Key scale_key(int frame, double scale) {
    return key(frame, {{"scale_x", scale}, {"scale_y", scale}});
}

/// Builds one scene's library.
class SceneWriter {
public:
    SceneWriter(const Level& level, const Composition& composition, const SceneTrimmings& trimmings)
        : level_(level), composition_(composition), trimmings_(trimmings) {}

    // Can be called only on a writer that is being given up, because it moves the scene and the
    // library out and leaves nothing to write a second time.
    Library write(const std::string& root) && {
        const PictureRef backdrop =
            library_.add({.bytes = encode_jpeg(composition_.backdrop, backdrop_quality), .box = level_.box()});
        scene_.children.push_back({.content = backdrop});
        if (level_.head.kind == Kind::differences) add_lower_half(backdrop);
        for (const Thing& thing : composition_.things) add_thing(thing);
        library_.symbols[root] = std::move(scene_);
        return std::move(library_);
    }

private:
    void add_lower_half(PictureRef backdrop) {
        // The same reference again, so the backdrop is encoded and added once for both halves.
        scene_.children.push_back({.content = backdrop, .y = lower_half_y});
        const Raster divider = render(trimmings_.divider, {0, 0, scene_width, lower_half_y - half_height});
        scene_.children.push_back({.content = picture(divider), .y = half_height});
    }

    void add_thing(const Thing& thing) {
        // Whole units keep the thing's pixels on the backdrop's grid.
        const Point origin{std::round(thing.centre().x), std::round(thing.centre().y)};
        if (thing.role == Role::difference) return add_difference(thing, origin);
        if (level_.head.kind == Kind::sample) {
            // Every copy gets its own number, but the list needs one picture, which the first copy
            // provides. The test must follow this line, since the count goes up here.
            place("item_" + std::to_string(++numbered_), hidden_clip(thing, origin), origin);
            if (numbered_ == 1) place("display_item", list_entry(thing), parking);
            return;
        }
        // Only ordinary things use up a number, so theirs have no gaps: a thing, the tool and
        // another thing become room_1, room_deployer and room_2.
        const std::string suffix = thing.role == Role::tool         ? "deployer"
                                   : thing.role == Role::target     ? "special"
                                   : thing.role == Role::final_item ? "final"
                                                                    : std::to_string(++numbered_);
        place("room_" + suffix, thing.role == Role::target ? target_clip(thing, origin) : hidden_clip(thing, origin),
              origin);
        place("display_" + suffix, list_entry(thing), parking);
    }

    /// The halves take turns at showing the change, so neither is always the odd one.
    void add_difference(const Thing& thing, Point origin) {
        const Box area = thing.difference_area();
        ++numbered_;
        for (const int half : {1, 2}) {
            Symbol clip;
            // Odd differences show their change in half 1 and even ones in half 2. The other half
            // gets no picture, so the bare backdrop shows there, but both halves get the same
            // area.
            if (half % 2 == numbered_ % 2) clip.children.push_back({.content = picture(thing.hidden, origin)});
            clip.children.push_back(
                {.content = Area{{-area.width / 2, -area.height / 2, area.width, area.height}, true}});
            place("diff" + std::to_string(numbered_) + "_" + std::to_string(half), std::move(clip),
                  {origin.x, origin.y + (half - 1) * lower_half_y});
        }
    }

    Symbol hidden_clip(const Thing& thing, Point origin) {
        // In frame 1 the thing is hit only where its visible raster is solid; in frame 2 the whole
        // bright picture counts.
        return {.frames = 2,
                .children = {{.content = picture(thing.hidden, origin, &thing.visible), .frames = FrameRange{1, 1}},
                             {.content = picture(thing.bright, origin, &thing.bright), .frames = FrameRange{2, 2}}}};
    }

    Symbol target_clip(const Thing& target, Point origin) {
        Symbol clip{.frames = last_frame, .stops = {last_frame}};
        // The old picture starts to fade at frame 17 and is gone at 22, while the changed one
        // fades in from 14 to 18. The overlap keeps the backdrop from showing through in the
        // middle of the change.
        clip.children.push_back({.content = picture(target.hidden, origin, &target.visible),
                                 .frames = FrameRange{1, changed_frame},
                                 .keys = {key(change_frame + 3, {{"alpha", 1}}), key(changed_frame, {{"alpha", 0}})}});
        // Swells to 1.12 at frame 20, dips to .97 at 26 and settles at its true size at 30.
        clip.children.push_back({.content = picture(target.used, origin, &target.used),
                                 .frames = FrameRange{change_frame, last_frame},
                                 .keys = {key(change_frame, {{"alpha", 0}, {"scale_x", 1}, {"scale_y", 1}}),
                                          key(change_frame + 4, {{"alpha", 1}}), scale_key(changed_frame - 2, 1.12),
                                          scale_key(changed_frame + 4, .97), scale_key(changed_frame + 8, 1)}});
        // Added after both pictures of the target and before the sparkles, so the tool works above
        // the one and below the other.
        clip.children.push_back(tool_at_work());
        const PictureRef sparkle = picture(render(trimmings_.sparkle, Box{}.grown(16)));
        // A target of 100 by 60 units gives 50 + 24 = 74, so the sparkles end their flight around
        // it rather than on top of it.
        const double reach = std::max(target.outline.width, target.outline.height) * .5 + 24;
        for (int i = 0; i < sparkle_count; ++i) clip.children.push_back(flying_sparkle(sparkle, i, reach));
        return clip;
    }

    Child tool_at_work() {
        // A level with a target must have a tool among its things, as the result is used without a
        // test.
        const Thing& tool = *std::ranges::find(composition_.things, Role::tool, &Thing::role);
        return {
            .content = picture(tool.bright, tool.centre()),
            .frames = FrameRange{2, change_frame + 3},
            .keys = {key(2, {{"rotation", 0}}), key(6, {{"rotation", -28}}), key(10, {{"rotation", 22}}),
                     key(change_frame - 1, {{"alpha", 1}}), key(change_frame + 3, {{"rotation", -20}, {"alpha", 0}})}};
    }

    static Child flying_sparkle(PictureRef sparkle, int index, double reach) {
        // The sparkles are 36 degrees apart, and the noise shifts each by at most 14.4, so they
        // are uneven but keep their order around the circle. It depends on the index alone, so
        // every target gets the same pattern, scaled by its reach.
        const double angle = 2 * std::numbers::pi * (index + .4 * noise(index, 0, 0)) / sparkle_count;
        const double distance = reach * (1 + .25 * noise(index, 1, 0));
        // Starts in turn at frames 14, 16 and 18. The key 9 frames later falls at 27 at the
        // latest, before the one at 38; the frame constants must keep that order.
        const int first = change_frame + index % 3 * 2, last = last_frame - 1;
        return {.content = sparkle,
                .frames = FrameRange{first, last},
                .keys = {key(first, {{"x", 0}, {"y", 0}, {"rotation", 0}, {"scale_x", .3}, {"scale_y", .3}}),
                         key(first + 9, {{"alpha", 1}, {"scale_x", 1.1}, {"scale_y", 1.1}}),
                         key(last - 1,
                             {{"x", distance * std::cos(angle)}, {"y", distance * std::sin(angle)}, {"rotation", 120}},
                             "out"),
                         key(last, {{"alpha", 0}, {"scale_x", .4}, {"scale_y", .4}})}};
    }

    // A words level lists things by name, other levels by picture. The final item of a words level
    // has both: its name in frame 1 and its picture in frame 2, which the label "picture" marks.
    // Differences don't come here, so the pose must be set.
    Symbol list_entry(const Thing& thing) {
        const bool is_final = thing.role == Role::final_item;
        const auto list_picture = [&] {
            const Raster figure = portrait(*thing.pose, is_final ? final_picture_size : list_picture_size);
            return Child{.content = picture(figure)};
        };
        if (level_.head.kind != Kind::words) return {.children = {list_picture()}};
        // The word must be in the level's dictionary, since the entry is used directly.
        Symbol entry = word_label(*level_.dictionary.word(thing.pose->figure.name));
        if (!is_final) return entry;
        for (Child& child : entry.children) child.frames = FrameRange{1, 1};
        entry.children.push_back(list_picture());
        entry.children.back().frames = FrameRange{2, 2};
        entry.frames = 2;
        entry.labels = {{"picture", 2}};
        return entry;
    }

    Symbol word_label(const Wordings& word) {
        // Rendered at the first word and then shared by all the labels, so levels without words
        // don't carry it.
        if (!label_) label_ = picture(render(trimmings_.word_label, word_label_box));
        const Text text{.box = {34, 8, word_label_box.width - 52, word_label_box.height - 18},
                        .size = 34,
                        .bold = true,
                        .text = word.at("en"),
                        .wordings = word};
        return {.children = {{.content = *label_}, {.name = "txt", .content = text}}};
    }

    /// The raster as seen from `origin`. It is hit where `shape` is solid; without one, nowhere.
    PictureRef picture(const Raster& raster, Point origin = {}, const Raster* shape = nullptr) {
        // Moving the box by the origin makes it relative to the clip: a raster at 300 with an
        // origin of 310 lies at -10, and placing the clip at 310 puts it back. The shape is
        // cropped to the raster's box so that the hit grid covers the same area as the picture.
        return library_.add({.bytes = encode_webp(raster),
                             .box = raster.moved(-origin.x, -origin.y).box(),
                             .hit = shape ? shape->cropped(raster.box()).hit_grid() : HitGrid{}});
    }

    void place(const std::string& name, Symbol clip, Point at) {
        // Names must differ within a scene, because a second symbol with the same name would
        // replace the first, and both children would then show it.
        library_.symbols[name] = std::move(clip);
        scene_.children.push_back({.name = name, .content = SymbolRef{name}, .x = at.x, .y = at.y});
    }

    const Level& level_;
    const Composition& composition_;
    const SceneTrimmings& trimmings_;
    Library library_;
    Symbol scene_;
    std::optional<PictureRef> label_;
    /// The things, copies or differences placed so far.
    int numbered_ = 0;
};

}  // namespace

SceneTrimmings::SceneTrimmings(const Art& art)
    : word_label(kit_piece(art, "scene-word-label")),
      sparkle(kit_piece(art, "scene-sparkle")),
      divider(kit_piece(art, "scene-divider")) {}

Library scene_library(const Level& level, const Composition& composition, const SceneTrimmings& trimmings,
                      const std::string& root) {
    return SceneWriter(level, composition, trimmings).write(root);
}

}  // namespace vantrel::bake::levels
