#pragma once

#include <memory>
#include <vector>

#include "screens/rating_user_left.h"

namespace vantrel {

/// How the rating's cells, and the invitation buttons below them, share the height of the list.
struct RatingLayout {
    /// At least one button stands below the cells, and more fill whatever room the cells leave.
    static RatingLayout fit(double height, double cell_height, double button_height, int cells);

    int buttons = 0;
    int visible_cells = 0;
    int spacing = 0;

    friend bool operator==(const RatingLayout&, const RatingLayout&) = default;
};

/// The side panel that ranks the player among their friends, and lets them invite more. Sends SOUND_EVENT.
class GameLeftRating final : public Widget {
public:
    /// The strip at the stage's left edge that the panel takes. It also paints the margins that are left above
    /// and below the other screens when those shrink to make room for it.
    static constexpr double width = 104;

    explicit GameLeftRating(GameData& shared);

    /// Asks for the rating, and shows it in place of any earlier one when it comes.
    void update_rating();
    /// Moves the player's own cell to the place that their total score has earned.
    void update_user_score();
    void update_language();

private:
    void fill(std::vector<RatingEntry> rating);
    void lay_out();
    ClipPtr add_invite_button();
    void scroll_by(int cells);
    void load_visible_photos();
    int cell_count() const { return static_cast<int>(cells_.size()); }

    ClipPtr list_;
    /// Where the list shows, in the panel's coordinates.
    Rect area_;
    /// In display order.
    std::vector<std::unique_ptr<RatingUserLeft>> cells_;
    int visible_cells_ = 0;
    double cell_pitch_ = 0;
    /// The first visible cell.
    int offset_ = 0;
    /// Owns the listeners and animations of one fill.
    Scope filling_;
};

}  // namespace vantrel
