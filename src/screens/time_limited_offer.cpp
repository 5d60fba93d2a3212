/*
 * Runs the cycle of a timed offer: wait, announce, show, count down, hide. When the random wait
 * ends, an event is sent, and the offer starts only when `display` is called. That stamps the
 * start, runs a one-second timer and at once schedules the following offer. The time left is
 * always worked out from the stored stamp, not counted down.
 */
#include "screens/time_limited_offer.h"

#include "core/game_utils.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

Duration from_minutes(double minutes) {
    return std::chrono::round<Duration>(1min * minutes);
}

}  // namespace

TimeLimitedOffer::TimeLimitedOffer(GameData& shared, ClipPtr placed) : Widget(shared, std::move(placed)) {
    const auto reopen = [this] {
        if (get_timeout() <= 0ms) return;
        ask_for_window();
        play_sound("button_click");
    };
    wire_button(scope, view(), {.on_click = reopen, .on_over = hover_sound()});
    hide();
    update_language();
}

void TimeLimitedOffer::update_time_limited_offer() {
    const Config::OfferTimes& times = game_data.time_limited_offer;
    // Offers that take no time would follow each other without end.
    if (offer_length() < 1s) return;
    const double minutes = times.time_average + random().between(-times.time_variance, times.time_variance);
    // A variance larger than the average can draw a negative wait, which becomes none.
    Duration wait = from_minutes(std::max(minutes, 0.0));
    // The next offer must not fall due while this one runs. With a length of 30 minutes, an
    // average of 60 and a variance of 10, it comes 80 to 100 minutes after `display`.
    if (const auto& last = user_data().time_limited_offer; last && last->timestamp) wait += offer_length();

    schedule_.cancel();
    schedule_ = scope.delay(wait, [this] {
        // Without a timestamp the time left is negative, so a click on the icon does nothing until
        // `display`.
        user_data().time_limited_offer = UserData::Offer{.display = true};
        send(SHOW_TIME_LIMITED_OFFER);
    });
}

void TimeLimitedOffer::display() {
    // The stamp comes first, since the clock, the schedule and the window below all read it.
    user_data().time_limited_offer = UserData::Offer{.display = false, .timestamp = runtime().now().count()};
    view()->set_visible(true);
    display_time();
    timer_.cancel();
    timer_ = scope.every(1s, [this] { get_timeout() < 0ms ? hide() : display_time(); });
    update_time_limited_offer();
    ask_for_window();
}

void TimeLimitedOffer::update_language() {
    utils().update_text(field("time_limited_offer_txt"), {"game_map", "time_limited_offer", "1"});
}

Duration TimeLimitedOffer::offer_length() const {
    return from_minutes(game_data.time_limited_offer.timeout);
}

Duration TimeLimitedOffer::get_timeout() const {
    const auto& offer = user_data().time_limited_offer;
    if (!offer || !offer->timestamp) return -1ms;
    return Duration(*offer->timestamp) + offer_length() - runtime().now();
}

void TimeLimitedOffer::display_time() {
    const Duration left = get_timeout();
    // Minutes are not carried into hours: 125 seconds give 2:05, and 90 minutes 90:00.
    field("time_txt")->set_text(std::to_string(left / 1min) + ':' + two_digits(left % 1min / 1s));
}

void TimeLimitedOffer::ask_for_window() {
    send(SHOW_SUPER_DEAL, {.window_id = "super_deal", .timeout = get_timeout()});
}

void TimeLimitedOffer::hide() {
    timer_.cancel();
    view()->set_visible(false);
}

}  // namespace vantrel
