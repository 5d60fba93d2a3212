/*
 * Keeps the stack of open dialogs and stands between them and the rest of the game. show_window
 * builds, connects, places, fills and pops in a window, in that order. A WINDOW_CLOSE from one of
 * them clears the whole stack, while the other listed events are passed on unchanged. Cleared
 * windows move from open_ to closed_, where they live on until a later frame finds them without
 * follow-ups.
 */
#include "windows/game_windows.h"

#include "core/game_utils.h"
#include "windows/window_table.h"

namespace vantrel {

GameWindows::Hosted::Hosted(std::unique_ptr<GameWindow> hosted, Scheduler& scheduler)
    : window(std::move(hosted)), listeners(scheduler) {}

// Defined here because the header only declares GameWindow, and unique_ptr needs the complete type
// to delete it.
GameWindows::Hosted::~Hosted() = default;

GameWindows::GameWindows(GameData& shared)
    : Widget(shared, shared.runtime.library.make_layer()), window_holder_(view()->add(library().make_layer())) {
    window_holder_->set_name("window_holder");
}

GameWindows::~GameWindows() = default;

void GameWindows::show_window(const WindowParams& params) {
    utils().update_stack(params.window_id);
    auto built = make_window(game_data, params.window_id);
    if (!built) return;

    GameWindow& window = *built;
    // Listening starts before init, so that events sent from there are already heard.
    connect(open_.emplace_back(std::move(built), runtime().scheduler));
    window_holder_->add(library().make("WndOverlay"))->set_alpha(params.transparency);
    window_holder_->add(window.view())->set_position(params.center_pt.value_or(game_data.stage_center()));
    window.init(params);
    window.pop_in();
    send(PAUSE_GAME);
}

void GameWindows::connect(Hosted& hosted) {
    hosted.window->on(hosted.listeners, WINDOW_CLOSE, [this] {
        clean_windows();
        send(UNPAUSE_GAME);
        send(WINDOW_CLOSED);
    });

    // The listener keeps a reference to the event type, which must therefore outlive it, as a
    // namespace constant does.
    const auto pass_on = [&]<class Params>(const EventType<Params>& type) {
        hosted.window->on(hosted.listeners, type, [this, &type](Params& params) {
            dispatch(ExtendedEvent<Params>{type, params});
            // Every follow-up ends in an event, so this may have been a closed window's last act.
            destroy_spent_windows_soon();
        });
    };
    const auto pass_all_on = [&](const auto&... types) { (pass_on(types), ...); };
    // WINDOW_CLOSE is left out because the host answers it above. A type that isn't listed goes no
    // further than the window, so a new kind of event has to be added here.
    pass_all_on(SOUND_EVENT, SHOW_SCENE, SHOW_WINDOW, ADS_SHOW, UPDATE_SCORE, UPDATE_RATING, UPDATE_LEVEL_ITEMS,
                COINS_COUNT, UPDATE_ENERGY, UPDATE_BONUS, BONUS_USE, UNLOCK_LEVEL, REPLAY_LEVEL, UPDATE_ACHIEVEMENT,
                UPDATE_LANGUAGE, SHOW_HINT);
}

void GameWindows::clean_windows() {
    window_holder_->remove_children();
    std::list<Hosted> removed;
    // Emptied before the dismissals, so that a window being swept away no longer counts as open.
    // Swapping and splicing relink list nodes without moving the Hosted objects, so their
    // listeners stay in force and late follow-ups still get through.
    removed.swap(open_);
    for (const Hosted& hosted : removed) hosted.window->dismiss();
    closed_.splice(closed_.end(), removed);
    destroy_spent_windows_soon();
}

void GameWindows::destroy_spent_windows_soon() {
    // One pending pass is enough. A window with follow-ups survives it, and the next event passed
    // on schedules another.
    if (closed_.empty() || destruction_.pending()) return;
    // Never at once: the handler that closed a window is still running.
    destruction_ = scope.next_frame(
        [this] { closed_.remove_if([](const Hosted& hosted) { return !hosted.window->has_follow_ups(); }); });
}

bool GameWindows::purchase_complete() {
    return !open_.empty() && open_.back().window->purchase_complete();
}

void GameWindows::update_language() {
    if (!open_.empty()) open_.back().window->update_language();
}

std::vector<std::string> GameWindows::open_ids() const {
    std::vector<std::string> ids;
    for (const Hosted& hosted : open_) ids.push_back(hosted.window->view()->name());
    return ids;
}

ClipPtr GameWindows::get_achievement_window() {
    return library().make("AchievementWindow");
}

ClipPtr GameWindows::get_achievement(const std::string& id) {
    ClipPtr badge = library().make("Achievement" + id);
    badge->child("amount_txt")->set_visible(false);
    return badge;
}

/// A window is its frame, its title ribbon and its close button: what twinkles and flies about it may be covered.
/// One that pops in is hidden behind its snapshot, but has its place and size already.
std::vector<Rect> GameWindows::window_areas() const {
    std::vector<Rect> areas;
    for (const Hosted& hosted : open_) {
        const ClipPtr& view = hosted.window->view();
        Rect area;
        for (const char* part : {"cover", "ribbon", "button_close"}) {
            if (const ClipPtr clip = view->child(part)) area = area.united(clip->stage_bounds());
        }
        // A window with none of the three parts counts with its whole view.
        areas.push_back(area.empty() ? view->stage_bounds() : area);
    }
    return areas;
}

}  // namespace vantrel
