/*
 * Builds the level screen on a test stage, feeds it made-up scenes and records what it sends. The
 * constructor wires the listeners once, and start() may then be called many times: it builds a
 * scene from `record`, and start_on() writes that record to the level table and begins play.
 */
#include "scene/level_test.h"

#include <limits>

namespace vantrel::test {

LevelTest::LevelTest(Minigames minigames) {
    log_in_locally();
    user.lang = "en";
    user.bonuses = {{"hint", 9}, {"bomb", 9}, {"freeze", 9}, {"torch", 9}};
    // Levels 0 to 6 count as passed, which makes 7 the next one.
    user.levels_passed["vantrel"].resize(ordinary_level);
    game_data.level_coins.frequency = std::numeric_limits<double>::max();

    play.emplace(game_data, std::move(minigames));
    runtime.stage.root()->add(play->view());
    play->on(scope, SHOW_WINDOW, [this](const WindowParams& params) { windows.push_back(params); });
    play->on(scope, SOUND_EVENT, [this](const SoundCommand& command) { sounds.push_back(command.sound_name); });
    play->on(scope, UPDATE_ACHIEVEMENT,
             [this](const AchievementUpdate& update) { achievement_kinds_.push_back(update.kind); });
    // `has_story` is read when the screen asks, so a test can change it between starts.
    play->on(scope, CHECK_HISTORY, [this] { play->history_checked(has_story); });
}

ClipPtr LevelTest::make_scene(const std::string& type, int objects, const Names& extras) {
    Names names = extras;
    if (type == "hidden2") names.emplace_back("display_item");
    for (int i = 1; i <= objects; ++i) {
        const std::string number = std::to_string(i);
        if (type == "hidden1") names.insert(names.end(), {"room_" + number, "display_" + number});
        if (type == "hidden2") names.push_back("item_" + number);
        if (type == "hidden3") names.insert(names.end(), {"diff" + number + "_1", "diff" + number + "_2"});
    }

    const ClipPtr scene = runtime.library.make_layer();
    int placed = 0;
    for (const std::string& name : names) {
        const ClipPtr clip = scene->add(runtime.library.make_area({.box = {-30, -30, 60, 60}}));
        clip->set_name(name);
        // Samples and labels are parked off the stage, where no tap lands, and take up no cell of
        // the grid.
        if (name.starts_with("display_")) {
            clip->set_position({-2000, -2000});
            continue;
        }
        // Rows of five: the seventh clip, with `placed` at 6, gives column 1 and row 1 and so lies
        // at (350, 450).
        const std::div_t cell = std::div(placed++, 5);
        clip->set_position({150.0 + 200 * cell.rem, 300.0 + 150 * cell.quot});
    }
    return scene;
}

void LevelTest::start(const Names& extras) {
    // Extras come in pairs of a thing and its label, so half of them count as things. With 8
    // listed and `final_pair`, seven numbered ones are made.
    start_on(make_scene(record.type, record.visible_elems - static_cast<int>(extras.size()) / 2, extras));
}

void LevelTest::start_on(const ClipPtr& scene) {
    // Ids 0 to `ordinary_level` all get the record, so the tutorial's id works too.
    game_data.levels["vantrel"].assign(ordinary_level + 1, record);
    // Cleared before play begins, as windows may open during the call. Sounds and achievements are
    // kept from one start to the next.
    windows.clear();
    play->start_gameplay({.level_id = level_id, .level_content = scene});
}

Names LevelTest::things(bool in_reach) const {
    Names names;
    for (const Thing& thing : play->things()) {
        if (thing.in_reach == in_reach) names.push_back(thing.name);
    }
    return names;
}

Names LevelTest::window_ids() const {
    Names ids;
    for (const WindowParams& window : windows)
        ids.push_back(window.hint_id.empty() ? window.window_id : window.hint_id);
    return ids;
}

bool LevelTest::achieved(const std::string& kind) const {
    return std::count(achievement_kinds_.begin(), achievement_kinds_.end(), kind) > 0;
}

}  // namespace vantrel::test
