/*
 * Takes one reward box through its fall, its opening and the handing over of its prize. A click on
 * the closed box only sends BOX_CLICKED; the owner decides whether to call `open_box`, which puts
 * the prize in and swaps the pointer handlers for ones that lead to `collect`. The handlers live
 * in `pointer_`, apart from `scope`, so they can be cleared while delays and animations go on.
 */
#include "windows/box_item.h"

#include <cmath>

#include "engine/strings.h"

namespace vantrel {
namespace {

constexpr double drop_height = 300;
constexpr double first_fall_step = 10;
constexpr double fall_inertia = 2.5;
constexpr double hover_growth = 0.1;
constexpr Duration opening_time = 500ms;

/// "coins" lie in the box as a `WinCoins`.
std::string prize_symbol(const std::string& type) {
    // "energy" gives "WinEnergy". For an empty type the second `substr` starts at 0, since a start
    // of 1 would throw.
    return "Win" + upper_case(type.substr(0, 1)) + type.substr(type.empty() ? 0 : 1);
}

}  // namespace

BoxItem::BoxItem(GameData& shared, ClipPtr placed)
    : Widget(shared, std::move(placed)),
      floor_y_(view()->y()),
      base_scale_(view()->scale_x()),
      pointer_(shared.runtime.scheduler) {
    view()->set_visible(false);
    // `floor_y_` was read from the placed clip before this line raises it.
    view()->set_y(floor_y_ - drop_height);
    child("bonus_holder")->set_visible(false);

    view()->set_hand_cursor(true);
    view()->on(pointer_, Pointer::click, [this] { send(BOX_CLICKED); });
    view()->on(pointer_, Pointer::over, [this] { grow_to(base_scale_ + hover_growth); });
    view()->on(pointer_, Pointer::out, [this] { grow_to(base_scale_); });
}

void BoxItem::drop(Duration delay) {
    view()->set_visible(true);
    scope.delay(delay, [this] { falling_ = scope.each_frame([this, frame = 0]() mutable { fall(frame++); }); });
}

void BoxItem::fall(int frame) {
    // The step grows with the frame number: frame 0 adds 10, and frame 5 adds 10 + (5 / 2.5)² =
    // 14.
    const double y = view()->y() + first_fall_step + std::pow(frame / fall_inertia, 2);
    view()->set_y(std::min(y, floor_y_));
    // `y` is the unclamped height, so a step past the floor also counts as landing. Cancelling the
    // frame task makes the sound play once.
    if (y < floor_y_) return;
    falling_.cancel();
    play_sound("box_fall");
}

void BoxItem::grow_to(double scale) {
    scope.animate(view(), {.time = 250ms, .scale = scale});
}

void BoxItem::open_box(const WinBonus& prize) {
    const ClipPtr prize_clip = library().make(prize_symbol(prize.type));
    if (prize.type == "coins" || prize.type == "energy") prize_clip->field("txt")->set_text(number_text(prize.amount));
    prize_ = prize;

    const ClipPtr holder = child("bonus_holder");
    holder->add(prize_clip);
    holder->set_visible(true);

    // The box's own handlers go first, so no further click sends BOX_CLICKED while it opens. The
    // `out` handler goes with them, hence the explicit return to the base scale.
    pointer_.clear();
    view()->set_hand_cursor(false);
    grow_to(base_scale_);
    view()->play();
    scope.delay(opening_time, [this, holder, prize_clip] {
        holder->set_hand_cursor(true);
        for (const Pointer touch : {Pointer::over, Pointer::click})
            holder->on(pointer_, touch, [this, prize_clip] { collect(prize_clip); });
    });
}

void BoxItem::collect(const ClipPtr& prize_clip) {
    // Both `over` and `click` lead here, so the first touch removes them: a second run would read
    // the `prize_` that is emptied below.
    pointer_.clear();
    child("bonus_holder")->set_input(Input::none);
    for (const ClipPtr& left_behind : {prize_clip->child("txt"), child("shine")})
        scope.animate(left_behind, {.time = 500ms, .alpha = 0});
    const ClipPtr picture = prize_clip->child("mc");
    // `prize_` is emptied before the event goes out, so a listener that calls `get_win_bonus`
    // finds nothing left to collect.
    send(MOVE_WIN_ITEM, {picture, *std::exchange(prize_, std::nullopt), picture->to_stage()});
}

}  // namespace vantrel
