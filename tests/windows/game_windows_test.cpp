/*
 * Checks the windows from the player's side: tests open them by id, tap or measure their clips,
 * and compare the events that were sent. The first group covers input, closing and the events of
 * single buttons. The second builds one request with enough data for whichever window is asked
 * for, and runs it through the whole window table, for layout and texts in six languages and again
 * together with achievement notices. Loops that open windows clear them after each round, as the
 * rounds share one window host.
 */
#include "windows/window_table.h"
#include "windows/windows_test.h"

namespace vantrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using WindowHost = WindowsTest;

TEST_F(WindowHost, AWindowTakesInputOnlyAfterItsPopIn) {
    open({.window_id = "purchase_failed"});
    // The button's place is noted while it can be found, since a tap by name would throw during
    // the next pop-in.
    const Point close = point_of("purchase_failed.button_close");
    windows.clean_windows();

    windows.show_window({.window_id = "purchase_failed"});
    // The two waits bracket the end of the pop-in: the tap at 450 ms is ignored, and the one at
    // 550 ms closes the window.
    wait(450ms);
    EXPECT_FALSE(find("button_close"));
    tap(close);
    EXPECT_THAT(windows.open_ids(), ElementsAre("purchase_failed"));
    wait(100ms);
    tap(close);
    EXPECT_THAT(windows.open_ids(), IsEmpty());
}

TEST_F(WindowHost, OneCloseRemovesTheWholeStackAndFreesItOnceTheFollowUpsHaveRun) {
    const int clips_before = runtime.library.clips_alive();
    open({.window_id = "level_complete", .stars = 3});
    // An unknown id opens nothing, so two of the three requests make up the stack.
    open({.window_id = "no_such_window"});
    open({.window_id = "options"});
    EXPECT_THAT(windows.open_ids(), ElementsAre("level_complete", "options"));
    take_sent();

    tap("options.button_close");
    // The tap hits the top window, yet "stop score" shows that level_complete beneath it is shut
    // down too, before the closing event goes out.
    EXPECT_THAT(take_sent(), ElementsAre("stop score", "WINDOW_CLOSED", "button_click"));
    wait(5s);
    EXPECT_THAT(windows.open_ids(), IsEmpty());
    EXPECT_EQ(runtime.library.clips_alive(), clips_before);
}

TEST_F(WindowHost, AWindowRemovedDuringItsPopInNeverComesBack) {
    windows.show_window({.window_id = "level_complete", .stars = 3});
    wait(200ms);
    windows.clean_windows();
    // Five seconds outlast the pop-in, so a step still scheduled for the removed window would show
    // up as a clip or as a further event.
    wait(5s);
    EXPECT_FALSE(find("level_complete"));
    EXPECT_THAT(sent, ElementsAre("stop score", "UPDATE_ACHIEVEMENT"));
}

