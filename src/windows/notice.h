#pragma once

#include "windows/game_window.h"

namespace vantrel {

/// A window that only tells the player something.
class NoticeWindow : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;
};

/// What was bought for money has been credited.
using PurchaseComplete = NoticeWindow;
/// A purchase for money did not go through.
using PurchaseFailed = NoticeWindow;
/// A level could not be opened, and cost nothing.
using LevelUnloaded = NoticeWindow;
/// The levels before this one have not been passed.
using LevelInavailable = NoticeWindow;

}  // namespace vantrel
