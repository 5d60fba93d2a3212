#pragma once

#include "screens/game_map.h"
#include "support/services_test.h"

namespace vantrel::test {

/// The map alone, with ten levels called "Level 0" to "Level 9".
class MapTest : public ServicesTest {
protected:
    static constexpr int level_count = 10;
    /// On the pictures of the middle tile and of its right neighbour.
    static constexpr Point middle{512, 400};
    static constexpr Point right_tile{767, 400};

    MapTest() { game_data.init_user_data.energy_info.energy = 5; }

    void SetUp() override { log_in_locally(); }

    /// Opens the first visit for a player who has passed so many levels with two stars each.
    void open_map(int passed = 0, const SceneParams& params = {}) {
        game_data.levels["vantrel"].resize(level_count);
        game_data.level_icons.resize(icons_embedded ? level_count : 0, std::make_shared<Picture>());
        auto& names = game_data.level_names["vantrel"] = {};
        for (int i = 0; i < level_count; ++i) names.push_back({.name = {{"EN", "Level " + std::to_string(i)}}});
        user.levels_passed["vantrel"].assign(passed, {.stars = 2, .score = 700});

        map.emplace(game_data);
        const auto note_window = [this](const WindowParams& window) { windows.push_back(window.window_id); };
        map->on(scope, SHOW_WINDOW, note_window);
        map->on(scope, SHOW_SUPER_DEAL, note_window);
        map->on(scope, UPDATE_ENERGY,
                [this] { utils.update_energy([this] { map->update_energy(); }, [this] { map->refill_failed(); }); });
        map->on(scope, SHOW_SCENE, [this](const SceneParams& scene) {
            started.push_back(scene.level_id);
            map->destroy();
        });
        runtime.stage.root()->add(map->view());
        map->update_user_data([&] { map->show_map(params); });
    }

    LevelRecord& level(int index) {
        game_data.levels["vantrel"].resize(level_count);
        return game_data.levels["vantrel"][index];
    }

    std::string title() const { return text_of("item_title.txt"); }
    /// How far the row has scrolled from its first tile.
    double offset() const { return middle.x - map->view()->child("items_holder")->x(); }

    /// Presses the middle of the row and moves leftwards in equal steps.
    void pull(int steps, double step, Duration pause) {
        Point point = middle;
        runtime.stage.pointer_down(point);
        for (int i = 0; i < steps; ++i) {
            wait(pause);
            point.x -= step;
            runtime.stage.pointer_move(point);
        }
        runtime.stage.pointer_up(point);
    }

    bool icons_embedded = true;
    std::optional<GameMap> map;
    Names windows;
    std::vector<int> started;
};

}  // namespace vantrel::test