TEST_F(WindowHost, EachButtonSendsItsEventsInOrder) {
    const std::string closed = "WINDOW_CLOSED";
    const std::string click = "button_click";
    const RatingEntry energy_gift{.user_id = "9", .gift_id = "energy"};
    // `coins` is what the player owns before the tap, and some rows sit on either side of a price:
    // energy_item2 is bought with 500 and leads to buy_coins with 499, and item_buy1 is bought
    // with 200 and leads to no_coins with 199. Rows run in order on one player, so the second
    // select_language row expects nothing, as French is already chosen.
    const struct {
        WindowParams window;
        const char* button;
        int coins;
        Names sent;
    } cases[] = {
        {{.window_id = "time_out"}, "button_continue", 0, {closed, "SHOW_SCENE", click, "ADS_SHOW"}},
        {{.window_id = "level_failed"}, "button_replay", 0, {closed, "REPLAY_LEVEL", click}},
        {{.window_id = "quit_yes_no"},
         "button_yes",
         0,
         {"SHOW_SCENE", closed, click, "UPDATE_ACHIEVEMENT", "ADS_SHOW"}},
        {{.window_id = "quit_yes_no"}, "button_no", 0, {closed, click}},
        {{.window_id = "final_item"}, "button_close", 0, {"open level_complete", "window_open"}},
        {{.window_id = "level_hint", .hint_id = "similar_items"}, "button_close", 0, {closed, click, "SHOW_HINT"}},
        {{.window_id = "level_hint", .hint_id = "torch"}, "button_continue", 0, {closed, click}},
        {{.window_id = "no_energy"},
         "energy_item2.button_buy",
         500,
         {closed, "coins -500", "UPDATE_ENERGY", "add_hearts"}},
        {{.window_id = "buy_energy"}, "energy_item2.button_buy", 499, {"open buy_coins", "window_open"}},
        {{.window_id = "no_coins"}, "button_add_coins", 0, {"open buy_coins", "window_open"}},
        {{.window_id = "buy_bonus_packs", .bonus_id = "hint"},
         "item_buy1.button_buy",
         200,
         {closed, "coins -200", "UPDATE_BONUS", "add_items"}},
        {{.window_id = "buy_bonus_packs", .bonus_id = "hint"},
         "item_buy1.button_buy",
         199,
         {closed, "open no_coins", "window_open"}},
        {{.window_id = "buy_bonus", .bonus_id = "skip"},
         "button_buy",
         200,
         {closed, "UPDATE_BONUS", "coins -200", "BONUS_USE"}},
        {{.window_id = "buy_special_pack"}, "button_close", 0, {closed}},
        {{.window_id = "super_deal", .timeout = 1min}, "button_close", 0, {"resume music", "stop super_deal", closed}},
        {{.window_id = "no_stars", .level_id = 4},
         "button_unlock",
         500,
         {closed, "coins -500", "UNLOCK_LEVEL", "level_unlock"}},
        {{.window_id = "no_achievements"}, "button_unlock", 499, {"open buy_coins", "window_open"}},
        {{.window_id = "no_achievements"}, "button_view", 0, {closed, "open user_achievements", "window_open"}},
        {{.window_id = "options"}, "button_music", 0, {"mute", click}},
        {{.window_id = "select_language"}, "button_fr", 0, {"UPDATE_LANGUAGE", click}},
        {{.window_id = "select_language"}, "button_fr", 0, {}},
        {{.window_id = "send_gift", .send_gift_user = energy_gift}, "button_send", 0, {click, closed}},
        {{.window_id = "receive_gift", .receive_gift_user = energy_gift},
         "button_continue",
         0,
         {"UPDATE_ENERGY", "add_items", closed}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.window.window_id + '.' + each.button);
        user.coins = each.coins;
        open(each.window);
        take_sent();
        tap(each.button);
        wait(150ms);
        EXPECT_EQ(take_sent(), each.sent);
        windows.clean_windows();
    }
}

/// Every window can be opened, in its place, with what it needs to show.
class WindowsInPlace : public WindowsTest {
protected:
    void set_up(const char* language) {
        game_data.langs = {"en", "ru", "fr", "es", "pt", "de"};
        game_data.coins_invite = 100;
        log_in_locally();
        // The language comes after the log-in, so that loading the player's record cannot replace
        // it.
        user.lang = language;
        runtime.set_language(language);
        game_data.users_info["9"] = {.user_id = "9", .first_name = "Alexandra"};
    }

    void expect_sound_texts() {
        for (const inspect::FoundText& text : inspect::texts(runtime.stage)) {
            EXPECT_TRUE(text.fits) << text.path << ": " << text.text;
            // Fails on a phrase that still holds an unfilled %val, an opening bracket or three
            // question marks.
            EXPECT_THAT(text.text, Not(::testing::ContainsRegex(R"(%val|\[|\?\?\?)"))) << text.path;
            // The smallest coin pack has no discount to show.
            if (!text.path.ends_with("item_buy1.sale_amount")) {
                EXPECT_NE(text.text, "") << text.path;
            }
        }
    }

