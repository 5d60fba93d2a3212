/*
 * Draws a trail of short-lived copies of one clip. Each emit adds records to a queue inside a
 * single custom clip on the layer, and a per-frame task moves that clip's clock on and drops the
 * records whose second is over. The task cancels itself when the queue is empty, and the next emit
 * starts it again.
 */
#include "scene/spark_trail.h"

#include <deque>

namespace vantrel {
namespace {

constexpr Duration spark_life = 1s;
constexpr double birth_scatter = 5;
constexpr double drift_scatter = 50;
constexpr double last_alpha = 0.2;

struct Spark {
    Duration born{};
    Point from;
    Point to;
    double scale = 1;
};

}  // namespace

class SparkTrail::Swarm final : public Clip {
public:
    Swarm(ClipContext& context, ClipPtr look, double shrinks_to)
        : Clip(context), look_(std::move(look)), shrinks_to_(shrinks_to) {}

    bool empty() const { return sparks_.empty(); }
    void add_spark(const Spark& spark) { sparks_.push_back(spark); }

    // Sparks join in order of birth and live equally long, so the expired ones are at the front
    // and the loop can stop at the first live one.
    void age(Duration now) {
        now_ = now;
        while (!sparks_.empty() && now - sparks_.front().born >= spark_life) sparks_.pop_front();
        changed();
    }

private:
    Rect own_bounds() const override { return empty() ? Rect{} : Stage::area; }

    void draw_own(Canvas& canvas, const Matrix& matrix, Paint paint) const override {
        for (const Spark& spark : sparks_) {
            const double way = eased(Easing::quad_out, std::chrono::duration<double>(now_ - spark.born) / spark_life);
            // Runs from the birth scale to its end share: with shrinks_to_ 0.5 and way 0.5 the
            // factor is 1 + (0.5 - 1) * 0.5 = 0.75. The alpha below works the same way.
            const double scale = spark.scale * (1 + (shrinks_to_ - 1) * way);
            const Point point = spark.from + (spark.to - spark.from) * way;
            draw_copy(*look_, canvas, matrix * Matrix::placing(point, scale, scale, 0),
                      {paint.alpha * (1 + (last_alpha - 1) * way), paint.brightness});
        }
    }

    ClipPtr look_;
    double shrinks_to_;
    /// The oldest first.
    std::deque<Spark> sparks_;
    Duration now_{};
};

SparkTrail::SparkTrail(GameData& shared, const ClipPtr& layer, const Style& style)
    : Component(shared),
      style_(style),
      swarm_(library().make_custom<Swarm>(library().make(style.symbol), style.shrinks_to)) {
    layer->add(swarm_);
}

void SparkTrail::emit(Point point) {
    for (int i = 0; i < style_.sparks_per_update; ++i) {
        // Both ends are scattered round the same point, so a spark drifts at most 55 units along
        // either axis.
        swarm_->add_spark({runtime().now(), scatter(point, birth_scatter), scatter(point, drift_scatter),
                           random().between(style_.min_scale, style_.max_scale)});
    }
    swarm_->age(runtime().now());
    // One task ages the whole queue, so a second must not start while it is pending.
    if (ageing_.pending()) return;
    ageing_ = scope.each_frame([this] {
        swarm_->age(runtime().now());
        if (swarm_->empty()) ageing_.cancel();
    });
}

Point SparkTrail::scatter(Point point, double reach) const {
    return point + Point{random().between(-reach, reach), random().between(-reach, reach)};
}

}  // namespace vantrel
