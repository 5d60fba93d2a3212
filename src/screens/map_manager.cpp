#include "screens/map_manager.h"

#include <numeric>

namespace vantrel {
namespace {

constexpr int full_width = 281;
constexpr int side_width = 230;
constexpr int spacing = (full_width + side_width) / 2;
constexpr double side_scale = double{side_width} / full_width;

constexpr Duration scroll_time = 500ms;
/// A press that has moved this far is no tap.
constexpr double drag_distance = 10;
constexpr std::size_t speeds_kept = 3;

/// In units per millisecond.
constexpr double fling_speed = 0.25;
constexpr double fling_step_per_speed = 10;
constexpr Duration fling_period = 30ms;
constexpr int fling_kept_percent = 95;
/// A fling whose step has shrunk to this ends in a scroll.
constexpr int resting_step = 10;

}  // namespace

MapManager::MapManager(GameData& shared, ClipPtr map)
    : Component(shared),
      map_(std::move(map)),
      items_holder_(map_->child("items_holder")),
      title_(map_->field("item_title.txt")),
      init_x_(static_cast<int>(items_holder_->x())),
      item_title_y_(static_cast<int>(title_->y())),
      listeners_(shared.runtime.scheduler) {}

void MapManager::update_levels() {
    const auto levels = static_cast<int>(game_data.location_levels().size());
    if (levels == 0) return;
    for (int index = 0; index < levels; ++index) {
        LevelItem& item = *level_items_.emplace_back(std::make_unique<LevelItem>(game_data, index));
        listen(item, MOUSE_UP, [this](const LevelParams& params) { tap(params.level_id); });
        item.view()->set_x(index * spacing);
        item.view()->set_scale(side_scale);
        items_holder_->add(item.view());
    }
    update_level_items(-1);
    set_current_level();
    move_to(target_level_ * spacing);
    load_icons();
}

/// The tiles in view get their pictures first.
void MapManager::load_icons() {
    const auto on_arrival = [this] {
        if (--awaited_icons_ > 0) return;
        for (const auto& item : level_items_) item->load_icon();
    };
    for (const int index : {current_level_, current_level_ - 1, current_level_ + 1}) {
        if (index < 0 || index >= tile_count()) continue;
        ++awaited_icons_;
        tile(index).load_icon(on_arrival);
    }
}

void MapManager::set_current_level() {
    current_level_ = target_level_ = std::min(game_data.passed_count(), tile_count() - 1);
}

void MapManager::update_level_items(int level_id) {
    const std::vector<PassedLevel>& passed = user_data().levels_passed[game_data.location_id];
    const int next_to_pass = game_data.passed_count();
    for (int index = 0; index < tile_count(); ++index) {
        if (level_id >= 0 && index != level_id) continue;
        PassedLevel info = index < next_to_pass ? passed[index] : PassedLevel{};
        info.locked = index > next_to_pass;
        tile(index).update(std::move(info));
    }
}

void MapManager::update_language() {
    for (const auto& item : level_items_) item->update_language();
    write_title();
}

void MapManager::achievement_shown() {
    for (const auto& item : level_items_) item->achievement_shown();
}

void MapManager::add_listeners() {
    if (!listeners_.empty() || level_items_.empty()) return;
    const ClipPtr& stage = runtime().stage.root();
    stage->on(listeners_, Pointer::down, [this](Point point) { press(point); });
    stage->on(listeners_, Pointer::move, [this](Point point) { drag(point); });
    stage->on(listeners_, Pointer::up, [this] { release(); });
}

void MapManager::remove_listeners() {
    listeners_.clear();
    mouse_info_.reset();
}

void MapManager::press(Point point) {
    // What an earlier press left behind must not make a swipe from off the row a tap.
    mouse_info_.reset();
    const Point local = map_->from_stage(point);
    // The whole height of the middle card, which reaches further below its origin than above it.
    const Rect card = tile(current_level_).view()->stage_bounds();
    if (!Stage::area.contains(local) || point.y <= card.y || point.y >= card.bottom()) return;
    for (const char* button : {"button_left_page", "button_right_page"}) {
        if (map_->child(button)->bounds().contains(local)) return;
    }
    mouse_info_ = MouseInfo{.prev_time = runtime().now(), .press_pt = local, .prev_pt = local};
    motion_.cancel();
}

void MapManager::drag(Point point) {
    if (!mouse_info_ || !mouse_info_->down) return;
    MouseInfo& mouse = *mouse_info_;
    const Point local = map_->from_stage(point);
    const Point before = std::exchange(mouse.prev_pt, local);
    const double dx = local.x - before.x;
    // The row follows the finger sideways only, but a finger that went away in any direction did not tap; one
    // that only trembled about the press did.
    mouse.delta_move = std::max(mouse.delta_move, distance(mouse.press_pt, local));

    // In an enlarged window a slow finger moves less than a unit at a time, so the fractions must add up.
    double whole = 0;
    mouse.carry = std::modf(mouse.carry + dx, &whole);
    move_to(items_pos_ - static_cast<int>(whole));

    const Duration elapsed = runtime().now() - std::exchange(mouse.prev_time, runtime().now());
    if (elapsed <= 0ms) return;
    mouse.speed.push_front(dx / static_cast<double>(elapsed.count()));
    if (mouse.speed.size() > speeds_kept) mouse.speed.pop_back();
}

void MapManager::release() {
    if (!mouse_info_ || !std::exchange(mouse_info_->down, false)) return;
    mouse_info_->delta_move = 0;
    const std::deque<double>& speed = mouse_info_->speed;
    if (speed.empty()) return;

    const double mean = std::accumulate(speed.begin(), speed.end(), 0.0) / static_cast<double>(speed.size());
    if (std::abs(mean) > fling_speed) return fling(static_cast<int>(mean * fling_step_per_speed));
    target_level_ = current_level_;
    scroll_to_target();
}

void MapManager::tap(int level_id) {
    // A tile hears a release before the row does, so the press that it ends is still down.
    if (!mouse_info_ || !mouse_info_->down || mouse_info_->delta_move >= drag_distance) return;
    // The release that follows must not take the tremor of a tap for a drag, and undo the tap.
    mouse_info_->speed.clear();
    const bool chosen_before = std::exchange(target_level_, level_id) == level_id;
    scroll_to_target();
    if (chosen_before) send(START_LEVEL, {level_id});
}

void MapManager::fling(int step) {
    motion_.cancel();
    motion_ = scope.every(fling_period, [this, step]() mutable {
        if (std::abs(step) <= resting_step) {
            target_level_ = current_level_;
            return scroll_to_target();
        }
        move_to(items_pos_ - step);
        step = step * fling_kept_percent / 100;
    });
}

void MapManager::turn_page(int direction) {
    if (const int next = current_level_ + direction; next >= 0 && next < tile_count()) {
        current_level_ = target_level_ = next;
        scroll_to_target();
    }
    play_sound("woosh");
}

void MapManager::scroll_to_target(Action on_complete) {
    if (on_complete) on_scrolled_ = std::move(on_complete);
    const auto follow = [this] {
        items_pos_ = static_cast<int>(init_x_ - items_holder_->x());
        show_position();
    };
    const auto finish = [this] {
        if (const Action action = std::exchange(on_scrolled_, nullptr)) action();
    };
    motion_.cancel();
    motion_ = scope.animate(
        items_holder_,
        {.time = scroll_time, .x = init_x_ - target_level_ * spacing, .on_update = follow, .on_complete = finish});
}

void MapManager::move_to(int items_pos) {
    items_pos_ = std::clamp(items_pos, 0, spacing * (tile_count() - 1));
    items_holder_->set_x(init_x_ - items_pos_);
    show_position();
}

void MapManager::show_position() {
    const double place = static_cast<double>(items_pos_) / spacing;
    for (const int index : prev_scaled_) tile(index).view()->set_scale(side_scale);
    prev_scaled_ = {static_cast<int>(std::floor(place)), static_cast<int>(std::ceil(place))};
    for (const int index : prev_scaled_)
        tile(index).view()->set_scale(std::lerp(1.0, side_scale, std::abs(place - index)));

    current_level_ = static_cast<int>(round_half_up((init_x_ - items_holder_->x()) / spacing));
    for (int index = 0; index < tile_count(); ++index) tile(index).set_current(index == current_level_);
    write_title();
}

void MapManager::write_title() {
    const std::vector<LevelNameRecord>& names = game_data.level_names[game_data.location_id];
    const bool named = current_level_ < static_cast<int>(names.size());
    title_->set_text(named ? in_language(names[current_level_].name, game_data.table_language()) : "");
    title_->set_y(item_title_y_ + round_half_up((title_->height() - title_->text_height()) / 2));
}

}  // namespace vantrel