    struct Variant {
        // `single_bonus_id` goes to buy_bonus, and `bonus_id` to the other windows.
        const char *hint_id, *bonus_id, *single_bonus_id, *gift_id;
    };
    static constexpr Variant variants[] = {{"hint", "hint", "skip", "energy"},
                                           {"torch", "torch", "torch", "hint"},
                                           {"inventory", "bomb", "skip", "bomb"},
                                           {"similar_items", "freeze", "skip", "freeze"}};

    /// The window's request, with its place: over the picture for those that open in a level.
    WindowParams request(std::string_view id, const Variant& variant = variants[0]) {
        const Names shown_in_a_level{"level_complete", "level_bonus",    "final_item", "time_out",
                                     "level_failed",   "level_hint",     "level_info", "buy_special_pack",
                                     "buy_bonus",      "buy_bonus_packs"};
        // The place decides where the window is centred, and the layout test reads it back from
        // `center_pt`. A new window that opens in a level has to be listed above, or it is tested
        // as one centred on the whole stage.
        const bool in_level = std::count(shown_in_a_level.begin(), shown_in_a_level.end(), id) > 0;
        const RatingEntry gift{.user_id = "9", .gift_id = variant.gift_id};
        return {.window_id = std::string(id),
                .center_pt = in_level ? game_data.level_center() : game_data.stage_center(),
                .items_left = 12,
                .hint_id = variant.hint_id,
                .info_content = runtime.library.make("InfoContentHidden"),
                .bonus_id = id == "buy_bonus" ? variant.single_bonus_id : variant.bonus_id,
                .timeout = 2min,
                .random_friends = {"9", "9", "9"},
                .send_gift_user = gift,
                .receive_gift_user = gift};
    }
};

class EveryWindow : public WindowsInPlace, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { set_up(GetParam()); }
};

class NoticeOverWindows : public WindowsInPlace {
protected:
    void SetUp() override { set_up("en"); }
};

TEST_P(EveryWindow, HasItsChildrenAndPhrasesAndFitsTheStage) {
    // Keeps the loop from passing on an empty or shortened table. Whoever adds a window has to
    // raise the number, and to check the window's place in `request`.
    ASSERT_EQ(window_ids().size(), 29U);
    for (const std::string_view id : window_ids()) {
        for (const Variant& variant : variants) {
            SCOPED_TRACE(std::string(id) + ", " + variant.hint_id);
            const bool in_level = request(id).center_pt == game_data.level_center();
            open(request(id, variant));
            expect_sound_texts();
            for (const char* part : {".cover", ".button_close"}) {
                const Rect bounds = find(std::string(id) + part)->stage_bounds();
                EXPECT_TRUE(Stage::area.contains({bounds.x, bounds.y}) &&
                            Stage::area.contains({bounds.right(), bounds.bottom()}))
                    << part;
            }
            if (in_level) {
                EXPECT_LE(find(std::string(id) + ".button_close")->stage_bounds().right(), game_data.dim.imageW)
                    << "over the side panel";
            }
            windows.clean_windows();
        }
    }
}

TEST_P(EveryWindow, AchievementsEachHaveABadgeAndATipThatStaysOnTheAlbum) {
    // The 36 achievements fill three pages. Ids and page buttons count from 1: index 11 is
    // achievement 12 on page 1, and index 12 is achievement 13 on page 2.
    constexpr std::size_t per_page = 12;
    ASSERT_EQ(game_data.achievements.size(), 3 * per_page);
    open({.window_id = "user_achievements"});
    const Rect cover = find("cover")->stage_bounds();
    const Rect album = Rect::between(cover.x + 30, cover.y + 30, cover.right() - 30, cover.bottom() - 30);
    for (std::size_t i = 0; i < game_data.achievements.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        SCOPED_TRACE(id);
        tap("button_page" + std::to_string(i / per_page + 1));
        tap("achievement" + id);
        EXPECT_EQ(text_of("hint_holder.title_txt"), game_data.achievements[id].title[game_data.table_language()]);
        expect_sound_texts();

        const Rect tip = find("hint_holder")->stage_bounds();
        // The intersection equals the tip only when no part of the tip lies outside the album.
        EXPECT_EQ(tip.intersected(album), tip);
        EXPECT_FALSE(tip.overlaps(find("button_close")->stage_bounds()));
        // Wherever the tip is placed to stay on the album, its pointer has to stay within 1 unit,
        // sideways, of the badge's tap point.
        EXPECT_NEAR(find("hint_holder.pointer")->stage_bounds().center().x, point_of("achievement" + id).x, 1);
    }
}

