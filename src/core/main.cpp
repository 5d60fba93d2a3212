/*
 * Owns the services and the platform adapter and leads the player from the preloader to the
 * running game. A per-frame check follows the download, then opens the start screen, where a login
 * is offered or begun at once. The first completed login loads the user data, after which the game
 * is built, its resources are loaded and its view replaces the start screen. Events of the
 * adapter, the services and the game are joined here, so these parts need not know each other.
 */
#include "core/main.h"

namespace vantrel {
namespace {

constexpr int start_screen_frame = 2;
constexpr int log_in_frame = 1;
constexpr int log_out_frame = 2;

// With `coin_tick` this caps the counting at 50 * 20 ms, one second.
constexpr int most_coin_ticks = 50;
constexpr Duration coin_tick = 20ms;

/// Stands in for the size of the download while the platform has not told it.
constexpr std::size_t assumed_download = 10'000'000;

}  // namespace

Main::Main(GameData& shared)
    : Widget(shared, "Main"), utils_(shared), achievements_(shared), data_(shared), audio_(shared), indicator_(shared) {
    // The shared record points at members of this object, so these pointers hold only while it
    // lives.
    game_data.utils = &utils_;
    game_data.achievements_manager = &achievements_;
    game_data.data_manager = &data_;
    game_data.audio_manager = &audio_;

    runtime().scheduler.uncaught_error.connect(scope, [this](const std::string& error) { utils_.flash_error(error); });
    runtime().full_screen_changed.connect(scope, [this](bool on) { user_data().full_screen = on; });
    // Every host reports the focus; the mobile adapter passes it on as well, which silences twice to the same effect.
    runtime().focus_changed.connect(
        scope, [this](bool focused) { focused ? audio_.on_sound(Silence::focus) : audio_.no_sound(Silence::focus); });
    indicator_.watch(utils_);
    listen(utils_, SHOW_TOP_BOTTOM_BANNER, [this] { check_banners(); });
    listen(achievements_, SOUND_EVENT, [this](const SoundCommand& command) { audio_.sound_event(command); });
}

void Main::start(std::unique_ptr<PlatformApi> adapter) {
    adapter_ = std::move(adapter);
    game_data.platformApi = adapter_.get();
    runtime().set_language(game_data.loading_params.net_id == "ok" ? "ru" : "en");
    child("button_login_fb")->set_visible(false);
    child("button_skip_login")->set_visible(false);
    runtime().stage.root()->add(view());

    // Listening comes before `init`, so an event sent from inside that call is heard.
    // `platformApi` is set earlier still, because the services ask it whether a server decides.
    listen_to_adapter();
    adapter_->init();
    measure_screen();
    download_ = scope.each_frame([this] { follow_download(); });
}

/// The hosts scale the stage to whatever screen they have; the figures are kept for those who ask.
void Main::measure_screen() {
    Config::Dim& dim = game_data.dim;
    const Size screen = runtime().host.display.screen_size();
    // A host that reports no size leaves the stage's own dimensions in place.
    dim.fullScreenWidth = screen.width > 0 ? screen.width : dim.W;
    dim.fullScreenHeight = screen.height > 0 ? screen.height : dim.H;
    if (adapter_->is_social())
        dim.full_screen_scale = scale_to_fit({dim.W, dim.H}, {dim.fullScreenWidth, dim.fullScreenHeight});
}

void Main::listen_to_adapter() {
    indicator_.watch(*adapter_);
    listen(*adapter_, LOGIN_COMPLETE, [this] { login_complete(); });
    listen(*adapter_, LOGOUT_COMPLETE, [this] {
        // Once a game is being built, its player's parameters stand even after a logout, since the
        // loaded record belongs to that player.
        if (player_) game_data.loading_params = *player_;
        refresh_buttons();
    });
    listen(*adapter_, UNMUTE, [this] { audio_.on_sound(Silence::page); });
    listen(*adapter_, MUTE, [this] { audio_.no_sound(Silence::page); });
    listen(*adapter_, ACTIVATE, [this] { audio_.on_sound(Silence::focus); });
    listen(*adapter_, DEACTIVATE, [this] { audio_.no_sound(Silence::focus); });
}

void Main::listen_to_game() {
    listen(*game_, UPDATE_COINS, [this](const CoinsParams& params) { game_->update_coins(params); });
    listen(*game_, UPDATE_ENERGY,
           [this] { utils_.update_energy([this] { game_->update_energy(); }, [this] { game_->refill_failed(); }); });
    // A grant that the game server took late.
    listen(utils_, UPDATE_ENERGY, [this] { game_->update_energy(); });
    listen(*game_, UPDATE_LANGUAGE, [this] { game_->update_language(); });
    listen(*game_, COINS_COUNT, [this](const CoinsCount& count) { count_coins(count.delta_coins); });
    listen(achievements_, ACHIEVEMENT_SHOWN, [this] { game_->achievement_shown(); });

    listen(*adapter_, PURCHASE_COMPLETE, [this](const PurchaseResult& purchase) {
        game_->purchase_complete(purchase);
        // Read after `purchase_complete`, so a change that the purchase makes to this flag already
        // counts.
        if (user_data().payable.value_or(false)) adapter_->ads_hide();
    });
    listen(*adapter_, PURCHASE_FAILED, [this](const PurchaseResult& purchase) { game_->purchase_failed(purchase); });
    listen(*adapter_, FRIENDS_INVITED, [this](const FriendsParams& friends) { game_->friends_invited(friends); });
    listen(*adapter_, FRIENDS_NOTIFICATED,
           [this](const FriendsParams& friends) { game_->friends_notificated(friends); });
    listen(*adapter_, WALL_POSTED, [this] {
        utils_.wall_posted();
        game_->update_coins({});
        audio_.sound_event({.play = true, .sound_name = "find_coin"});
    });
}

void Main::follow_download() {
    Progress download = runtime().download;
    // While the total is unknown, 2,500,000 loaded bytes count as a quarter.
    if (download.total == 0) download.total = assumed_download;
    if (download.loaded == 0) return;
    const ClipPtr preloader = child("preloader_mc");
    preloader->show_frame(static_cast<int>(round_half_up(preloader->total_frames() * download.share())));
    preloader->field("percents_txt")->set_text(std::to_string(download.percents()) + '%');
    if (download.loaded < download.total) return;
    // Ends the per-frame check, so that the start screen is set up once.
    download_.cancel();
    show_start_screen();
}

bool Main::offers_login() const {
    return !game_data.standalone.active && !adapter_->is_social();
}

void Main::show_start_screen() {
    view()->show_frame(start_screen_frame);
    indicator_.show_in(child("loading_holder"));
    if (const ClipPtr logo = view()->find("loader_bg.game_logo"))
        logo->show_frame(game_data.loading_params.net_id == "ok" ? "ru" : "en");

    wire_button(scope, child("button_skip_login"), {.on_click = [this] { adapter_->skip_login(); }});
    const ClipPtr login = child("button_login_fb");
    login->on(scope, Pointer::click,
              [this] { game_data.loading_params.has_account() ? adapter_->logout() : adapter_->login(); });
    refresh_buttons();
    // Comes last, so the loading sign has its layer and the buttons are set before a login can
    // complete.
    if (!offers_login()) adapter_->login();
}

// While a login is offered, a player without an account sees both buttons, and one with an account
// sees only the first, on its log-out frame. Once the game is shown, both are hidden.
void Main::refresh_buttons() {
    const bool offered = offers_login() && !game_shown_;
    const bool logged_in = game_data.loading_params.has_account();
    const ClipPtr login = child("button_login_fb");
    login->set_visible(offered);
    login->show_frame(logged_in ? log_out_frame : log_in_frame);
    // Each frame brings a button of its own.
    wire_button(scope, login->child("button"), {});
    child("button_skip_login")->set_visible(offered && !logged_in);
}

void Main::login_complete() {
    // A login during the game neither reloads the data nor rebuilds the screens; it only puts the
    // first player's parameters back.
    if (player_) {
        game_data.loading_params = *player_;
        return;
    }
    refresh_buttons();
    data_.load_user_data([this] { build_screens(); });
}

// The order matters: the errands need the loaded record, `listen_to_game` needs `game_`, and the
// game is shown only after its resources and user data are ready.
void Main::build_screens() {
    player_ = game_data.loading_params;
    utils_.resume_errands();
    // A standalone game keeps the saved choice, which `show_game` applies to the display;
    // elsewhere the display's present state overrides it.
    if (!game_data.standalone.active) user_data().full_screen = runtime().host.display.full_screen();
    game_ = get_game();
    game_->load_global_resources([this] {
        game_->create_basic_objects();
        listen_to_game();
        game_->update_user_data([this] { show_game(); });
    });
}

void Main::show_game() {
    // Set before the refresh, which hides the login buttons because of it.
    game_shown_ = true;
    refresh_buttons();
    // Removed, not hidden: there is no way back to the start screen.
    child("loader_bg")->remove_from_parent();
    child("game_holder")->add(game_->view());
    check_banners();
    start_game(*game_);
    data_.load_users_info([this] { game_->users_info_loaded(); });
    if (game_data.standalone.active && user_data().full_screen) runtime().host.display.set_full_screen(true);
}

// The record already holds the new total, so the old one is worked out backwards. With 130 coins
// and a delta of 30, counting starts from 100: 30 ticks show 101 after 20 ms and 130 after 600 ms.
// A delta of 200 is spread over 50 ticks of 4 coins. A negative delta counts down, and zero
// schedules nothing.
void Main::count_coins(int delta) {
    const int ticks = std::min(std::abs(delta), most_coin_ticks);
    const double before = user_data().coins - delta;
    for (int tick = 1; tick <= ticks; ++tick) {
        scope.delay(coin_tick * tick, [this, shown = before + 1.0 * delta * tick / ticks, last = tick == ticks] {
            game_->update_coins({.coins = shown});
            if (last) game_->update_coins({});
        });
    }
}

void Main::check_banners() {
    if (!game_data.ads || !game_data.ads->banner) return;
    // A slot's flag in the user data stops a repeat as soon as it holds a value, even false. A
    // slot whose rule does not yet allow it stays unset, so a later SHOW_TOP_BOTTOM_BANNER tries
    // again.
    const auto show_once = [this](const char* slot, const std::optional<AdRule>& rule, std::optional<bool>& shown) {
        if (!rule || shown.has_value() || !game_data.may_advertise(*rule)) return;
        adapter_->ads_show(slot);
        shown = true;
    };
    show_once("top_banner", game_data.ads->banner->top_banner, user_data().top_banner);
    show_once("bottom_banner", game_data.ads->banner->bottom_banner, user_data().bottom_banner);
}

}  // namespace vantrel
