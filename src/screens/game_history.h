#pragma once

#include <optional>

#include "utils/component.h"

namespace vantrel {

struct HistoryCheck {
    bool show_history = false;
};

inline constexpr EventType<HistoryCheck> HISTORY_CHECKED{"HISTORY_CHECKED"};
inline constexpr EventType<HistoryParams> HISTORY_FINISHED{"HISTORY_FINISHED"};

/// Tells a story: its illustration, and its pages one after the other in the player's language. A tap turns the
/// page early. Sends HISTORY_CHECKED, HISTORY_FINISHED and SOUND_EVENT.
class GameHistory final : public Widget {
public:
    explicit GameHistory(GameData& shared);

    /// Answers on the next frame whether there is a story with this id.
    void check_history(const HistoryParams& params);
    /// HISTORY_FINISHED follows once, unless another story or `destroy` comes first.
    void start_history(const HistoryParams& params);
    void update_language();
    /// Ends a running story or check without a word.
    void destroy();

private:
    /// False when the story has no illustration.
    bool turn_to(int history_id);
    void show_next_page();
    void finish();

    ClipPtr histories_;
    /// The story being told, whose end has yet to be reported.
    std::optional<HistoryParams> story_;
    HistoryRecord pages_;
    std::size_t next_page_ = 0;
    /// Owns the fades and the hold of the page.
    Scope page_;
    Task check_;
};

}  // namespace vantrel
