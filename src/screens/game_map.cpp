/*
 * Runs a visit to the map and the way from it into a level. show_map() opens the visit, resets its
 * flags and plans a story or a single delayed pop-up; destroy() closes it. Four flags (active,
 * paused, arriving, starting) decide in update_dragging() whether the carousel listens. A start
 * passes the level's checks, then pays with energy where that applies, and ends in SHOW_SCENE;
 * starting_ stays set all the while, which holds back windows and further starts.
 */
#include "screens/game_map.h"

#include "core/game_utils.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

constexpr Duration pop_up_delay = 800ms;
/// A player is asked to invite friends only after more levels than this.
constexpr int levels_before_inviting = 5;

}  // namespace

GameMap::GameMap(GameData& shared)
    : Widget(shared, "GameMap"),
      controls_(shared.runtime.scheduler, *view()),
      carousel_(shared, view()),
      energy_(shared, child("user_energy")),
      offer_(shared, child("time_limited_offer")),
      block_overlay_(library().make("BlockOverlay")),
      request_(shared.runtime.scheduler) {
    wire_buttons();
    wire_widgets();
    block_overlay_->set_alpha(0);
    child("aux_holder")->set_input(Input::none);
    child("button_more_games")->set_visible(false);
    child("button_menu")->set_visible(false);
    child("button_language")->set_visible(game_data.loading_params.net_id != "ok");
    child("user_energy")->set_visible(!game_data.standalone.active);
    child("coins_bar")->set_visible(!game_data.standalone.active);
}

void GameMap::wire_buttons() {
    const auto wire = [this](const char* name, Button button) { wire_button(scope, child(name), std::move(button)); };
    const auto opens = [this](const char* window_id) {
        return [this, window_id] { open_window({.window_id = window_id}); };
    };
    const auto play = [this] {
        start_level(carousel_.get_current_level());
        play_sound("button_click");
    };
    const auto invite = [this] {
        platform().show_invite({.message_invite = utils().get_invite_message()});
        play_sound("button_click");
    };
    const auto buy_coins = [this] {
        open_window({.window_id = "buy_coins", .level_id = game_data.passed_count()}, "window_open");
    };
    wire("button_play", {.on_click = play});
    wire("button_invite", {.on_click = invite});
    wire("user_achievements", {.on_click = opens("user_achievements")});
    wire("button_language", {.on_click = opens("select_language"), .on_over = hover_sound(), .shows_states = false});
    wire("button_options", {.on_click = opens("options"), .on_over = hover_sound()});
    wire("button_left_page", {.on_click = [this] { carousel_.left_page(); }, .on_over = hover_sound()});
    wire("button_right_page", {.on_click = [this] { carousel_.right_page(); }, .on_over = hover_sound()});
    wire("coins_bar.button_plus", {.on_click = buy_coins, .on_over = hover_sound()});
}

void GameMap::wire_widgets() {
    relay(carousel_, SOUND_EVENT);
    listen(carousel_, START_LEVEL, [this](const LevelParams& params) { start_level(params.level_id); });

    relay(energy_, SOUND_EVENT, UPDATE_ENERGY);
    listen(energy_, BUY_ENERGY, [this] { open_window({.window_id = "buy_energy"}, "window_open"); });

    relay(offer_, SOUND_EVENT);
    listen(offer_, SHOW_SUPER_DEAL, [this](const WindowParams& params) {
        // This event bypasses open_window(), so it needs its own check that no level is starting.
        if (!starting_) send(SHOW_SUPER_DEAL, params);
    });
    listen(offer_, SHOW_TIME_LIMITED_OFFER, [this] {
        if (at_leisure()) offer_.display();
    });
}

// The callback runs last and before this method returns, when the carousel and the counters are
// already filled.
void GameMap::update_user_data(const Action& on_complete) {
    carousel_.update_levels();
    update_coins({});
    if (game_data.time_limited_offer.available) offer_.update_time_limited_offer();
    send(UPDATE_ENERGY);
    send(UPDATE_ACHIEVEMENT, {.clean_playtime = true});
    send(UPDATE_ACHIEVEMENT, {.kind = "playdays"});
    update_language();
    write_achievements();
    on_complete();
}

