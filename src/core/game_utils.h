#pragma once

#include "core/content_loader.h"
#include "core/economy.h"
#include "core/phrases.h"
#include "core/statistics.h"
#include "core/table_readers.h"

namespace vantrel {

/// The one service behind `game_data.utils`. Each of its jobs is a class of its own.
/// Sends LOADING, ADD_LOADING, LOADED and SHOW_TOP_BOTTOM_BANNER.
class GameUtils final : public EventSource,
                        public Statistics,
                        public Economy,
                        public TableReaders,
                        public Phrases,
                        public ContentLoader {
public:
    explicit GameUtils(GameData& game_data)
        : Statistics(game_data),
          Economy(game_data, *this, *this),
          TableReaders(game_data),
          Phrases(game_data),
          ContentLoader(game_data, *this, *this) {}
};

}  // namespace vantrel
