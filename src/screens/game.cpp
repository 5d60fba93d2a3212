/*
 * Builds the screens, stacks them in layers and connects them by events, so that they reach each
 * other through handlers here. A change of scene goes through show_scene, which tears down the
 * current screen and then shows the map, starts a story or loads a level. A level loads first,
 * then the picture darkens, the screens are swapped under full black, and the dark lifts. If the
 * level cannot be loaded or started, the player is put back on the map with the energy returned.
 */
#include "screens/game.h"

#include "core/achievements_manager.h"
#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "core/game_utils.h"
#include "engine/strings.h"
#include "scene/game_play.h"
#include "screens/game_history.h"
#include "screens/game_left_rating.h"
#include "screens/game_map.h"
#include "windows/game_windows.h"

namespace vantrel {
namespace {

constexpr Duration fade_time = 1s;

// Looks for each code anywhere in the lower-cased locale, in the order of the list, and takes the
// first that is also offered: "pt_BR" gives "pt" if langs contains it. All else falls back to
// "en".
std::string language_of(const std::string& locale, const std::vector<std::string>& langs) {
    for (const char* code : {"ru", "fr", "es", "pt", "de"}) {
        const bool offered = std::find(langs.begin(), langs.end(), code) != langs.end();
        if (offered && lower_case(locale).find(code) != std::string::npos) return code;
    }
    return "en";
}

}  // namespace

Game::Game(GameData& shared, Minigames minigames)
    : ScreenManager(shared, shared.runtime.library.make_layer()),
      minigames_(std::move(minigames)),
      screens_(view()->add(library().make_layer())),
      main_layer_(screens_->add(library().make_layer())),
      history_layer_(screens_->add(library().make_layer())),
      dark_layer_(library().make_layer()),
      level_switch_(shared.runtime.scheduler) {}

// Defined here because the header only declares the screen classes, and the unique_ptr members
// need the complete types to delete them.
Game::~Game() = default;

void Game::load_global_resources(Action on_complete) {
    utils().load_global_resources(scope.callback<>(std::move(on_complete)));
}

void Game::create_basic_objects() {
    // Nothing will answer a purchase that an earlier run left pending.
    utils().forget_purchases();
    runtime().set_language(game_data.shown_language());

    // All four are built before the routing starts, which dereferences each of them and lets the
    // handlers of one call another.
    map_ = std::make_unique<GameMap>(game_data);
    history_ = std::make_unique<GameHistory>(game_data);
    // The minigames are moved out, so this method can supply them to a level screen only once.
    play_ = std::make_unique<GamePlay>(game_data, std::move(minigames_));
    windows_ = std::make_unique<GameWindows>(game_data);
    route_screens();
    route_windows();

    // The order of adding is the stacking order: windows above the main and history layers, then
    // the achievements, and the dark layer on top so that its fade covers them too.
    screens_->add(windows_->view());
    game_data.achievements_manager->update_manager(*windows_, screens_->add(library().make_layer()));
    screens_->add(dark_layer_);
    // Without the panel rating_ stays null, which is why its later uses test it first.
    if (game_data.display_rating) add_rating_panel();
    if (game_data.load_xml) utils().load_levels_xml();
}

void Game::add_rating_panel() {
    rating_ = std::make_unique<GameLeftRating>(game_data);
    route_common(*rating_);
    view()->add(rating_->view());

    const Rect& stage = Stage::area;
    // The screens keep their proportions in the width that the panel leaves. For a stage of 1000
    // by 600 and a panel 200 wide, the scale is 0.8 and the top margin 600 * 0.2 / 2 = 60.
    const double scale = (stage.width - GameLeftRating::width) / stage.width;
    view()->add(screens_);
    screens_->set_scale(scale);
    screens_->set_position({GameLeftRating::width, stage.height * (1 - scale) / 2});
    // The mask keeps whatever lies beyond the stage's edges from showing over the panel.
    screens_->set_mask(screens_->add(library().make_area({stage})));
}

// Connects the events that are handled alike for each screen. What only one screen raises is
// connected beside the call to this.
void Game::route_common(EventSource& child) {
    listen(child, SOUND_EVENT, [this](const SoundCommand& command) { game_data.audio_manager->sound_event(command); });
    listen(child, SHOW_WINDOW, [this](const WindowParams& params) { show_window(params); });
    listen(child, SHOW_SCENE, [this](const SceneParams& params) { show_scene(params); });
    listen(child, SHOW_HISTORY, [this](const HistoryParams& params) { show_history(params); });
    listen(child, UPDATE_ACHIEVEMENT,
           [this](const AchievementUpdate& update) { game_data.achievements_manager->update_achievement(update); });
    relay(child, UPDATE_COINS, UPDATE_ENERGY);
}

void Game::route_screens() {
    route_common(*map_);
    // Goes straight to the windows and so, unlike SHOW_WINDOW, does not pause the screens here.
    listen(*map_, SHOW_SUPER_DEAL, [this](const WindowParams& params) { windows_->show_window(params); });

    route_common(*history_);
    listen(*history_, HISTORY_CHECKED, [this](const auto& answer) { play_->history_checked(answer.show_history); });
    listen(*history_, HISTORY_FINISHED, [this](const HistoryParams& params) { history_finished(params); });

    route_common(*play_);
    // A round trip: the level asks, the history looks, and its HISTORY_CHECKED brings the answer
    // back to the level.
    listen(*play_, CHECK_HISTORY, [this](const HistoryParams& params) { history_->check_history(params); });
    relay(*play_, UPDATE_MENU);
}

void Game::route_windows() {
    GameWindows& windows = *windows_;
    route_common(windows);
    relay(windows, COINS_COUNT, UPDATE_LANGUAGE);
    // The screens are not paused here, since show_window has its own calls for that. UNPAUSE_GAME
    // below is what resumes them.
    listen(windows, PAUSE_GAME, [this] { game_data.achievements_manager->windows_changed(); });
    listen(windows, UNPAUSE_GAME, [this] {
        play_->resume_game();
        map_->resume_game();
    });
    listen(windows, WINDOW_CLOSED, [this] {
        play_->window_closed();
        // Not at once: the window that has closed may be about to open the next one of a level's end.
        if (!notices_.empty()) scope.next_frame([this] { show_waiting_notice(); });
        scope.next_frame([this] { game_data.achievements_manager->windows_changed(); });
    });
    listen(windows, UPDATE_SCORE, [this](const ScoreParams& params) { play_->update_score(params); });
    listen(windows, UPDATE_BONUS, [this] { play_->update_bonuses(); });
    listen(windows, BONUS_USE, [this](const BonusParams& params) { play_->bonus_use(params); });
    listen(windows, SHOW_HINT, [this] { play_->show_hint(); });
    listen(windows, UPDATE_LEVEL_ITEMS, [this] { map_->update_level_items(-1); });
    listen(windows, UNLOCK_LEVEL, [this](const LevelParams& level) { map_->unlock_level(level.level_id); });
    listen(windows, REPLAY_LEVEL, [this](const LevelParams& level) { map_->replay_level(level.level_id); });
    listen(windows, ADS_SHOW, [this](const AdParams& advert) { request_advert(advert.ad_id); });
    listen(windows, UPDATE_RATING, [this] {
        if (rating_) rating_->update_user_score();
    });
}

void Game::update_user_data(Action on_complete) {
    // Comes first, because update_language at the end shows the language that this may have
    // changed.
    adopt_network_language();
    map_->update_user_data(on_complete);
    update_language();
}

void Game::adopt_network_language() {
    const LoadingParams& player = game_data.loading_params;
    const auto info = game_data.users_info.find(player.user_id);
    // A filled autolang means that a locale has been adopted before. It is not done twice, so a
    // later change of lang is not overwritten.
    if (user_data().autolang || player.net_id != "fb" || info == game_data.users_info.end()) return;
    const std::optional<std::string>& locale = info->second.locale;
    if (!locale) return;
    user_data().lang = language_of(*locale, game_data.langs);
    user_data().autolang = user_data().lang;
    game_data.data_manager->save_user_data({"lang", "autolang"});
}

void Game::users_info_loaded() {
    if (rating_) rating_->update_rating();
}

void Game::update_coins(const CoinsParams& params) {
    map_->update_coins(params);
    play_->update_coins(params);
}

void Game::update_energy() {
    map_->update_energy();
}

void Game::refill_failed() {
    map_->refill_failed();
}

void Game::update_language() {
    runtime().set_language(game_data.shown_language());
    play_->update_language();
    map_->update_language();
    history_->update_language();
    windows_->update_language();
    if (rating_) rating_->update_language();
}

void Game::achievement_shown() {
    map_->achievement_shown();
}

void Game::show_window(const WindowParams& params) {
    windows_->show_window(params);
    // Both are paused, whichever is on show, just as UNPAUSE_GAME resumes both.
    play_->pause_game();
    map_->pause_game();
}

bool Game::in_level() const {
    // No flag is kept: the level is current while its view hangs on the main layer. Whoever swaps
    // the views there also changes this answer.
    return play_->view()->parent() != nullptr;
}

void Game::show_scene(const SceneParams& params) {
    // Gives up a level that is still loading or fading in, which would otherwise replace the scene
    // chosen now.
    level_switch_.clear();
    dark_layer_->remove_children();
    history_->destroy();
    history_layer_->remove_children();
    // The old view is still on the main layer at this point, so the test tells which screen is
    // being left. It has to come before show_map, which clears that layer.
    if (in_level()) {
        play_->destroy();
    } else {
        map_->destroy();
    }

    if (params.scene_id == "MAP") show_map(params);
    if (params.scene_id == "GAMEPLAY") load_level(params);
    if (params.scene_id == "HISTORY") show_history({params.history_id.value_or(0), params.last_scene});
    utils().update_stack(params.scene_id);
}

void Game::show_map(const SceneParams& params) {
    main_layer_->remove_children();
    main_layer_->add(map_->view());
    map_->show_map(params);
}

void Game::load_level(SceneParams params) {
    const auto on_scene = [this, params](ClipPtr scene) mutable {
        // A null scene means that the load failed. The fade has not begun yet, so the map can come
        // back without one.
        if (!scene) return level_not_opened({.no_music = true});
        params.level_content = std::move(scene);
        fade_into_level(params);
    };
    utils().load_level_scene(params.level_id, level_switch_.callback<ClipPtr>(on_scene));
}

void Game::fade_into_level(const SceneParams& params) {
    const ClipPtr dark = dark_layer_->add(library().make("Dark"));
    dark->set_alpha(0);
    // The swap waits for full black so that it is not seen. The second fade starts even if
    // enter_level has fallen back to the map, because that failure is caught inside it; otherwise
    // the map would stay dark.
    const auto at_full_black = [this, dark, params] {
        enter_level(params);
        level_switch_.animate(
            dark, {.time = fade_time, .alpha = 0, .on_complete = [this] { dark_layer_->remove_children(); }});
    };
    level_switch_.animate(dark, {.time = fade_time, .alpha = 1, .on_complete = at_full_black});
}

void Game::enter_level(const SceneParams& params) {
    main_layer_->remove_children();
    main_layer_->add(play_->view());
    try {
        play_->start_gameplay(params);
    } catch (const std::exception& error) {
        // Level ids count from zero, and the trace counts from one: id 4 is reported as level 5.
        runtime().trace("level " + std::to_string(params.level_id + 1) + " cannot be played: " + error.what());
        // The start may have failed halfway, so the level is torn down before the map takes its
        // place.
        play_->destroy();
        level_not_opened({});
    }
}

void Game::level_not_opened(const SceneParams& map_params) {
    // Returned before the map is shown, while UPDATE_ENERGY goes out once the map is in place.
    utils().return_energy();
    show_map(map_params);
    send(UPDATE_ENERGY);
    show_notice({.window_id = "level_unloaded"});
}

void Game::show_history(const HistoryParams& params) {
    history_layer_->add(history_->view());
    history_->start_history(params);
}

void Game::history_finished(const HistoryParams& params) {
    // Emptying the layer is also what makes story_shown false again.
    history_layer_->remove_children();
    if (in_level()) {
        play_->display_smooth();
    } else {
        map_->display_smooth();
    }
    if (!params.last_scene) return;
    const std::string finished = utils().check_finished() ? "game_finished" : game_data.location_id;
    // An entry is added only if the key is new, so the data is saved the first time a location, or
    // the whole game, is finished and not on later viewings.
    if (ensure(user_data().show_complete).emplace(finished, true).second)
        game_data.data_manager->save_user_data({"show_complete"});
}

void Game::request_advert(const std::string& ad_id) {
    if (!game_data.ads) return;
    const auto slot = game_data.ads->slots.find(ad_id);
    // An unknown slot, or one that may not advertise now, is passed over without a word to the
    // sender.
    if (slot == game_data.ads->slots.end() || !game_data.may_advertise(slot->second)) return;
    // The probability is in percent: at 30 the draws 0 to 29 out of 0 to 99 show the advert, at 0
    // none does, and at 100 all do.
    if (static_cast<int>(random().index(100)) < slot->second.probability) platform().ads_show(ad_id);
}

}  // namespace vantrel
