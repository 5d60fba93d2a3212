/*
 * Maps window ids to the classes that implement them. Each row pairs a window's names with a
 * function that constructs it, and a lookup walks the rows until the id matches. The same table
 * supplies the list of known ids, so a new window needs its header and one row here.
 */
#include "windows/window_table.h"

#include "windows/bonus_shop.h"
#include "windows/coin_shop.h"
#include "windows/energy_shop.h"
#include "windows/level_bonus.h"
#include "windows/level_complete.h"
#include "windows/level_end.h"
#include "windows/level_help.h"
#include "windows/level_locks.h"
#include "windows/notice.h"
#include "windows/settings.h"
#include "windows/social.h"
#include "windows/special_offers.h"
#include "windows/user_achievements.h"

namespace vantrel {
namespace {

// Gives every window class a factory of the same signature, so that plain function pointers can
// sit in a constant table. The class must be constructible from the game data and the names, which
// the windows get by inheriting their base's constructors.
template <class Window>
std::unique_ptr<GameWindow> build(GameData& game_data, const WindowNames& names) {
    return std::make_unique<Window>(game_data, names);
}

struct WindowKind {
    WindowNames names;
    std::unique_ptr<GameWindow> (*make)(GameData&, const WindowNames&);
};

// Ids must be unique, since the first match wins. `PurchaseComplete`, `PurchaseFailed`,
// `LevelUnloaded` and `LevelInavailable` are aliases of `NoticeWindow`, so those four rows build
// the same class and differ just in their names. The table lasts as long as the program, so
// references to its names stay valid.
constexpr WindowKind window_kinds[] = {
    {{"level_complete", "LevelComplete"}, build<LevelComplete>},
    {{"level_bonus", "LevelBonus"}, build<LevelBonus>},
    {{"final_item", "FinalItem"}, build<FinalItem>},
    {{"time_out", "TimeOut"}, build<TimeOut>},
    {{"level_failed", "LevelFailed"}, build<LevelFailed>},
    {{"quit_yes_no", "QuitYesNo"}, build<QuitYesNo>},
    {{"level_hint", "LevelHint"}, build<LevelHint>},
    {{"level_info", "LevelInfo"}, build<LevelInfoWindow>},
    {{"purchase_complete", "PurchaseComplete"}, build<PurchaseComplete>},
    {{"purchase_failed", "PurchaseFailed"}, build<PurchaseFailed>},
    {{"level_unloaded", "PurchaseFailed", "level_unloaded"}, build<LevelUnloaded>},
    {{"buy_energy", "BuyEnergy"}, build<BuyEnergy>},
    {{"no_energy", "NoEnergy", "buy_energy"}, build<NoEnergy>},
    {{"buy_coins", "BuyCoins"}, build<BuyCoins>},
    {{"no_coins", "NoCoins"}, build<NoCoins>},
    {{"buy_bonus_packs", "BuyBonusPacks"}, build<BuyBonusPacks>},
    {{"buy_bonus", "BuyBonus"}, build<BuyBonus>},
    {{"buy_special_pack", "BuySpecialPack"}, build<BuySpecialPack>},
    {{"super_deal", "SuperDeal"}, build<SuperDeal>},
    {{"level_inavailable", "LevelInavailable"}, build<LevelInavailable>},
    {{"no_stars", "NoStars"}, build<NoStars>},
    {{"no_achievements", "NoAchievements"}, build<NoAchievements>},
    {{"options", "Options"}, build<OptionsWindow>},
    {{"select_language", "SelectLanguage"}, build<SelectLanguage>},
    {{"user_achievements", "UserAchievements"}, build<UserAchievements>},
    {{"invite_friends", "InviteFriends"}, build<InviteFriends>},
    {{"send_gift", "SendGift"}, build<SendGift>},
    {{"receive_gift", "ReceiveGift"}, build<ReceiveGift>},
    {{"coins_invite_added", "CoinsInviteAdded"}, build<CoinsInviteAdded>},
};

}  // namespace

// The caller owns the window and must still call `init`. An unknown id gives null, so the result
// has to be checked before use.
std::unique_ptr<GameWindow> make_window(GameData& game_data, std::string_view window_id) {
    for (const WindowKind& kind : window_kinds) {
        if (kind.names.window_id == window_id) return kind.make(game_data, kind.names);
    }
    return nullptr;
}

// Returns the ids in table order.
std::vector<std::string_view> window_ids() {
    std::vector<std::string_view> ids;
    for (const WindowKind& kind : window_kinds) ids.push_back(kind.names.window_id);
    return ids;
}

}  // namespace vantrel
