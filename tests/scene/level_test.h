#pragma once

#include "scene/game_play.h"
#include "support/services_test.h"

namespace vantrel::test {

/// The level screen without the game around it, playing scenes made of plain squares. No story is told, and no
/// coin drops unless a test asks for that.
class LevelTest : public ServicesTest {
protected:
    /// A level that is neither the tutorial nor one with free hints.
    static constexpr int ordinary_level = 7;
    static constexpr Point empty_spot{30, 600};

    explicit LevelTest(Minigames minigames = {});

    /// A scene with so many objects, copies or differences, and the other named children.
    ClipPtr make_scene(const std::string& type, int objects, const Names& extras = {});
    /// Starts `record` on a scene that has just as many things as it lists, these extras among them.
    void start(const Names& extras = {});
    void start_on(const ClipPtr& scene);

    /// The names of the things still to tap, in list order.
    Names things(bool in_reach = true) const;
    /// Taps the first thing within reach.
    void find_next() { tap(things().at(0)); }
    /// The ids of the windows asked for; a hint window goes by its hint.
    Names window_ids() const;
    bool achieved(const std::string& kind) const;

    const Names tool_set{"room_deployer", "room_special", "display_deployer", "display_special"};
    const Names final_pair{"room_final", "display_final"};
    int level_id = ordinary_level;
    LevelRecord record{.type = "hidden1", .visible_elems = 8, .time = 180};
    bool has_story = false;
    std::optional<GamePlay> play;
    std::vector<WindowParams> windows;
    Names sounds;

private:
    Names achievement_kinds_;
};

}  // namespace vantrel::test
