/*
 * Turns the rating and the invitable friends into one sorted column of cells with invitation
 * buttons below it. Each fill throws away the earlier cells, buttons and mask, then lays out the
 * new ones, which sets the pitch, the offset and the number of visible cells that scrolling, photo
 * loading and reordering rely on. Scrolling moves the whole list behind a mask, while a new score
 * moves single cells within the list.
 */
#include "screens/game_left_rating.h"

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr std::size_t max_cells = 99;
constexpr double least_gap = 2;
constexpr Duration scroll_time = 300ms;
constexpr Duration reorder_time = 500ms;

int times_fitting(double room, double length) {
    return std::max(0, static_cast<int>(std::floor(room / length)));
}

}  // namespace

// Room for one button is set aside first, then extra buttons take what the cells leave. For height
// 400, cells of 50, buttons of 30 and 3 cells, room is 370: the cells leave 214, enough for 6 more
// buttons, and the remaining 40 is split over 9 gaps into a spacing of 4. With 10 cells nothing is
// left, so one button stands below 7 visible cells.
RatingLayout RatingLayout::fit(double height, double cell_height, double button_height, int cells) {
    const double cell_pitch = cell_height + least_gap;
    const double button_pitch = button_height + least_gap;
    const double room = height - button_height;
    const int more_buttons = times_fitting(room - cells * cell_pitch, button_pitch);

    RatingLayout layout{.buttons = 1 + more_buttons};
    layout.visible_cells = times_fitting(room - more_buttons * button_pitch, cell_pitch);
    if (const int gaps = more_buttons + layout.visible_cells; gaps > 0)
        layout.spacing = times_fitting(room - more_buttons * button_height - layout.visible_cells * cell_height, gaps);
    return layout;
}

GameLeftRating::GameLeftRating(GameData& shared)
    : Widget(shared, "GameLeftRating"),
      list_(child("rating_holder")),
      area_(list_->bounds()),
      filling_(shared.runtime.scheduler) {
    list_->remove_children();
    wire_button(scope, child("button_scroll_up"), {.on_click = [this] { scroll_by(-1); }, .on_over = hover_sound()});
    wire_button(scope, child("button_scroll_down"), {.on_click = [this] { scroll_by(+1); }, .on_over = hover_sound()});
}

void GameLeftRating::update_rating() {
    utils().get_rating(
        scope.callback<std::vector<RatingEntry>>([this](std::vector<RatingEntry> rating) { fill(std::move(rating)); }));
}

void GameLeftRating::fill(std::vector<RatingEntry> rating) {
    for (const std::string& id : game_data.invitable_friends)
        rating.push_back({.user_id = id, .score = RatingUserLeft::not_playing});
    // Sorting comes before the cut at max_cells, so the lowest scores are the ones without a cell.
    // Equal scores keep the order they came in.
    std::stable_sort(rating.begin(), rating.end(), [](const auto& a, const auto& b) { return a.score > b.score; });

    // The listeners and animations of the last fill refer to views that are removed just below, so
    // they go first.
    filling_.clear();
    cells_.clear();
    for (const char* holder : {"rating_holder", "invite_holder", "mask_holder"}) child(holder)->remove_children();
    for (std::size_t i = 0; i < std::min(rating.size(), max_cells); ++i) {
        RatingUserLeft& cell = *cells_.emplace_back(std::make_unique<RatingUserLeft>(game_data));
        cell.update_item(rating[i]);
        list_->add(cell.view());
    }
    // This must precede the next two calls: it sets the visible range that the photos are loaded
    // for, and adds the buttons whose text is written.
    lay_out();
    load_visible_photos();
    update_language();
    // Moved only now, since the cells were filled from it; the stored rating is whole, not cut to
    // max_cells.
    user_data().rating = std::move(rating);
}

void GameLeftRating::lay_out() {
    const Size cell = library().make("RatingUserLeft")->size();
    const Size button = library().make("ButtonInvite")->size();
    const auto layout = RatingLayout::fit(area_.height, cell.height, button.height, cell_count());
    const double button_pitch = button.height + layout.spacing;
    visible_cells_ = layout.visible_cells;
    cell_pitch_ = cell.height + layout.spacing;
    offset_ = 0;

    list_->set_y(area_.y);
    for (int i = 0; i < cell_count(); ++i)
        cells_[i]->view()->set_position({(area_.width - cell.width) / 2, i * cell_pitch_});
    const Point first_button{area_.center().x - button.width / 2, area_.y + visible_cells_ * cell_pitch_};
    for (int i = 0; i < layout.buttons; ++i)
        add_invite_button()->set_position(first_button + Point{0, i * button_pitch});

    // What the buttons leave over: 400 high with 7 buttons at a pitch of 34 gives 162, just 3
    // cells at a pitch of 54.
    const Rect window{area_.x, area_.y, area_.width, area_.height - layout.buttons * button_pitch};
    list_->set_mask(child("mask_holder")->add(library().make_area({.box = window})));
}

ClipPtr GameLeftRating::add_invite_button() {
    const auto invite = [this] {
        platform().show_invite({.message_invite = utils().get_invite_message()});
        play_sound("button_click");
    };
    ClipPtr button = child("invite_holder")->add(library().make("ButtonInvite"));
    button->set_name("button_invite_friend");
    wire_button(filling_, button, {.on_click = invite, .on_over = hover_sound()});
    return button;
}

void GameLeftRating::scroll_by(int cells) {
    play_sound("button_click");
    // With 10 cells and 7 visible, the offset stays within 0 and 3. When fewer cells exist than
    // fit, the upper limit is negative and the outer max brings the offset back to 0.
    offset_ = std::max(0, std::min(cell_count() - visible_cells_, offset_ + cells));
    filling_.animate(list_, {.time = scroll_time, .y = area_.y - offset_ * cell_pitch_});
    load_visible_photos();
}

void GameLeftRating::load_visible_photos() {
    for (int i = offset_; i < std::min(cell_count(), offset_ + visible_cells_); ++i) cells_[i]->photo_load();
}

void GameLeftRating::update_user_score() {
    for (const auto& cell : cells_) {
        if (cell->get_user_id() == game_data.loading_params.user_id) cell->update_score(utils().get_total_score());
    }
    // cells_ must follow the display order, since the index gives each cell its y. On a tie the
    // stable sort leaves the player behind a cell that was already ahead.
    std::stable_sort(cells_.begin(), cells_.end(),
                     [](const auto& a, const auto& b) { return a->get_score() > b->get_score(); });
    for (int i = 0; i < cell_count(); ++i)
        filling_.animate(cells_[i]->view(), {.time = reorder_time, .y = i * cell_pitch_});
    // The offset has not changed, but other cells may now stand in the visible range.
    load_visible_photos();
}

void GameLeftRating::update_language() {
    for (const auto& cell : cells_) cell->update_language();
    for (const ClipPtr& button : child("invite_holder")->children())
        utils().update_text(button->field("invite_txt"), {"game_left_rating", "game_left_rating", "1"});
}

}  // namespace vantrel
