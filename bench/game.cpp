// Measures the real game, headless: vantrel-bench start|frame|levels SAVE_DIR

#include "screens/game.h"
#include "config/game_data.h"
#include "driver/headless_game.h"
#include "driver/inspect.h"
#include "measure.h"

namespace vantrel::bench {
namespace {

using driver::HeadlessGame;

/// Takes a frame's drawing calls and only counts them.
struct CountingCanvas final : Canvas {
    // One call counts as one sprite, whatever its size; setting a clip draws nothing and is not
    // counted.
    void draw_picture(Picture&, const Rect&, const Matrix&, Paint) override { ++sprites; }
    void fill_rect(const Rect&, const Matrix&, Color, double) override { ++sprites; }
    void draw_text(const std::string&, Font, Point, const Matrix&, Color, double) override { ++sprites; }
    void set_clip(const Rect&) override {}

    int sprites = 0;
};

// Presses and releases at one point of the first clip with that name, going through the stage's
// pointer input instead of calling the button's handler.
void tap(HeadlessGame& game, const std::string& name) {
    Stage& stage = game.runtime().stage;
    const Point point = inspect::point_on(*inspect::find_clips(stage, name).at(0).clip);
    stage.pointer_down(point);
    stage.pointer_up(point);
}

void draw(HeadlessGame& game) {
    finish_drawing(game.draw());
}

// Goes no further than the next scheduler tick, so that a caller can time the work of a single
// frame.
void tick(HeadlessGame& game) {
    Runtime& runtime = game.runtime();
    runtime.advance_to(Scheduler::tick_after(runtime.now()));
}

void reach_map(HeadlessGame& game) {
    game.wait(20ms);
    tap(game, "button_skip_login");
    game.end_frame();
    draw(game);
}

/// Returns what it costs to make the level and to draw it for the first time.
double enter_level(HeadlessGame& game, int level_id) {
    // Two clocks are at work: the runtime is moved on by 1050 ms of game time, while the cost is
    // the real time that this and the first drawing take.
    const double cost = milliseconds_of([&] {
        game.app().game()->show_scene({.scene_id = "GAMEPLAY", .level_id = level_id});
        game.runtime().advance_to(game.runtime().now() + 1050ms);
        draw(game);
    });
    // From here on nothing is timed. The story and the windows are cleared away so that the caller
    // gets a level it can play in.
    game.wait(2s);
    if (game.app().game()->story_shown()) tap(game, "button_skip");
    // Windows may open one after another, so each pass closes one, waits a second and looks again
    // until none is left.
    for (game.wait(2s); !inspect::state(game.app()).windows.empty(); game.wait(1s)) tap(game, "button_close");
    draw(game);
    return cost;
}

void count_idle_frames(HeadlessGame& game) {
    game.wait(5s);
    draw(game);
    int frames = 0;
    // The stage is asked once after each waited second, so the figure tells in how many of 60
    // seconds an untouched level wanted drawing.
    for (int second = 0; second < 60; ++second) {
        game.wait(1s);
        frames += game.runtime().stage.needs_drawing();
    }
    report("idle_frames", frames);
}

/// A bomb's sparks are thickest when its particles land, after half a second.
void time_heaviest_frames(HeadlessGame& game) {
    constexpr int bombs = 5;
    constexpr int frames_per_bomb = 10;
    const std::vector<LevelRecord>& levels = game.app().game_data().location_levels();
    // The first dark level; its distance from the start of the list serves as the level id.
    const auto dark = std::find_if(levels.begin(), levels.end(), [](const LevelRecord& level) { return level.dark; });
    std::vector<double> own_work;
    std::vector<double> frames;
    CountingCanvas canvas;
    for (int bomb = 0; bomb < bombs; ++bomb) {
        enter_level(game, static_cast<int>(dark - levels.begin()));
        tap(game, "button_bomb");
        // Stops short of the half second, so that the ten ticks measured next begin before the
        // particles land.
        game.wait(400ms);
        draw(game);
        for (int frame = 0; frame < frames_per_bomb; ++frame) {
            // The tick is run and timed once, and its cost goes into both samples. What frame_ms
            // has over own_work_ms is therefore the price of real drawing against mere counting.
            const double ticking = milliseconds_of([&] { tick(game); });
            // Reset for each frame, so the number reported at the end is that of the last frame
            // and not a sum over all 50.
            canvas.sprites = 0;
            own_work.push_back(ticking + milliseconds_of([&] { game.runtime().stage.draw(canvas); }));
            frames.push_back(ticking + milliseconds_of([&] { draw(game); }));
        }
    }
    report("sprites", canvas.sprites);
    report("own_work_ms", median(own_work));
    report("frame_ms", median(frames));
}

void visit_every_level(HeadlessGame& game) {
    std::vector<double> costs;
    for (int level_id = 0; level_id < std::ssize(game.app().game_data().location_levels()); ++level_id) {
        costs.push_back(enter_level(game, level_id));
        // Marks the levels up to this one as passed. After level_id 4 the list holds five entries,
        // and passed_count names level 5 as the next. Entries already there keep their stars; only
        // added ones get three.
        game.app().game_data().user_data.levels_passed.at("vantrel").resize(level_id + 1, {.stars = 3});
        game.app().game()->show_scene({.scene_id = "MAP", .scroll = true});
        game.wait(1s);
        draw(game);
        // The peak never falls, so a gap between this figure and peak_mb_after_all shows how much
        // the later levels added.
        if (costs.size() == 5) report("peak_mb_after_5", peak_megabytes());
    }
    report("peak_mb_after_all", peak_megabytes());
    report("level_median_ms", median(costs));
    report("level_slowest_ms", *std::max_element(costs.begin(), costs.end()));
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    using namespace vantrel::bench;
    if (argc != 3) return EXIT_FAILURE;
    const std::string measure = argv[1];
    HeadlessGame game({.save_dir = argv[2]}, {});
    reach_map(game);
    // The measure "start" matches neither branch: the run ends once the map has been drawn.
    if (measure == "frame") {
        count_idle_frames(game);
        time_heaviest_frames(game);
    }
    if (measure == "levels") visit_every_level(game);
}