void GameMap::show_map(const SceneParams& params) {
    if (!params.no_music) {
        send(SOUND_EVENT, {.stop_all = true});
        send(
            SOUND_EVENT,
            {.play = true, .sound_name = game_data.location_id + "_map", .loop = true, .audio_kind = AudioKind::music});
    }
    map_active_ = true;
    paused_ = starting_ = false;
    // Set before the scroll begins, because the scroll's callback is what clears it. Until then
    // the player cannot drag the carousel away from its target.
    arriving_ = params.scroll;
    update_dragging();
    if (params.scroll) {
        carousel_.set_current_level();
        carousel_.scroll_to_target([this] {
            arriving_ = false;
            update_dragging();
        });
    }

    // A story leaves pop_up_ unassigned, so without this the pop-up of an earlier visit could
    // still open during it.
    pop_up_.cancel();
    if (params.history_id) {
        controls_.move_aside();
        send(SHOW_HISTORY, {*params.history_id, params.last_scene});
    } else if (Action pop_up = choose_pop_up()) {
        // The pop-up, with any random draw, is settled as the visit opens. Within the delay the
        // player may leave or start a level, hence the second look at at_leisure().
        pop_up_ = scope.delay(pop_up_delay, [this, pop_up = std::move(pop_up)] {
            if (at_leisure()) pop_up();
        });
    }
}

// A pending pop-up needs no cancelling here: at_leisure() is false from now on, and the next visit
// cancels it. starting_ is left as it is, so a start under way still counts as one.
void GameMap::destroy() {
    map_active_ = false;
    update_dragging();
}

void GameMap::set_paused(bool paused) {
    paused_ = paused;
    update_dragging();
}

// Has to run after a change to any of the four flags, or the carousel keeps its old state. It does
// not track whether the carousel already listens, so the same call can come twice in a row.
void GameMap::update_dragging() {
    if (at_leisure() && !paused_ && !arriving_) {
        carousel_.add_listeners();
    } else {
        carousel_.remove_listeners();
    }
}

void GameMap::update_coins(const CoinsParams& params) {
    // Without an amount in params the player's own balance is shown. Fractions are cut, not
    // rounded: 12.9 reads as 12.
    field("coins_bar.coins_txt")->set_text(number_text(std::trunc(params.coins.value_or(user_data().coins))));
}

void GameMap::update_energy() {
    if (!game_data.standalone.active) energy_.update_energy();
}

void GameMap::refill_failed() {
    if (!game_data.standalone.active) energy_.refill_failed();
}

void GameMap::update_language() {
    child("button_language")->show_frame(game_data.shown_language());
    utils().update_text(field("button_menu.txt"), {"game_map", "game_map", "1"});
    utils().update_text(field("button_play.txt"), {"game_map", "game_map", "2"});
    utils().update_text(field("button_invite.txt"), {"game_map", "game_map", "3"});
    utils().update_text(field("button_more_games.txt"), {"game_map", "game_map", "4"});
    utils().update_text(field("user_achievements.title_txt"), {"game_map", "user_achievements", "1"});
    offer_.update_language();
    carousel_.update_language();
    energy_.update_language();
}

void GameMap::achievement_shown() {
    write_achievements();
    carousel_.achievement_shown();
}

void GameMap::write_achievements() {
    field("user_achievements.txt")
        ->set_text(std::to_string(utils().get_user_achievements()) + '/' +
                   std::to_string(utils().get_total_achievements()));
}

/// Nothing opens while a level is starting: it would stay open over the level.
void GameMap::open_window(WindowParams params, const char* sound_name) {
    if (starting_) return;
    send(SHOW_WINDOW, std::move(params));
    if (sound_name) play_sound(sound_name);
}

// The first match wins: a received gift, an offer due for display, an invitation, then a gift to
// send. The later draws are made only when nothing before them was found, and an empty Action
// means that this visit has no pop-up.
Action GameMap::choose_pop_up() {
    std::optional<WindowParams> window;
    if (const auto& gift = user_data().receive_gift) {
        window = WindowParams{.window_id = "receive_gift", .receive_gift_user = *gift};
    } else if (const auto& offer = user_data().time_limited_offer; offer && offer->display) {
        return [this] { offer_.display(); };
    }
    if (!window) window = draw_invitation();
    if (!window) window = draw_gift();
    if (!window) return nullptr;
    return [this, params = std::move(*window)] { open_window(params); };
}

