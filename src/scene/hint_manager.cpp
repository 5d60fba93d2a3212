/*
 * Picks the things that hints and bombs act on, and flies the particles that lead to them. Both
 * draw at random from within_reach, and a hint leaves a mark that marks_ keeps under the element's
 * index. A bombed element counts as removing from the moment it is chosen, while the list deals
 * with it only when the particle lands, and BOMB_ITEM_REMOVED follows from there.
 */
#include "scene/hint_manager.h"

namespace vantrel {
namespace {

/// In scene units.
constexpr double hint_height = 75;
/// In units per second.
constexpr double hint_speed = 1000;
/// A hint's particle rises and dips by this much over a flight of the usual length, and by more over a shorter one.
constexpr double usual_flight = 500;
constexpr double hint_rise = 100;
constexpr double hint_dip = 50;
constexpr Duration bomb_flight_time = 500ms;
constexpr Duration bombed_copy_fade_time = 2s;
constexpr SparkTrail::Style particle_sparks{
    .symbol = "Particle10", .sparks_per_update = 10, .min_scale = 0.5, .max_scale = 1.5};

// Keeps bombs off the tool and its target.
bool can_be_bombed(const Element& element) {
    return !element.removing && element.role != Element::Role::tool && element.role != Element::Role::target;
}

}  // namespace

// sparks_ takes this->view() because the parameter of the same name has been moved from by then.
HintManager::HintManager(GameData& shared, ClipPtr view, ClipPtr marks_layer, const LevelData& level_data,
                         Elements& elements, FindItemsManager& list)
    : Widget(shared, std::move(view)),
      marks_layer_(std::move(marks_layer)),
      level_data_(level_data),
      elements_(elements),
      list_(list),
      sparks_(shared, this->view(), particle_sparks) {}

HintManager::~HintManager() {
    view()->remove_children();
    marks_layer_->remove_children();
}

std::vector<std::size_t> HintManager::within_reach() const {
    std::vector<std::size_t> things;
    for (std::size_t ind = 0; ind < elements_.size(); ++ind) {
        if (!elements_[ind].removing && list_.check_visible(ind)) things.push_back(ind);
    }
    return things;
}

/// The things without a mark; failing those the tool's target, marked or not.
std::vector<std::size_t> HintManager::hint_targets() const {
    std::vector<std::size_t> unmarked;
    std::vector<std::size_t> target;
    for (const std::size_t ind : within_reach()) {
        if (elements_[ind].role == Element::Role::target) {
            target.push_back(ind);
        } else if (!marks_.contains(ind)) {
            unmarked.push_back(ind);
        }
    }
    return unmarked.empty() ? target : unmarked;
}

void HintManager::show_hint(std::optional<Point> pt) {
    std::vector<std::size_t> targets = hint_targets();
    if (targets.empty()) return;
    const std::size_t ind = random().take(targets);
    const ClipPtr& thing = elements_[ind].mc();
    // Until the deployer has been applied, a hint at the target goes through the inventory and
    // leaves no mark.
    if (elements_[ind].role == Element::Role::target && !list_.inventory().deployer_applied) {
        list_.inventory().show_hint(thing->to_stage());
        return;
    }

    // A target can be chosen while it still has a mark. Without this call the old clip would stay
    // on the layer once its entry is overwritten.
    remove_hint(ind);
    const ClipPtr mark = marks_[ind] = marks_layer_->add(library().make("HintAnim"));
    mark->set_position(marks_layer_->from_stage(thing->to_stage()));
    mark->play_from(1);
    if (!pt) return;
    // The mark is registered at once but stays unseen until the particle arrives. Without a
    // starting point there is no flight, and it shows immediately.
    mark->set_visible(false);
    const Point above = level_data_.level->to_stage(thing->position() - Point{0, hint_height});
    fly_hint(view()->from_stage(*pt), view()->from_stage(above), [mark] { mark->set_visible(true); });
}

void HintManager::remove_hint(std::size_t ind) {
    // Extracting an index that has no mark gives an empty node, so the call is harmless then.
    if (const auto mark = marks_.extract(ind)) mark.mapped()->remove_from_parent();
}

// Ignores visibility, unlike get_bomb_elements, so a bomb still counts as useful while the
// remaining things are out of reach.
bool HintManager::check_bomb_available() const {
    return std::any_of(elements_.begin(), elements_.end(), can_be_bombed);
}

// Gives fewer than count when the pool runs out, and possibly none.
std::vector<std::size_t> HintManager::get_bomb_elements(std::size_t count) const {
    std::vector<std::size_t> pool = within_reach();
    std::erase_if(pool, [this](std::size_t ind) { return !can_be_bombed(elements_[ind]); });
    std::vector<std::size_t> taken;
    while (taken.size() < count && !pool.empty()) taken.push_back(random().take(pool));
    return taken;
}

void HintManager::remove_bomb_item(std::size_t ind, Point button_pt) {
    Element& element = elements_[ind];
    // Set before the flight, so no hint or second bomb can choose the element while the particle
    // is in the air.
    element.removing = true;
    remove_hint(ind);

    // In a list level the bomb flies to the picture in the list, otherwise to the thing itself.
    const Point aim = level_data_.type == list_level ? list_.get_pos(ind) : element.mc()->to_stage();
    if (level_data_.type == sample_level) scope.animate(element.mc(), {.time = bombed_copy_fade_time, .alpha = 0});
    if (level_data_.type == differences_level) {
        for (const ClipPtr& clip : element.clips) clip->set_visible(false);
    }
    fly_bomb(view()->from_stage(button_pt), view()->from_stage(aim),
             [this, ind] { list_.bomb_item(ind, [this, ind] { send(BOMB_ITEM_REMOVED, {ind}); }); });
}

void HintManager::fly_hint(Point from, Point to, Action on_arrival) {
    // The floor of 1 keeps the division below from failing when both points coincide. A flight of
    // 500 units takes half a second with a rise of 100; one of 250 takes a quarter, and its swing
    // of 2 doubles the rise to 200.
    const double length = std::max(distance(from, to), 1.0);
    const double swing = usual_flight / length;
    fly_particle(from,
                 {.time = std::chrono::round<Duration>(1s * (length / hint_speed)),
                  .to = to,
                  .through = {{(2 * from.x + to.x) / 3, from.y - hint_rise * swing},
                              {(from.x + 2 * to.x) / 3, to.y + hint_dip * swing}}},
                 std::move(on_arrival));
}

void HintManager::fly_bomb(Point from, Point to, Action on_arrival) {
    // Halfway across but only a third of the way in height: from y 300 to y 0 the path passes
    // through 200.
    const Point via{(from.x + to.x) / 2, (2 * from.y + to.y) / 3};
    fly_particle(from, {.time = bomb_flight_time, .to = to, .through = {via}}, std::move(on_arrival));
}

void HintManager::fly_particle(Point start, Tween flight, Action on_arrival) {
    const ClipPtr particle = view()->add(library().make("HintParticle"));
    particle->set_position(start);
    flight.on_update = [this, particle] { sparks_.emit(particle->position()); };
    flight.on_complete = [particle, on_arrival = std::move(on_arrival)] {
        particle->remove_from_parent();
        on_arrival();
    };
    scope.animate(particle, std::move(flight));
}

}  // namespace vantrel
