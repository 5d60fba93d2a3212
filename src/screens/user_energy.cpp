/*
 * Shows the hearts, counts down to the next one and asks for a refill when the time is up. Both a
 * refresh and a failed refill end in `count_down`, whose timer calls `tick`. Once `tick` has
 * asked, it stops the timer, and one of those two calls must start it again. The count of
 * fruitless refills passes from one request to the next and lengthens the wait. Apart from this, a
 * spent heart flies to its level and bursts into sparks.
 */
#include "screens/user_energy.h"

#include "core/game_utils.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

using std::chrono::seconds;

constexpr Point first_slot{64, 32};
constexpr double slot_pitch = 41;

constexpr Duration flight_time = 1500ms;
constexpr double flight_dip = 100;
constexpr double landing_scale = 1.1;
constexpr Duration heart_fade_time = 300ms;

constexpr int spark_count = 20;
constexpr double spark_scatter = 10;
constexpr double spark_range = 30;
constexpr Duration shortest_spark_flight = 500ms;
constexpr Duration spark_fade_time = 500ms;

/// "14:59", "1:00:00".
std::string clock_text(seconds time) {
    const std::chrono::hh_mm_ss parts(time);
    const std::string hours = time >= 1h ? std::to_string(parts.hours().count()) + ':' : "";
    return hours + two_digits(parts.minutes().count()) + ':' + two_digits(parts.seconds().count());
}

}  // namespace

UserEnergy::UserEnergy(GameData& shared, ClipPtr placed)
    : Widget(shared, std::move(placed)), moving_holder_(child("moving_holder")) {
    wire_button(scope, child("button_plus"), {.on_click = [this] { send(BUY_ENERGY); }});
}

void UserEnergy::update_energy() {
    show_energy();
    const bool unlimited = info().unlimited();
    const bool refilling = info().energy < max_energy();
    const seconds timeout(std::max(0, unlimited ? info().unlimit->timeout : info().timeout));
    // Taking the value out lets one request be judged only once; a later refresh that nobody asked
    // for here does not count as its answer.
    const std::optional<int> asked_with = std::exchange(asked_with_, std::nullopt);
    // Asked with 2 hearts, an answer of 3 clears the count. An answer of 2 with no time left adds
    // one, on a social platform.
    if (unlimited || !refilling || timeout > 0s || (asked_with && info().energy > *asked_with)) {
        fruitless_refills_ = 0;
    } else if (asked_with && platform().is_social()) {
        ++fruitless_refills_;
    }
    // A timeout of zero still runs the timer while hearts are lacking, so that `tick` asks again
    // after its patience.
    count_down(timeout, unlimited || refilling);
}

void UserEnergy::refill_failed() {
    // A countdown with time left will ask by itself when it ends, so this failure changes nothing.
    if (timer_.pending() && timeout_ >= 0s) return;
    show_energy();
    asked_with_.reset();
    ++fruitless_refills_;
    count_down(0s, true);
}

void UserEnergy::show_energy() {
    const bool unlimited = info().unlimited();
    const int unlimit_frame = view()->frame_of("unlimit");
    // No hearts is frame 1 and three hearts frame 4. Surplus energy stays on the full row, and no
    // count may reach the unlimited frame.
    const int hearts_frame = std::min({info().energy + 1, max_energy() + 1, unlimit_frame - 1});
    view()->show_frame(unlimited ? unlimit_frame : hearts_frame);
    // Only an exactly full row hides the panel; above the maximum it shows the number of hearts.
    child("energy_panel")->set_visible(unlimited || info().energy != max_energy());
}

void UserEnergy::count_down(seconds timeout, bool running) {
    timeout_ = timeout;
    last_time_ = runtime().now();
    write_panel();
    timer_.cancel();
    if (running) timer_ = scope.every(1s, [this] { tick(); });
}

void UserEnergy::tick() {
    // Only whole seconds are taken off, and the rest waits for the next tick: after 2.4 seconds, 2
    // are counted and 0.4 carried over. A late timer thus loses no time.
    const auto whole = std::chrono::floor<seconds>(runtime().now() - last_time_);
    last_time_ += whole;
    timeout_ -= whole;
    write_panel();
    if (timeout_ >= -patience()) return;
    // The timer and the note of the energy are settled before sending, so that a listener who
    // refreshes at once finds them ready and its new countdown is not cancelled.
    timer_.cancel();
    asked_with_ = info().energy;
    send(UPDATE_ENERGY);
}

