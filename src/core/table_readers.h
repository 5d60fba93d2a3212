#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "config/tables.h"

namespace vantrel {

/// Turns the XML of the five content tables into their records, keeping the configured languages only.
/// Each reader throws std::runtime_error for a document that is malformed or nested absurdly deep.
class TableReaders {
public:
    explicit TableReaders(const Config& config) : config_(config) {}

    std::vector<LevelRecord> read_levels(std::string_view xml) const;
    std::vector<LevelNameRecord> read_level_names(std::string_view xml) const;
    std::map<std::string, HistoryRecord> read_history(std::string_view xml) const;
    std::map<std::string, AchievementRecord> read_achievements(std::string_view xml) const;
    PhraseTable read_language(std::string_view xml) const;

private:
    const Config& config_;
};

}  // namespace vantrel
