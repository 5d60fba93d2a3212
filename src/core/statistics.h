#pragma once

#include <optional>
#include <string>
#include <variant>

#include "config/game_data.h"
#include "utils/utils.h"

namespace vantrel {

struct StatRecord {
    using Info = std::variant<std::string, int>;

    std::string type;
    /// The next level to pass, when absent or negative.
    std::optional<int> level_id;
    Info info1;
    Info info2;
    double price = 0;
};

/// Reports what a player with an account does, and the errors that they meet, to the game's operators.
class Statistics {
public:
    explicit Statistics(GameData& game_data) : game_data_(game_data), net_(game_data.runtime) {}

    void update_stat(const StatRecord& record);
    /// Notes a screen or window for the next error report.
    void update_stack(const std::string& id);
    void flash_error(const std::string& message);

private:
    GameData& game_data_;
    Utils net_;
};

}  // namespace vantrel