seconds UserEnergy::patience() const {
    // A server may keep saying that a heart is due and not give it: each such answer doubles the wait for the
    // next, up to the time a heart takes.
    constexpr int longest_doubling = 20;
    // The time for a heart is in minutes. At least one second is kept, so the result below is
    // never negative.
    const auto most = seconds(std::max<std::int64_t>(1, std::llround(game_data.energy_data.wait_time * 60)));
    const seconds wait = seconds(std::int64_t{1} << std::min(fruitless_refills_, longest_doubling));
    // One second less, because `tick` asks only once the limit is passed. With no fruitless
    // refills it asks 1 second after zero; after three, 8 seconds after, if a heart takes that
    // long.
    return std::min(wait, most) - 1s;
}

void UserEnergy::write_panel() {
    const TextFieldPtr text = field("energy_panel.info_txt");
    if (info().unlimited() || info().energy < max_energy()) {
        utils().update_text(text, {"game_map", "user_energy", info().unlimited() ? "3" : "2"},
                            ' ' + clock_text(std::max(timeout_, 0s)));
    } else {
        utils().update_text(text, {"game_map", "user_energy", "1", {static_cast<double>(info().energy)}});
    }
}

void UserEnergy::remove_energy(Action on_complete, Point pt) {
    if (info().unlimited()) return on_complete();

    // The energy has already dropped, so it is the index of the place just emptied: with 4 of 5
    // left, the fifth, at x = 64 + 4 * 41 = 228. Surplus energy flies from the last place.
    const int slot = std::min(info().energy, max_energy() - 1);
    const Point start = moving_holder_->from_stage(view()->to_stage(first_slot + Point{slot * slot_pitch, 0}));
    const Point end = moving_holder_->from_stage(pt);
    const ClipPtr heart = moving_holder_->add(library().make("MovingEnergy"));
    heart->set_name("moving_energy");
    heart->set_position(start);
    send(UPDATE_ENERGY);

    // From (64, 32) to (264, 332) the heart passes (164, 132) and then (64, 232): it swings
    // halfway across, comes back under its start and turns to the end.
    const std::vector<Point> way{{(start.x + end.x) / 2, start.y + flight_dip}, {start.x, (start.y + 2 * end.y) / 3}};
    const auto land = [this, end] { throw_sparks(end); };
    // The caller hears only after the flight and the fade, 1800 ms in all, when the heart is gone.
    const auto vanish = [heart, on_complete = std::move(on_complete)] {
        heart->remove_from_parent();
        on_complete();
    };
    scope.animate_steps(heart,
                        {{.time = flight_time, .to = end, .scale = landing_scale, .through = way, .on_complete = land},
                         {.time = heart_fade_time, .alpha = 0, .easing = Easing::sine_in, .on_complete = vanish}});
}

void UserEnergy::throw_sparks(Point center) {
    play_sound("remove_energy");
    const auto scatter = [this] { return random().between(-spark_scatter, spark_scatter); };
    for (int i = 0; i < spark_count; ++i) {
        const ClipPtr spark = moving_holder_->add(library().make("StarLight"));
        spark->set_position(center + Point{scatter(), scatter()});
        const double dx = random().between(-spark_range, spark_range);
        // The two parts make each spark fly exactly its range: a dx of 18 gives a dy of 24, up or
        // down at random.
        const double dy = std::sqrt(spark_range * spark_range - dx * dx) * (random().one_in(2) ? -1 : 1);
        // Flights last from 500 ms to a second, so the sparks do not fade together.
        const auto time = std::chrono::duration_cast<Duration>(shortest_spark_flight * random().between(1, 2));
        const auto vanish = [spark] { spark->remove_from_parent(); };
        scope.animate_steps(spark, {{.time = time, .to = spark->position() + Point{dx, dy}},
                                    {.time = spark_fade_time, .alpha = 0, .on_complete = vanish}});
    }
}

}  // namespace vantrel
