#pragma once

#include "utils/component.h"

namespace vantrel {

/// An offer has fallen due; whoever hears it decides when to `display` it.
inline constexpr EventType<> SHOW_TIME_LIMITED_OFFER{"SHOW_TIME_LIMITED_OFFER"};

/// The map's icon for the deal that comes round from time to time. It schedules the offers, shows the time left of
/// the running one, and asks for its window. Sends SHOW_TIME_LIMITED_OFFER, SHOW_SUPER_DEAL and SOUND_EVENT.
class TimeLimitedOffer final : public Widget {
public:
    TimeLimitedOffer(GameData& shared, ClipPtr placed);

    /// Schedules the next offer in place of any other.
    void update_time_limited_offer();
    /// Starts an offer.
    void display();
    /// The next offer stays scheduled.
    void offer_purchased() { hide(); }
    void update_language();

private:
    Duration offer_length() const;
    /// What is left of the last offer shown; negative when it is over, or when there is none.
    Duration get_timeout() const;
    void display_time();
    void ask_for_window();
    void hide();

    Task schedule_;
    Task timer_;
};

}  // namespace vantrel
