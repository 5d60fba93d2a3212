#pragma once

#include "utils/photo_loader.h"

namespace vantrel {

/// One cell of the friends' rating: a picture and a score. A tap opens the friend's profile, or invites a friend
/// who does not play yet.
class RatingUserLeft final : public Widget {
public:
    /// The score of a friend who has yet to be invited.
    static constexpr int not_playing = -1;

    explicit RatingUserLeft(GameData& shared);

    void update_item(const RatingEntry& entry);
    void update_score(int score);
    /// Empty when the entry names nobody.
    const std::string& get_user_id() const { return entry_.user_id; }
    int get_score() const { return entry_.score; }
    /// Loads once for each `update_item`.
    void photo_load() { photo_.photo_load(); }
    void update_language();

private:
    /// Empty for someone whom the network has not described.
    UserInfo user_info() const;
    void visit();

    PhotoLoader photo_;
    RatingEntry entry_;
};

}  // namespace vantrel
