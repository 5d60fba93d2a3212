#pragma once

#include <list>
#include <optional>
#include <string>

#include "utils/photo_loader.h"
#include "windows/game_window.h"

namespace vantrel {

/// A friend's picture and first name; a click invites them. For an unknown friend it stays as authored.
class UserInvite final : public Widget {
public:
    UserInvite(GameData& shared, ClipPtr placed, const std::string& user_id);

private:
    PhotoLoader photo_;
};

/// Suggests up to three friends to invite. It stays open until the network reports the invitations.
class InviteFriends final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    ClipPtr cell(std::size_t index) const;
    void center_cells(std::size_t shown);

    std::list<UserInvite> friends_;
};

/// The base of the two windows that show a friend and a gift.
class GiftWindow : public GameWindow {
public:
    using GameWindow::GameWindow;

protected:
    /// Also fills the title and wires the close button.
    void show_gift(const RatingEntry& gift);

private:
    std::optional<UserInvite> friend_;
};

/// Offers to send a friend a gift.
class SendGift final : public GiftWindow {
public:
    using GiftWindow::GiftWindow;
    void init(const WindowParams& params) override;
};

/// Hands over a friend's gift. Closed without taking it, the gift waits for the next time.
class ReceiveGift final : public GiftWindow {
public:
    using GiftWindow::GiftWindow;
    void init(const WindowParams& params) override;
};

/// Announces the coins that invitations have earned.
class CoinsInviteAdded final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;
};

}  // namespace vantrel
