/*
 * Gives dialogs their shared life cycle: the springing entrance, a single close, and the usual
 * buttons and requests. close only sends WINDOW_CLOSE; the host answers by taking the window off
 * the display and calling dismiss, which ends scope. Both methods lower open_, so a window either
 * asks to close or is told that it was swept away, never both.
 */
#include "windows/game_window.h"

namespace vantrel {
namespace {

constexpr double pop_in_start_scale = 0.02;
constexpr Duration advert_delay = 100ms;

}  // namespace

GameWindow::GameWindow(GameData& shared, const WindowNames& names)
    : WindowPart(shared, shared.runtime.library.make(names.symbol),
                 std::string(names.phrase_item.empty() ? names.window_id : names.phrase_item)),
      follow_ups(shared.runtime.scheduler) {
    view()->set_name(std::string(names.window_id));
}

void GameWindow::pop_in() {
    // The snapshot freezes the window as it looks now, so init must have filled in the texts
    // before this. The copy then bounces for half a second.
    const ClipPtr copy = view()->parent()->add(view()->snapshot());
    view()->set_visible(false);
    copy->set_scale(pop_in_start_scale);
    const auto go_live = [this, copy] {
        copy->remove_from_parent();
        view()->set_visible(true);
    };
    scope.animate_steps(copy, {{.time = 200ms, .scale = 1.15},
                               {.time = 130ms, .scale = 0.94},
                               {.time = 170ms, .scale = 1, .on_complete = go_live}});
}

void GameWindow::dismiss() {
    scope.clear();
    if (std::exchange(open_, false)) on_swept_away();
}

void GameWindow::close() {
    // The flag falls before the event goes out, because the host calls dismiss while handling it
    // and this window would then count as swept away.
    if (std::exchange(open_, false)) send(WINDOW_CLOSE);
}

void GameWindow::close_with_click() {
    close();
    play_sound("button_click");
}

void GameWindow::wire_close_button(Hover hover) {
    wire_plain_button(
        "button_close", [this] { close_with_click(); }, hover);
}

void GameWindow::wire_continue_and_close(std::string phrase_id, const Action& on_click) {
    wire_frame_button("button_continue", std::move(phrase_id), on_click);
    wire_plain_button("button_close", on_click);
}

void GameWindow::show_title_and_info(std::vector<double> values) {
    show_phrase("title_txt", "1");
    show_phrase("info_txt", "2", std::move(values));
}

void GameWindow::open_window(WindowParams params) {
    send(SHOW_WINDOW, std::move(params));
    play_sound("window_open");
}

void GameWindow::open_coin_shop(std::optional<int> level_id) {
    open_window({.window_id = "buy_coins", .level_id = level_id});
}

void GameWindow::return_to_map_after_win(int level_id) {
    // True only for the newest win: with 5 levels passed that is level_id 4, while replaying level
    // 2 gives false.
    SceneParams map{.scene_id = "MAP", .scroll = level_id == game_data.passed_count() - 1};
    const int level_count = static_cast<int>(game_data.location_levels().size());
    // Ids count from 0, so with 20 levels the last is 19, and history_id becomes 21.
    if (level_id == level_count - 1) {
        map.history_id = level_count + 1;
        map.last_scene = true;
    }
    send(SHOW_SCENE, map);
    send(UPDATE_LEVEL_ITEMS, {level_id});
}

void GameWindow::request_advert() {
    follow_ups.delay(advert_delay, [this] { send(ADS_SHOW, {"preroll"}); });
}

void GameWindow::stop_sounds(std::string sound_type) {
    send(SOUND_EVENT, {.stop = true, .sound_type = std::move(sound_type)});
}

}  // namespace vantrel
