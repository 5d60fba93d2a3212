#pragma once

#include <deque>
#include <optional>

#include "utils/component.h"

namespace vantrel {

/// Answers wrong taps: a mark where nothing was, a shake of a target that still needs its tool, and a notice that
/// makes a player who taps wildly wait.
class Misses final : public Component {
public:
    Misses(GameData& shared, ClipPtr marks_layer, ClipPtr notice_layer);
    ~Misses() override;

    bool any() const { return !times_.empty(); }
    /// The notice is counting down, and the picture takes no tap.
    bool blocking() const { return notice_->parent() && notice_->input() != Input::none; }
    void forget() { times_.clear(); }
    void miss(Point pt);
    void premature_tap(const ClipPtr& target);
    void update_language();

private:
    void record();
    void show_notice();
    void count_down(int seconds);

    ClipPtr marks_layer_;
    ClipPtr notice_layer_;
    ClipPtr notice_;
    /// The newest miss and those shortly before it.
    std::deque<Duration> times_;
    /// Kept from the first shake, since a later one may start in mid-swing.
    std::optional<double> target_angle_;
    Scope notice_scope_;
};

}  // namespace vantrel
