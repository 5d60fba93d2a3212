/*
 * Holds the windows around the end of a level: the final item, a loss and the question whether to
 * quit. FinalItem hands its parameters on to the level complete window and stays open beneath it.
 * The others lead to the map or to a replay; on the ways to the map, request_advert comes last and
 * leaves a follow-up that outlives the closed window.
 */
#include "windows/level_end.h"

#include <algorithm>

namespace vantrel {

void FinalItem::init(const WindowParams& params) {
    show_title_and_info();
    if (params.final_item) show_item(params.final_item);

    // Keeps the whole result and changes only the window id, so that level_complete gets the
    // stars, the score and the level unaltered.
    LevelResult result = params;
    result.window_id = "level_complete";
    wire_plain_button("button_close", [this, result] { open_window(result); });
    wire_frame_button("button_continue", "3", [this, result] {
        open_window(result);
        play_sound("button_click");
    });
}

void FinalItem::show_item(const ClipPtr& item) {
    constexpr double max_scale = 1.3;
    // The item of a word list is a label, with its picture on another frame.
    item->show_frame("picture");
    // Measured after the frame is switched, since the bounds depend on what is shown.
    const Rect extent = item->local_bounds();
    const double scale = std::min(scale_to_fit(extent.size(), child("final_item_holder")->size()), max_scale);
    // Puts the item's centre on the holder's origin: a centre at (100, 50) with scale 0.5 gives
    // (-50, -25). Small items grow to 1.3 times their size at most.
    const Point origin = extent.center() * -scale;
    item->stop_animations();
    item->set_pose({.x = origin.x, .y = origin.y, .scale_x = scale, .scale_y = scale});
    item->set_visible(true);
    fill_holder("final_item_holder", item);
}

void LostLevelWindow::return_to_map() {
    close();
    send(SHOW_SCENE, {.scene_id = "MAP"});
    play_sound("button_click");
    request_advert();
}

void TimeOut::init(const WindowParams& params) {
    show_phrase("title_txt", "1");
    show_phrase("items_left_txt", "2", {static_cast<double>(params.items_left)});
    wire_continue_and_close("3", [this] { return_to_map(); });
}

void LevelFailed::init(const WindowParams& params) {
    show_title_and_info({static_cast<double>(params.items_left)});
    wire_plain_button("button_close", [this] { return_to_map(); });
    wire_frame_button("button_replay", "3", [this, level_id = params.level_id.value_or(0)] {
        close();
        send(REPLAY_LEVEL, {level_id});
        play_sound("button_click");
    });
}

void QuitYesNo::init(const WindowParams& /*params*/) {
    show_title_and_info();
    wire_close_button();
    wire_frame_button("button_no", "4", [this] { close_with_click(); });
    wire_frame_button("button_yes", "3", [this] {
        send(SHOW_SCENE, {.scene_id = "MAP"});
        close_with_click();
        send(UPDATE_ACHIEVEMENT, {.level_failed = true});
        request_advert();
    });
}

}  // namespace vantrel
