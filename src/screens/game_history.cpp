/*
 * Plays a story as a chain of pages, where the end of one fade-out calls for the next page, until
 * none is left and the end is reported. While story_ is set, that report is still owed. page_
 * holds every pending turn and animation, so clearing both ends the story silently.
 */
#include "screens/game_history.h"

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr Duration fade_time = 500ms;
constexpr Duration hold_time = 5s;

}  // namespace

GameHistory::GameHistory(GameData& shared)
    : Widget(shared, "GameHistory"), histories_(child("histories")), page_(shared.runtime.scheduler) {
    const auto skip = [this] {
        finish();
        play_sound("button_click");
    };
    wire_button(scope, child("button_skip"), {.on_click = skip, .on_over = hover_sound()});
    child("event_dispatcher")->on(scope, Pointer::click, [this] {
        show_next_page();
        play_sound("button_click");
    });
}

void GameHistory::check_history(const HistoryParams& params) {
    destroy();
    check_ = scope.next_frame([this, exists = turn_to(params.history_id)] { send(HISTORY_CHECKED, {exists}); });
}

void GameHistory::start_history(const HistoryParams& params) {
    destroy();
    story_ = params;
    next_page_ = 0;
    pages_.clear();
    if (turn_to(params.history_id)) {
        histories_->field("txt")->set_alpha(0);
        const auto& stories = game_data.history[game_data.location_id];
        if (const auto found = stories.find(std::to_string(params.history_id)); found != stories.end())
            pages_ = found->second;
    }
    // Without an illustration pages_ is still empty, so this first turn finds nothing to show and
    // goes straight to finish().
    page_.next_frame([this] { show_next_page(); });
}

void GameHistory::update_language() {
    utils().update_text(field("button_skip.txt"), {"game_history", "game_history", "1"});
}

void GameHistory::destroy() {
    check_.cancel();
    page_.clear();
    story_.reset();
}

bool GameHistory::turn_to(int history_id) {
    histories_->show_frame(history_id + 1);
    return histories_->frame() == history_id + 1 && !histories_->children().empty();
}

void GameHistory::show_next_page() {
    const std::vector<std::string> pages = in_language(pages_, game_data.table_language());
    if (!story_ || next_page_ >= pages.size()) return finish();

    const TextFieldPtr text = histories_->field("txt");
    // Moving by half the change in height keeps the text centred where it was: from 60 high to 40,
    // it goes down by 10.
    const double height_before = text->text_height();
    text->set_text(pages[next_page_++]);
    text->move_by({0, (height_before - text->text_height()) / 2});
    text->set_alpha(0);
    // After an early tap the old steps are still running, and their on_complete would turn one
    // page too many.
    page_.clear();
    page_.animate_steps(text, {{.time = fade_time, .alpha = 1},
                               {.time = hold_time},
                               {.time = fade_time, .alpha = 0, .on_complete = [this] { show_next_page(); }}});
}

void GameHistory::finish() {
    page_.clear();
    // Emptied before the event goes out, so a second call sends nothing and a story started by a
    // listener stays set.
    if (const auto story = std::exchange(story_, std::nullopt)) send(HISTORY_FINISHED, *story);
}

}  // namespace vantrel
