/*
 * Runs two help windows shown within a level. The hint window looks up its id in a small table to
 * choose the text and picture, then points an arrow at the target a second later. The info window
 * treats each frame of a clip as a page: `page_` holds the current one, and every turn clamps it,
 * fades the clip over and refreshes the scroll buttons.
 */
#include "windows/level_help.h"

#include <algorithm>

namespace vantrel {
namespace {

struct HintKind {
    std::string_view hint_id;
    const char* phrase_id;
    /// It is about the bar below the picture, not about the side panel.
    bool in_bottom_bar;
};

// An id that is not listed leaves the text and picture as authored, and the arrow is still shown,
// unturned.
constexpr HintKind hint_kinds[] = {
    {"torch", "2", false},
    {"inventory", "3", true},
    {"hint", "4", false},
    {"similar_items", "5", true},
};

constexpr Duration arrow_delay = 1s;
constexpr double arrow_lift = 70;
constexpr Duration page_fade_time = 200ms;

}  // namespace

void LevelHint::init(const WindowParams& params) {
    show_phrase("title_txt", "1");
    bool from_above = false;
    for (const HintKind& kind : hint_kinds) {
        if (kind.hint_id != params.hint_id) continue;
        show_phrase("info_txt", kind.phrase_id);
        child("illustration")->show_frame(kind.hint_id);
        from_above = kind.in_bottom_bar;
    }
    // The target is copied into the callback, since `params` is a mere reference and the arrow
    // comes a second later.
    scope.delay(arrow_delay, [this, target = params.arrow_pt, from_above] { show_arrow(target, from_above); });
    wire_continue_and_close("6", [this, gives_free_hint = params.hint_id == "similar_items"] {
        close_with_click();
        if (gives_free_hint) send(SHOW_HINT);
    });
}

void LevelHint::show_arrow(Point target, bool from_above) {
    const ClipPtr arrow = view()->add(library().make("ArrowAnim"));
    arrow->set_name("arrow");
    arrow->set_position(view()->from_stage(target));
    if (!from_above) return;
    arrow->move_by({0, -arrow_lift});
    arrow->set_rotation(90);
}

void LevelInfoWindow::init(const WindowParams& params) {
    pages_ = params.info_content ? params.info_content : library().make_layer();
    // A mini-game hands in the same clip each time, and it may have been left in the middle of a fade.
    pages_->set_alpha(1);
    pages_->show_frame(page_);
    fill_holder("content_holder", pages_);
    show_scroll_buttons();

    show_phrase("title_txt", "1");
    wire_continue_and_close("2", [this] { close_with_click(); });
    wire_plain_button("scroll_left", [this] { turn_page(-1); });
    wire_plain_button("scroll_right", [this] { turn_page(1); });
}

void LevelInfoWindow::turn_page(int step) {
    // On page 1 a step of -1 gives 0, which is clamped back to 1. `std::clamp` needs at least one
    // frame here.
    page_ = std::clamp(page_ + step, 1, pages_->total_frames());
    // Without this, a second click within the 400 ms would leave two fades working on the same
    // alpha. The callback reads `page_` when the fade-out ends, so it shows the page reached by
    // then.
    pages_->stop_animations();
    scope.animate_steps(pages_,
                        {{.time = page_fade_time, .alpha = 0, .on_complete = [this] { pages_->show_frame(page_); }},
                         {.time = page_fade_time, .alpha = 1}});
    show_scroll_buttons();
    play_sound("button_click");
}

void LevelInfoWindow::show_scroll_buttons() {
    child("scroll_left")->set_visible(page_ > 1);
    child("scroll_right")->set_visible(page_ < pages_->total_frames());
}

}  // namespace vantrel