std::optional<WindowParams> GameMap::draw_invitation() {
    const auto far_into_first = [this](const auto& location) {
        // Only the location of order 0 counts, and it takes 6 passed levels, since 5 is not more
        // than the limit.
        return location.second.order == 0 && game_data.passed_count(location.first) > levels_before_inviting;
    };
    const auto& locations = game_data.location_data;
    if (!platform().is_social() || std::none_of(locations.begin(), locations.end(), far_into_first)) return {};
    std::vector<std::string> friends = utils().get_random_invitable_friends();
    // The draw is made only when there is someone to invite, and a failed draw leaves the turn to
    // draw_gift().
    if (friends.empty() || !random().one_in(game_data.show_invite_frequency)) return {};
    return WindowParams{.window_id = "invite_friends", .random_friends = std::move(friends)};
}

std::optional<WindowParams> GameMap::draw_gift() {
    if (!user_data().rating || user_data().rating->empty()) return {};
    const std::optional<RatingEntry> entry = utils().get_send_gift_user();
    if (!random().one_in(game_data.show_gift_frequency) || !entry) return {};
    return WindowParams{.window_id = "send_gift", .send_gift_user = *entry};
}

void GameMap::replay_level(int level_id) {
    // Away from the map, the last start has ended in the level that now asks.
    if (!map_active_) starting_ = false;
    // On the map itself starting_ was not cleared, so a start that is under way still turns this
    // one away.
    start_level(level_id);
}

void GameMap::start_level(int level_id) {
    // A second tap before the level opens would otherwise ask for energy again.
    if (starting_) return;
    const PassedLevel info = carousel_.get_level_info(level_id);
    play_sound("button_click");
    // Ids count from 0: in a location of 20 levels, 19 is the last that can start and 20 gets the
    // window. An unset locked or blocked flag counts as false.
    if (info.locked.value_or(false) || level_id >= std::ssize(game_data.location_levels())) {
        open_window({.window_id = "level_inavailable"});
    } else if (info.blocked.value_or(false)) {
        open_window({.window_id = info.block_id == "stars" ? "no_stars" : "no_achievements", .level_id = level_id});
    } else {
        // Set only in this branch, because open_window() stays silent once a level is starting and
        // the refusals above would show nothing.
        set_starting(true);
        game_data.energy_data.available ? spend_energy(level_id) : enter_level(level_id);
    }
    play_sound("button_click");
}

void GameMap::set_starting(bool starting) {
    starting_ = starting;
    update_dragging();
}

void GameMap::spend_energy(int level_id) {
    const auto on_result = [this, level_id](const Result& result) {
        if (result.success) return fly_heart(level_id);
        // Must come before open_window(), which would otherwise drop the window. It also gives the
        // carousel back to the player.
        set_starting(false);
        open_window({.window_id = "no_energy"});
    };
    // The hidden widget counts nothing down in standalone mode, so nothing else asks for the refill that is due.
    if (game_data.standalone.active) send(UPDATE_ENERGY);
    // Only one of the two answers comes, so the other is dropped with the next request.
    request_.clear();
    utils().level_start(level_id, request_.callback<const Result&>(on_result),
                        request_.callback<>([this] { set_starting(false); }));
}

void GameMap::fly_heart(int level_id) {
    // The overlay has alpha 0 and is part of the view only while the heart flies. The level is
    // entered from the callback, after the overlay is taken out again.
    view()->add(block_overlay_);
    const auto on_done = [this, level_id] {
        block_overlay_->remove_from_parent();
        enter_level(level_id);
        play_sound("button_click");
    };
    energy_.remove_energy(on_done, carousel_.get_current_level_pt());
    send(UPDATE_ACHIEVEMENT, {.kind = "energy", .amount = 1, .delta = true});
}

// Only asks for the scene. starting_ stays set, so the map opens no window until the next
// show_map(), or a replay from inside the level, clears it.
void GameMap::enter_level(int level_id) {
    send(SHOW_SCENE, {.scene_id = "GAMEPLAY", .level_id = level_id, .location_id = game_data.location_id});
}

}  // namespace vantrel
