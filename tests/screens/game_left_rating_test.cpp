/*
 * Tests the panel that ranks the player among friends, from the layout sums to scrolling, pictures
 * and invitations. The panel asks the server for its rating, so fill() calls update_rating() and
 * then answers the request it made. Cells come in order of rank, highest score first, with friends
 * to invite after the players.
 */
#include "screens/game_left_rating.h"

#include "support/services_test.h"

namespace vantrel::test {
namespace {

TEST(RatingLayout, SharesTheHeightBetweenCellsAndButtons) {
    EXPECT_EQ(RatingLayout::fit(500, 60, 40, 3), (RatingLayout{7, 3, 4}));
    EXPECT_EQ(RatingLayout::fit(500, 60, 40, 10), (RatingLayout{1, 7, 5}));
    EXPECT_EQ(RatingLayout::fit(70, 60, 40, 3), (RatingLayout{1, 0, 0})) << "a single row has no gaps";
}

class Rating : public ServicesTest {
protected:
    Rating() {
        log_in_to_server();
        api.social = true;
        runtime.stage.root()->add(panel.view());
    }

    /// Players "1" to `count`, of whom the first has the lowest score: 10 for each step.
    void fill(int count) {
        Json rating = Json::array();
        // With nine players, "9" has 90 points and comes first, and "7" has 70 and comes third.
        for (int id = 1; id <= count; ++id) rating.push_back({{"user_id", std::to_string(id)}, {"score", id * 10}});
        panel.update_rating();
        answer_server({{"success", true}, {"rating", rating}});
    }

    const std::vector<ClipPtr>& cells() const { return panel.view()->child("rating_holder")->children(); }
    void tap_cell(int index) { tap(cells()[index]->stage_bounds().center()); }

    GameLeftRating panel{game_data};
};

TEST_F(Rating, ASecondFillReplacesTheFirstAndScrollingEndsAtTheLastCell) {
    fill(3);
    fill(120);
    // The list stops at 99 cells. The three of the first fill are gone, and there is still one
    // invitation beneath, not two.
    ASSERT_EQ(cells().size(), 99u);
    EXPECT_EQ(panel.view()->child("invite_holder")->children().size(), 1u);

    // More taps than there are cells, to push against the end of the list.
    for (int i = 0; i < 130; ++i) tap("button_scroll_down");
    wait(400ms);
    const Rect window = panel.view()->child("mask_holder")->stage_bounds();
    EXPECT_NEAR(cells().back()->stage_bounds().bottom(), window.bottom(), 6);
}

TEST_F(Rating, ThePlayerClimbsPastTheFriendsTheyOvertake) {
    fill(9);
    const ClipPtr own = cells()[2];
    // 85 lies between the 90 and the 80 of the first two, so the third cell must climb one place.
    user.levels_passed["vantrel"] = {{.stars = 1, .score = 85}};
    panel.update_user_score();
    // Taken before any time passes, while the cells still stand in their old places.
    const double second_place = cells()[1]->y();
    wait(600ms);
    EXPECT_EQ(own->field("txt_score")->text(), "85");
    EXPECT_EQ(own->y(), second_place);
}

TEST_F(Rating, OpensOnlyWebAddressesAndInvitesThoseWhoDoNotPlay) {
    game_data.users_info["3"] = {.url_profile = "https://friends.test/3", .pic_big = "https://friends.test/3.jpg"};
    game_data.users_info["2"] = {.url_profile = "file:///etc/passwd", .pic_big = "icon.png"};
    game_data.users_info["1"] = {.url_profile = "javascript:alert(1)", .pic_big = "https://friends.test/1.gif"};
    game_data.invitable_friends = {"40"};
    fill(3);
    // Cells 0 to 2 are players "3", "2" and "1", and cell 3 is the friend to invite.
    for (int i = 0; i < 4; ++i) tap_cell(i);

    EXPECT_EQ(host.opened_addresses, Names{"https://friends.test/3"});
    ASSERT_EQ(api.invitations.size(), 1u);
    EXPECT_EQ(api.invitations[0].user_id, "40");
    // Only 3.jpg is asked for: neither the bare file name nor the .gif leads to a request.
    ASSERT_EQ(host.requests.size(), 1u);

    EXPECT_TRUE(find("spinner"));
    host.take_request("3.jpg").on_done({.ok = true, .body = "200x100"});
    wait(20ms);
    EXPECT_FALSE(find("spinner"));
    const double frame = find("photo_mask")->width();
    // The 200x100 picture is scaled until its shorter side fills the frame, which makes it twice
    // as wide as the mask.
    EXPECT_EQ(find("photo_loader.picture")->size(), (Size{2 * frame, frame}));
}

TEST_F(Rating, LoadsOnlyThePicturesInView) {
    // The address is the same for all, yet each cell asks for itself, so the requests count the
    // cells that have come into view.
    for (int id = 1; id <= 20; ++id) game_data.users_info[std::to_string(id)].pic_big = "https://friends.test/face.png";
    fill(20);
    const std::size_t in_view = host.requests.size();
    EXPECT_LT(in_view, 10u);
    for (const char* button : {"button_scroll_down", "button_scroll_up", "button_scroll_down"}) tap(button);
    // The first step down brings in one new cell. Going back up and down again shows cells that
    // have already asked.
    EXPECT_EQ(host.requests.size(), in_view + 1);
}

}  // namespace
}  // namespace vantrel::test
