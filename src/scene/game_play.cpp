/*
 * Plays one level at a time and settles how it ends. start_gameplay clears the last level, builds
 * the content, ties its listeners to level_scope_ and sends CHECK_HISTORY; the clock starts only
 * when history_checked or display_smooth reaches start_level. From then on the events of the panel
 * and the content cross here: scores and progress go to the panel, bonus clicks to the content,
 * and a win or a time-out passes through end_play, which sets decided_. A window and a covering
 * host can each pause the level, and hold applies the two together.
 */
#include "scene/game_play.h"

#include <stdexcept>
#include <utility>

#include "core/game_utils.h"
#include "scene/game_hidden.h"
#include "scene/right_panel.h"
#include "scene/tutorial_manager.h"

namespace vantrel {
namespace {

constexpr Duration free_hint_delay = 1s;
/// On the first location an idle player gets a hint for nothing, from the level after the tutorial up to this index.
constexpr int last_level_with_free_hint = 4;

}  // namespace

// The has_hint callback reads game_hidden_ when it is called, so the one panel that serves all
// levels asks the current level, and gets false between levels or in a mini-game. panel_home_ is
// taken here, before history_checked can move the panel aside.
GamePlay::GamePlay(GameData& shared, Minigames minigames)
    : Widget(shared, "GamePlay"),
      minigames_(std::move(minigames)),
      panel_(std::make_unique<RightPanel>(shared, child("right_panel"), child("aux_holder"),
                                          [this] { return game_hidden_ && game_hidden_->has_hint(); })),
      panel_home_(panel_->view()->position()),
      level_scope_(runtime().scheduler) {
    relay(*panel_, SHOW_WINDOW, SOUND_EVENT, UPDATE_COINS);
    runtime().covered.connect(scope, [this](bool covered) {
        // Only a change of state gets past the exchange. When the cover lifts while a window is
        // open, covered_ is false but held_by_window_ is true, so the level stays paused.
        if (std::exchange(covered_, covered) != covered) hold(covered_ || held_by_window_);
    });
}

// Defined here because the header only declares RightPanel and TutorialManager, and unique_ptr
// needs their full types to delete them.
GamePlay::~GamePlay() = default;

void GamePlay::start_gameplay(const SceneParams& params) {
    destroy();
    const auto& levels = game_data.location_levels();
    // A negative id would wrap to a huge size_t in the cast, so the one comparison bounds both
    // ends. The old level is already gone at this point, so a refusal leaves the screen between
    // levels.
    if (!params.level_content || static_cast<std::size_t>(params.level_id) >= levels.size()) {
        throw std::runtime_error("there is no scene for level " + std::to_string(params.level_id + 1));
    }
    const bool is_tutorial = params.level_id == 0 && game_data.is_first_location(game_data.location_id);
    level_ = {params.level_id, levels[params.level_id], game_data.location_id, is_tutorial};
    level_skipped_ = false;
    decided_ = false;

    // The content comes first because listen_to_hidden, start_tutorial and queue_opening_windows
    // depend on game_hidden_, which create_content sets.
    create_content(params.level_content);
    panel_->view()->set_position(panel_home_);
    child("panel_backing")->set_visible(false);
    panel_->update_panel(level_);
    listen_to_panel();
    if (game_hidden_) listen_to_hidden();
    start_tutorial();
    start_sounds();
    if (!is_tutorial) queue_opening_windows();
    // Sent after the windows are queued, so that even an immediate answer finds them ready for
    // start_level. The number sent counts from one: level_id 0 asks about history 1.
    send(CHECK_HISTORY, {level_.level_id + 1});
    send(UPDATE_ACHIEVEMENT, {.level_start = true});
    send(UPDATE_ACHIEVEMENT, {.kind = "playtime"});
}

// Builds a GameHidden for the three hidden-object types, and otherwise calls the factory that
// minigames_ holds for the type. The content stays in a local until update_content returns, so if
// that throws, content_ and game_hidden_ are still null as destroy left them.
void GamePlay::create_content(const ClipPtr& scene) {
    const std::string& type = level_.level_info.type;
    const bool hidden = is_hidden_level(type);
    if (!hidden && !minigames_.contains(type)) throw std::runtime_error("no level is of the type \"" + type + '"');
    std::unique_ptr<LevelContent> content =
        hidden ? std::make_unique<GameHidden>(game_data, scene) : minigames_.at(type)(game_data, scene);

    // The listeners are in place before update_content runs, so whatever it sends while it reads
    // the scene is heard.
    relay(level_scope_, *content, SHOW_WINDOW, SOUND_EVENT);
    content->on(level_scope_, SHOW_WIN, [this](const WinParams& params) { win(params); });
    content->on(level_scope_, UPDATE_SCORE, [this](const ScoreParams& params) { update_score(params); });
    content->on(level_scope_, UPDATE_PROGRESS, [this](const ProgressParams& stage) { panel_->update_progress(stage); });
    content->on(level_scope_, TIME_STOP, [this] { panel_->time_manager().time_stop(); });

    const ClipPtr holder = child("content_holder");
    holder->remove_children();
    holder->add(content->view());
    content->update_content(level_);
    // Null for a mini-game. The checks of game_hidden_ elsewhere rest on this to tell the two
    // kinds of level apart.
    game_hidden_ = dynamic_cast<GameHidden*>(content.get());
    content_ = std::move(content);
}

void GamePlay::listen_to_panel() {
    panel_->on(level_scope_, BONUS_CLICK, [this](const BonusParams& params) {
        // Set before the click is passed on, because a skip may win the level inside that call and
        // win reads the flag to give no stars. A click on another bonus clears it again.
        level_skipped_ = params.bonus_id == "skip";
        content_->bonus_click(params);
    });
    panel_->on(level_scope_, CHECK_BONUS_AVAILABLE,
               [this](const BonusParams& params) { check_bonus_available(params.bonus_id); });
    panel_->on(level_scope_, TIME_OUT, [this] { time_out(); });
    panel_->on(level_scope_, SHOW_INFO, [this] { send(SHOW_WINDOW, rules_window()); });
    panel_->on(level_scope_, REPLAY_LEVEL, [this] { content_->replay_level(); });
}

void GamePlay::listen_to_hidden() {
    relay(level_scope_, *game_hidden_, UPDATE_ACHIEVEMENT);
    game_hidden_->on(level_scope_, SHOW_USE_HINT, [this] { offer_hint(); });
    game_hidden_->on(level_scope_, REMOVE_LEVEL_COIN,
                     [this](const CaughtCoin& coin) { panel_->remove_level_coin(coin); });
}

// Leaves tutorial_ null unless this is the tutorial level and its content is a GameHidden.
// start_level later tells the clock whether there is a tutorial by that pointer.
void GamePlay::start_tutorial() {
    if (!level_.is_tutorial || !game_hidden_) return;
    tutorial_ = std::make_unique<TutorialManager>(game_data);
    child("tutorial_holder")->add(tutorial_->view());
    game_hidden_->on(level_scope_, UPDATE_TUTORIAL,
                     [this](const TutorialAction& action) { tutorial_->update_tutorial(action.action_id); });
    tutorial_->on(level_scope_, PICTURE_TAP, [this](const PointParams& tap) { game_hidden_->find_at(tap.pt); });
    // Only the view goes here. tutorial_ itself lives until destroy, so the object is not deleted
    // in the middle of its own event.
    tutorial_->on(level_scope_, CLOSE_TUTORIAL, [this] {
        child("tutorial_holder")->remove_children();
        // A clock that the last find has stopped stays stopped.
        if (!things().empty()) panel_->time_manager().time_continue();
    });
}

void GamePlay::start_sounds() {
    const auto loop = [this](const std::string& name, AudioKind kind) {
        send(SOUND_EVENT, {.play = true, .sound_name = name, .loop = true, .audio_kind = kind});
    };
    const auto& audio = level_.level_info.audio;
    // Must come before the loops, or it would silence them too.
    send(SOUND_EVENT, {.stop_all = true});
    if (audio.contains("ambience")) loop(audio.at("ambience"), AudioKind::sound);
    loop(level_.location_id + "_level", AudioKind::music);
}

// The order of the queue is the order of showing: start_level opens the first window, and each
// window_closed brings the next.
void GamePlay::queue_opening_windows() {
    const Point center = game_data.level_center();
    if (!game_hidden_) {
        init_windows_.push_back(rules_window());
        init_windows_.back().center_pt = center;
    }
    // A sample level always has a GameHidden as its content, so game_hidden_ needs no check here.
    if (level_.level_info.type == sample_level) {
        init_windows_.push_back(level_hint_window(game_data, "similar_items", game_hidden_->get_similar_items_pt()));
        user_data().torch_hint = true;
    }
    if (game_hidden_ && level_.level_info.dark && !user_data().torch_hint) {
        init_windows_.push_back(level_hint_window(game_data, "torch", panel_->get_pts().at("torch")));
        user_data().torch_hint = true;
    }
    if (special_pack_due()) {
        init_windows_.push_back({.window_id = "buy_special_pack", .center_pt = center, .level_id = level_.level_id});
    }
}

/// Counts the starts of a player who is short of bonuses. The offer is due at the first, and then at every so many.
bool GamePlay::special_pack_due() {
    const Config::SpecialPack& pack = game_data.special_pack;
    UserData& user = user_data();
    int owned = 0;
    for (const char* id : {"hint", "bomb", "freeze"}) add_to(owned, user.bonus_count(id));
    // Returning before the counter is touched means that starts with enough bonuses are not
    // counted.
    if (!pack.available || owned >= pack.bonuses_threshold) return false;
    // The first counted start stores 0, which any frequency divides, so the offer is due at once.
    // With a frequency of 3 the next starts store 1, 2 and 3, and the offer returns at the third.
    // A frequency of 0 never gives an offer, and is tested first to keep it out of the division.
    user.special_pack = user.special_pack ? bounded_count(*user.special_pack + 1) : 0;
    return pack.frequency > 0 && *user.special_pack % pack.frequency == 0;
}

WindowParams GamePlay::rules_window() const {
    return {.window_id = "level_info", .transparency = hiding_overlay, .info_content = content_->get_info_content()};
}

void GamePlay::history_checked(bool show) {
    if (!content_) return;
    // The set is touched only when show is true, so an answer of false does not use up the level's
    // one telling. A level already in the set starts straight away.
    if (!show || !history_shown_.insert(level_.level_id).second) return start_level();
    send(SHOW_HISTORY, {level_.level_id + 1});
    content_->hide_for_history();
    // Parks the panel at the x from which display_smooth glides it home. It stays invisible, with
    // the backing in its place, until start_level shows it.
    panel_->view()->set_x(game_data.dim.W);
    panel_->view()->set_visible(false);
    child("panel_backing")->set_visible(true);
}

void GamePlay::display_smooth() {
    if (!content_) return;
    level_scope_.animate(panel_->view(), {.time = story_glide_time, .to = panel_home_, .on_complete = [this] {
                                              child("panel_backing")->set_visible(false);
                                          }});
    content_->show_smooth();
    // Does not wait for the glide: the level starts while the panel is still sliding in, and only
    // the backing waits for the end.
    start_level();
}

void GamePlay::start_level() {
    panel_->view()->set_visible(true);
    panel_->time_manager().start_level(std::chrono::seconds(level_.level_info.time), tutorial_ != nullptr);
    content_->start_level();
    // The cover may have come before the level started, so the pause is applied again once the
    // clock and the content are both running.
    if (covered_) hold(true);
    window_closed();
}

void GamePlay::window_closed() {
    if (init_windows_.empty()) return;
    // Taken out of the queue before it is sent, so a handler that calls window_closed or destroy
    // in turn finds the queue in order.
    WindowParams next = std::move(init_windows_.front());
    init_windows_.pop_front();
    send(SHOW_WINDOW, std::move(next));
}

void GamePlay::pause_game() {
    held_by_window_ = true;
    hold(true);
}

// Closing the last window resumes play only if the host is not covering the game; with covered_
// true this call holds the level once more.
void GamePlay::resume_game() {
    held_by_window_ = false;
    hold(covered_);
}

void GamePlay::hold(bool held) {
    if (held) {
        panel_->time_manager().pause_game();
        if (content_) content_->pause_game();
    } else {
        panel_->time_manager().resume_game();
        if (content_) content_->resume_game();
    }
}

// The scope is cleared first, because its listeners and delayed actions use content_, tutorial_
// and game_hidden_ unchecked. game_hidden_ points into content_ and is nulled before its owner is
// reset. Calling this with no level is harmless, and start_gameplay relies on that.
void GamePlay::destroy() {
    init_windows_.clear();
    level_scope_.clear();
    panel_->destroy();
    child("tutorial_holder")->remove_children();
    tutorial_.reset();
    child("content_holder")->remove_children();
    game_hidden_ = nullptr;
    content_.reset();
}

void GamePlay::update_score(const ScoreParams& params) {
    panel_->update_score(params);
}

void GamePlay::update_coins(const CoinsParams& params) {
    panel_->update_coins(params);
}

void GamePlay::update_bonuses() {
    panel_->update_bonuses();
}

void GamePlay::update_language() {
    if (!content_) return;
    content_->update_language();
    panel_->update_language();
    if (tutorial_) tutorial_->update_language();
}

// A freeze acts on the panel's clock, yet the content is told of it as well. The availability
// check comes last, since this very use may have exhausted the bonus.
void GamePlay::bonus_use(const BonusParams& params) {
    if (!content_) return;
    if (params.bonus_id == "freeze") panel_->time_manager().show_freeze(params.pt);
    content_->bonus_click(params);
    check_bonus_available(params.bonus_id);
}

// The clock judges the freeze and the hidden-object content judges the rest. In a mini-game
// game_hidden_ is null, so a bomb, for example, is never reported as spent.
void GamePlay::check_bonus_available(const std::string& bonus_id) {
    const bool spent = bonus_id == "freeze" ? panel_->time_manager().check_freeze()
                                            : game_hidden_ && !game_hidden_->check_bonus(bonus_id);
    if (spent) panel_->show_bonus_inavailable(bonus_id);
}

void GamePlay::show_hint() {
    // The delay belongs to level_scope_, which destroy clears before it nulls the pointer that the
    // action uses.
    if (game_hidden_) level_scope_.delay(free_hint_delay, [this] { game_hidden_->show_hint(); });
}

void GamePlay::offer_hint() {
    if (game_data.standalone.active && user_data().bonus_count("hint") == 0) return;
    const int level_id = level_.level_id;
    // On the first location the indices 1 to 4 get the hint itself. Index 0, index 5 and every
    // other location get the window that points at the hint button.
    if (game_data.is_first_location(level_.location_id) && level_id > 0 && level_id <= last_level_with_free_hint) {
        game_hidden_->show_hint();
    } else {
        send(SHOW_WINDOW, level_hint_window(game_data, "hint", panel_->get_pts().at("hint")));
    }
}

bool GamePlay::show_torch() {
    // decided_ covers the time after a win or a loss, when the content still exists but is no
    // longer played.
    if (!game_hidden_ || decided_ || !game_hidden_->needs_torch()) return false;
    game_hidden_->show_torch();
    check_bonus_available("torch");
    return true;
}

std::vector<Thing> GamePlay::things() const {
    return game_hidden_ ? game_hidden_->things() : std::vector<Thing>{};
}

// The common end of win and time_out. decided_ is set first, so a win that arrives during or after
// these steps is ignored.
void GamePlay::end_play() {
    decided_ = true;
    child("tutorial_holder")->remove_children();
    panel_->time_manager().time_stop();
    if (game_hidden_) game_hidden_->hide_use_hint();
}

void GamePlay::win(const WinParams& params) {
    if (decided_) return;
    end_play();
    play_sound("level_finish");
    const int level_id = level_.level_id;
    // Read after end_play has stopped the clock, so the score and the stars belong to the moment
    // of the win.
    const TimeInfo time = panel_->time_manager().get_time_info();
    // Built before level_finished is called, so show_bonus compares with the count of passed
    // levels as it stood before this win: with three passed, only index 3 qualifies. no_stars
    // works by being present, whatever value it holds.
    const LevelResult result{.window_id = params.final_item ? "final_item" : "level_complete",
                             .center_pt = params.center_pt,
                             .level_id = level_id,
                             .time_score = time.time_score,
                             .stars = params.no_stars.has_value() || level_skipped_ ? 0 : time.stars,
                             .total_score = bounded_count(time.time_score + params.level_score),
                             .pts = panel_->get_pts(),
                             .show_bonus = level_id == game_data.passed_count(),
                             .final_item = params.final_item};
    utils().level_finished(level_id, result.stars, result.total_score, [&](const Result&) {
        send(SHOW_WINDOW, result);
        send(UPDATE_ENERGY);
        if (utils().check_finished(level_.location_id)) send(UPDATE_MENU);
    });

    send(UPDATE_ACHIEVEMENT, {.kind = "level_time",
                              .amount = panel_->time_manager().get_spent_time(),
                              .best_value = AchievementUpdate::Best::descent});
    send(UPDATE_ACHIEVEMENT, {.kind = "win", .level_id = level_id});
    send(UPDATE_ACHIEVEMENT, {.kind = "playtime"});
    if (params.missclick) send(UPDATE_ACHIEVEMENT, {.kind = "missclick", .level_id = level_id});
}

void GamePlay::time_out() {
    end_play();
    // Read once, so that the window and no_time report the same number.
    const int items_left = content_->get_items_left();
    send(SHOW_WINDOW, {.window_id = "time_out",
                       .center_pt = game_data.level_center(),
                       .level_id = level_.level_id,
                       .items_left = items_left});
    play_sound("level_fail");
    utils().no_time(level_.level_id, items_left);
    send(UPDATE_ACHIEVEMENT, {.level_failed = true});
    send(UPDATE_ACHIEVEMENT, {.kind = "playtime"});
}

}  // namespace vantrel
