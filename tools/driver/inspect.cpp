/*
 * Looks up what is visible and can be tapped in the running game and hands it out as plain
 * records. Clip and text searches share one walk over the visible clip tree, which yields both the
 * paths and the order. Where a point is wanted, a grid of candidates is tested against the drawn
 * shape, since the middle of a rectangle may lie in a hole.
 */
#include "driver/inspect.h"

#include <nlohmann/json.hpp>

#include "config/records_json.h"
#include "core/data_manager.h"
#include "scene/game_play.h"
#include "screens/game.h"
#include "windows/game_windows.h"

namespace vantrel::inspect {
namespace {

// Children come before their parent and the last child first, which gives the topmost-first order.
// An invisible clip cuts off its whole subtree. A nameless clip adds nothing to the path, so it
// shares its parent's.
void collect_visible(const ClipPtr& clip, std::string path, std::vector<FoundClip>& found) {
    if (!clip->visible()) return;
    if (!clip->name().empty()) path += (path.empty() ? "" : ".") + clip->name();
    for (auto child = clip->children().rbegin(); child != clip->children().rend(); ++child)
        collect_visible(*child, path, found);
    found.push_back({path, clip});
}

std::vector<FoundClip> visible_clips(const Stage& stage) {
    std::vector<FoundClip> found;
    collect_visible(stage.root(), "", found);
    return found;
}

/// The point of the rectangle nearest its middle that is covered, with a margin around it where there is room.
Point covered_point(const Rect& bounds, const std::function<bool(Point)>& covers) {
    constexpr int steps = 16;
    std::vector<Point> candidates;
    for (int row = 1 - steps; row < steps; ++row) {
        for (int column = 1 - steps; column < steps; ++column) {
            // Offsets run from -15/32 to 15/32 of each side: a width of 100 gives steps of 3.125
            // and at most 46.875 from the middle.
            candidates.push_back(bounds.center() + Point{bounds.width * column, bounds.height * row} * (0.5 / steps));
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [middle = bounds.center()](Point a, Point b) {
        return distance(a, middle) < distance(b, middle);
    });
    // A point with two units of cover on four sides wins over a nearer one without; with margin 0
    // the five probes fall together and the point alone counts.
    for (const double margin : {2.0, 0.0}) {
        for (const Point point : candidates) {
            const Point around[] = {{0, 0}, {margin, 0}, {-margin, 0}, {0, margin}, {0, -margin}};
            if (std::all_of(std::begin(around), std::end(around), [&](Point offset) { return covers(point + offset); }))
                return point;
        }
    }
    return bounds.center();
}

Point point_on_own_pixels(const Clip& thing) {
    return covered_point(thing.stage_bounds(), [&](Point point) {
        // The parts are tested one by one so that tap_circle can be left out of the shape.
        return std::any_of(thing.children().begin(), thing.children().end(), [&](const ClipPtr& part) {
            return part->name() != "tap_circle" && part->visible() && part->hit_test(point);
        });
    });
}

}  // namespace

std::vector<FoundClip> find_clips(const Stage& stage, const std::string& name) {
    std::vector<FoundClip> found = visible_clips(stage);
    std::erase_if(found, [&](const FoundClip& candidate) {
        // The added dots make whole names match: "ok" finds "window.ok" but not "window.book".
        // Nameless clips are dropped because their path is their parent's and would match a second
        // time.
        return candidate.clip->name().empty() || !('.' + candidate.path).ends_with('.' + name);
    });
    return found;
}

std::vector<FoundText> texts(const Stage& stage) {
    std::vector<FoundText> found;
    for (const auto& [path, clip] : visible_clips(stage)) {
        if (const auto* field = dynamic_cast<const TextField*>(clip.get()))
            found.push_back({path, field->text(), field->fits()});
    }
    return found;
}

Point point_on(const Clip& clip) {
    const Rect bounds = clip.stage_bounds();
    if (bounds.empty()) return clip.to_stage();
    return covered_point(bounds, [&](Point point) { return clip.hit_test(point); });
}

std::vector<FoundThing> things(const App& app) {
    std::vector<FoundThing> found;
    if (!app.game()) return found;
    for (const Thing& thing : app.game()->game_play().things()) {
        found.push_back({thing.name, thing.role, thing.in_reach, point_on_own_pixels(*thing.clip)});
    }
    return found;
}

State state(const App& app) {
    State state;
    // Until the data is loaded user_data stays empty, and without a game screen keeps its default
    // "START".
    if (app.game_data().data_manager->loaded()) state.user_data = json_text(as_json(app.game_data().user_data));
    if (const Game* game = app.game()) {
        state.screen = game->in_level() ? "GAMEPLAY" : "MAP";
        state.story = game->story_shown();
        state.windows = game->windows().open_ids();
    }
    return state;
}

}  // namespace vantrel::inspect
