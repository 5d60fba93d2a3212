/*
 * Shows what is left to find and moves found things from the picture to their place in the bar.
 * remove_item lifts the clip into moving_holder_, above which no layout of the picture matters,
 * and flies it to its slot, to the sample or, for a tool, to the inventory. The slot bar and the
 * inventory exist on a list level alone, so shared paths test bar_ first. The elements are held by
 * reference and must outlive this object.
 */
#include "scene/find_items_manager.h"

#include "core/game_utils.h"

namespace vantrel {
namespace {

struct Beat {
    Duration time;
    double scale;
};
constexpr Beat pulse[]{{200ms, 1.3}, {200ms, 0.8}, {200ms, 1.3}, {150ms, 1}};
constexpr Duration flight_time = 1s;
constexpr Duration tool_flight_time = 500ms;
/// A thing with exactly this many frames shows itself whole and bright on the last.
constexpr int found_frame = 2;
constexpr SparkTrail::Style flight_sparks{.symbol = "StarLight", .shrinks_to = 0.5};

}  // namespace

FindItemsManager::FindItemsManager(GameData& shared, const ClipPtr& view, const LevelRecord& level_info,
                                   const LevelData& level_data, const Elements& elements)
    : Widget(shared, view),
      elements_(elements),
      mirrored_(level_info.mirrored),
      items_left_(static_cast<int>(elements.size())),
      moving_holder_(child("moving_holder")),
      sparks_(shared, moving_holder_, flight_sparks) {
    // The frames are named after the level types, and the right one is shown before the parts of
    // that type are looked up.
    view->show_frame(level_data.type);
    if (level_data.type == list_level) {
        bar_.emplace(shared, child("slot_bar"), level_info, elements);
        inventory_.emplace(shared, child("inventory"));
        relay(*inventory_, APPLY_INVENTORY);
    } else if (level_data.type == sample_level) {
        show_sample(level_data.display_item);
    }
    update_language();
}

FindItemsManager::~FindItemsManager() {
    // The view was handed in and may live on, so things still in flight have to be taken out of
    // it.
    moving_holder_->remove_children();
}

void FindItemsManager::show_sample(const ClipPtr& sample) {
    const ClipPtr area = child("similar_items.bg");
    // Read before the area is emptied, so that the sample is fitted to the size the area had to
    // begin with.
    const double side = area->width();
    area->remove_children();
    area->add(sample)->set_position({});
    sample->set_scale(scale_to_fit(sample->size(), {side, side}));
}

void FindItemsManager::remove_item(std::size_t ind, double scale, Action on_complete) {
    const ClipPtr thing = lift_out(ind);
    if (elements_[ind].role == Element::Role::tool) {
        // A tool counts as gone at once, and `on_complete` waits for its slot to fade, not for its
        // flight. Other things are counted when they land.
        update_items_bar();
        fly_tool(thing);
        bar_->fade_out(ind, std::move(on_complete));
        return;
    }
    if (bar_) bar_->block(ind);
    fly(thing, scale, moving_holder_->from_stage(get_pos(ind)), [this, ind, on_complete = std::move(on_complete)] {
        update_items_bar();
        bar_ ? bar_->fade_out(ind, on_complete) : on_complete();
    });
}

void FindItemsManager::bomb_item(std::size_t ind, Action on_complete) {
    update_items_bar();
    bar_ ? bar_->drop_out(ind, std::move(on_complete)) : on_complete();
}

ClipPtr FindItemsManager::lift_out(std::size_t ind) {
    const ClipPtr& thing = elements_[ind].mc();
    // Worked out before the clip changes its parent, so that it stays at the same spot on the
    // stage.
    const Point start = moving_holder_->from_stage(thing->to_stage());
    moving_holder_->add(thing)->set_position(start);
    if (thing->total_frames() == found_frame) thing->show_frame(found_frame);
    return thing;
}

void FindItemsManager::fly_tool(const ClipPtr& tool) {
    scope.animate(tool, {.time = tool_flight_time,
                         .to = moving_holder_->from_stage(inventory_->get_content_pos()),
                         .on_complete = [this, tool] { inventory_->add_inventory(tool); }});
}

void FindItemsManager::fly(const ClipPtr& thing, double scale, Point end, Action on_landed) {
    // A mirrored level shows its things flipped, so the x scale stays negative through the pulse
    // and the flight; a positive one would turn the thing over.
    const double facing = mirrored_ ? -1 : 1;
    const auto resize = [facing](Duration time, double to) {
        return Tween{.time = time, .scale_x = facing * to, .scale_y = to};
    };
    const Point start = thing->position();
    Tween flight = resize(flight_time, scale_to_fit(thing->size(), list_picture_box));
    thing->set_scale(facing * scale, scale);

    // It swings out and up, towards the side of the stage that lies away from its slot, before it comes down.
    const double side = start.x > end.x ? game_data.dim.W : 0;
    flight.to = end;
    // From (300, 240) to (100, 600) on a stage 900 wide, the side is 900 and the bends are (500,
    // 160) and (200, 420). A thing that starts left of its slot swings towards x 0 instead.
    flight.bending = {start + Point{side - start.x, -std::trunc(start.y)} * (1.0 / 3), midpoint(start, end)};
    flight.on_update = [this, thing] { sparks_.emit(thing->position()); };
    flight.on_complete = [thing, on_landed = std::move(on_landed)] {
        thing->remove_from_parent();
        on_landed();
    };

    std::vector<Tween> steps;
    for (const Beat& beat : pulse) steps.push_back(resize(beat.time, beat.scale * scale));
    steps.push_back(std::move(flight));
    scope.animate_steps(thing, std::move(steps));
}

void FindItemsManager::update_items_bar() {
    // Has to run once for each thing, whether it was tapped or bombed, as nothing here keeps the
    // count from falling below zero.
    --items_left_;
    show_count();
}

void FindItemsManager::show_count() {
    utils().update_text(field("items_left_txt"),
                        {"game_play", "find_items_manager", "1", {static_cast<double>(items_left_)}});
}

void FindItemsManager::update_language() {
    show_count();
    if (inventory_) inventory_->update_language();
    // The texts below go with the sample, so a view without that part is done here.
    if (!view()->find("similar_items")) return;
    utils().update_text(field("similar_items_txt"), {"game_play", "find_items_manager", "2"});
    utils().update_text(field("similar_items.txt"), {"game_play", "similar_items", "1"});
}

}  // namespace vantrel