/// What a window asks the player to tap.
void add_controls(const ClipPtr& clip, std::vector<ClipPtr>& controls) {
    // A hidden clip ends the search for all below it, so a button inside a hidden parent does not
    // count.
    if (!clip->visible()) return;
    if (clip->name().starts_with("button") || clip->name().starts_with("box_item")) controls.push_back(clip);
    for (const ClipPtr& child : clip->children()) add_controls(child, controls);
}

TEST_F(NoticeOverWindows, LeavesTheControlsOfEveryWindowToThePlayerAndComesOnceTheWindowsHaveClosed) {
    windows.on(scope, PAUSE_GAME, [this] { achievements.windows_changed(); });
    achievements.update_manager(windows, runtime.stage.root()->add(runtime.library.make_layer()));
    const auto notice = [this]() -> const Clip* {
        const ClipPtr holder = find("achievement_holder");
        return holder ? holder->parent() : nullptr;
    };
    // The amounts are added to the player's counts, so each round first resets
    // `user.achievements`; otherwise goals reached in an earlier round would bring no new notice.
    const auto reach_three = [this] {
        for (const auto& [kind, amount] : {std::pair{"items", 20}, {"hint", 3}, {"bomb", 2}})
            achievements.update_achievement({.kind = kind, .amount = amount, .delta = true});
    };
    for (const std::string_view id : window_ids()) {
        // The notice may have to make way for a new window, or hold back for one that is already
        // there.
        for (const bool shown_first : {true, false}) {
            SCOPED_TRACE(std::string(id) + (shown_first ? ", the notice first" : ", the window first"));
            user.achievements = {};
            if (shown_first) reach_three();
            windows.show_window(request(id));
            if (!shown_first) reach_three();
            // `waited` lags one step behind the clock: the first overlap check, at 250, happens
            // 300 ms after the loop starts, and the last one at 4 s.
            for (Duration waited = 0ms; waited < 4s; waited += 50ms) {
                wait(50ms);
                const Clip* shown = notice();
                // While the window pops in it takes no input, and the notice has that long to make way.
                if (!shown || waited < 250ms) continue;
                std::vector<ClipPtr> controls;
                add_controls(windows.view(), controls);
                for (const ClipPtr& control : controls) {
                    ASSERT_FALSE(control->stage_bounds().overlaps(shown->stage_bounds()))
                        << control->name() << " at " << waited.count() << " ms";
                }
            }
            // A box must still take a tap after the notices have come up. The log is emptied
            // first, so that "case_open" has to come from this tap.
            if (id == "level_bonus") {
                take_sent();
                tap("box_item1");
                EXPECT_THAT(take_sent(), ::testing::Contains("case_open"));
            }
            windows.clean_windows();
            // With the windows gone the manager is told by hand, and a notice then has to appear
            // within 4 s.
            achievements.windows_changed();
            EXPECT_TRUE(wait_until([&] { return notice() != nullptr; }, 4s)) << "the notices wait for good";
            // Gives the notices time to run out, so that they do not carry over into the next
            // round.
            wait(15s);
        }
    }
}

// The language code ends the test's name, in place of a bare index. A new language needs an entry
// here and in `langs`.
INSTANTIATE_TEST_SUITE_P(InLanguage, EveryWindow, ::testing::Values("en", "ru", "fr", "es", "pt", "de"),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace vantrel::test
