// The half of `Clip` that follows a symbol's frames.

#include "engine/clip.h"
#include "engine/shapes.h"
#include "engine/text_field.h"

namespace vantrel {
namespace {

// Takes whatever is not one of the three shapes for a nested symbol; std::get throws if the
// content holds anything else.
ClipPtr make_content(ClipContext& context, const Placement& placement) {
    if (const auto* image = std::get_if<ImageShape>(&placement.content))
        return std::make_shared<Image>(context, *image);
    if (const auto* area = std::get_if<AreaShape>(&placement.content)) return std::make_shared<Area>(context, *area);
    if (const auto* text = std::get_if<TextShape>(&placement.content))
        return std::make_shared<TextField>(context, *text);
    return std::make_shared<Clip>(context, std::get<SymbolPtr>(placement.content));
}

/// Between the keys that name the property its value is interpolated; outside them it is held.
std::optional<double> keyed_value(const std::vector<Key>& keys, std::size_t property, int frame) {
    std::optional<double> value;
    int value_frame = 0;
    // Relies on keys in ascending frame order, and the later key's easing shapes the way. With
    // linear easing, 0 at frame 1 and 100 at frame 11, frame 6 gives a share of 5 / 10 and so 50.
    for (const Key& key : keys) {
        const std::optional<double>& keyed = key.values[property];
        if (!keyed) continue;
        if (key.frame > frame) {
            if (!value) return keyed;
            const double share = static_cast<double>(frame - value_frame) / (key.frame - value_frame);
            return std::lerp(*value, *keyed, eased(key.easing, share));
        }
        value = keyed;
        value_frame = key.frame;
    }
    return value;
}

Pose keyed_pose(Pose pose, const std::vector<Key>& keys, int frame) {
    for (std::size_t i = 0; i < pose_properties.size(); ++i) {
        if (const auto value = keyed_value(keys, i, frame)) pose.*pose_properties[i] = *value;
    }
    return pose;
}

}  // namespace

void Clip::enter_frame(int frame) {
    const int previous = std::exchange(frame_, frame);
    if (!symbol_ || frame == previous) return;

    // Works on a copy of the list, because a removal changes children_ during the loop.
    for (const ClipPtr& child : std::vector(children_)) {
        if (child->placement_ && !child->placement_->on_frame(frame)) child->remove_from_parent();
    }
    // A placement that covers both frames keeps its clip and that clip's state; only a newly
    // entered one is made.
    for (const Placement& placement : symbol_->children) {
        if (placement.on_frame(frame) && !placement.on_frame(previous)) place(placement);
    }
    // Comes after all placing, as a mask may be a sibling made on this same frame.
    for (const ClipPtr& child : children_) {
        const Placement* placement = child->placement_;
        if (!placement) continue;
        // Starts from the child's present pose, so properties that no key names keep what was set
        // at run time.
        if (!placement->keys.empty()) child->set_pose(keyed_pose(child->pose_, placement->keys, frame));
        if (!placement->mask.empty()) child->set_mask(named_child(placement->mask));
    }
}

void Clip::place(const Placement& placement) {
    ClipPtr child = make_content(context_, placement);
    child->name_ = placement.name;
    child->pose_ = placement.pose;
    child->visible_ = placement.visible;
    child->input_ = placement.takes_input ? Input::normal : Input::none;
    child->placement_ = &placement;
    child->parent_ = this;
    // Authored children keep their authored order, beneath those that were added at run time.
    const auto above = std::find_if(children_.begin(), children_.end(), [&](const ClipPtr& other) {
        // Addresses stand for authored order, so the symbol's placements must lie in one array and
        // stay there.
        return !other->placement_ || other->placement_ > &placement;
    });
    children_.insert(above, std::move(child));
    changed();
}

int Clip::frame_of(std::string_view label) const {
    if (!symbol_) return 0;
    const auto found = symbol_->labels.find(label);
    return found == symbol_->labels.end() ? 0 : found->second;
}

// Clamping turns frame 9 of 3 into 3 and frame 0 into 1. Listeners of `on_frame` are not called
// from here.
void Clip::show_frame(int frame) {
    stop();
    enter_frame(std::clamp(frame, 1, total_frames()));
}

void Clip::show_frame(std::string_view label) {
    if (const int frame = frame_of(label)) show_frame(frame);
}

void Clip::play() {
    // A single frame never plays, and without a symbol the total is 1; `advance_timeline` relies
    // on this when it reads symbol_ unchecked.
    playing_ = total_frames() > 1;
    changed();
}

void Clip::play_from(int frame) {
    show_frame(frame);
    play();
}

Task Clip::on_frame(Scope& scope, int frame, Action action) {
    return listeners().frames[frame].connect(scope, std::move(action), Calls::once);
}

void Clip::advance_timeline() {
    if (!playing_) return;
    // Wraps round: of 3 frames, 2 leads to 3, and 3 leads to 3 % 3 + 1 = 1.
    enter_frame(frame_ % total_frames() + 1);
    // Comes before the listeners run, so that an action may call `play` and have it last.
    if (std::find(symbol_->stops.begin(), symbol_->stops.end(), frame_) != symbol_->stops.end()) stop();
    if (!listeners_) return;
    if (const auto reached = listeners_->frames.find(frame_); reached != listeners_->frames.end())
        reached->second.emit();
}

}  // namespace vantrel
