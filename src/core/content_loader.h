#pragma once

#include <functional>
#include <string>

#include "config/game_data.h"
#include "core/table_readers.h"
#include "utils/events.h"
#include "utils/utils.h"

namespace vantrel {

/// Brings the content into `game_data`, from the embedded registry or by address. Whatever comes by address
/// answers later, so callbacks must come from the caller's `Scope::callback`. Failures are traced.
class ContentLoader {
public:
    /// What a level's icon measures on the stage, from its top-left corner.
    static constexpr Rect icon_box{0, 0, 250, 188};

    /// LOADING, ADD_LOADING and LOADED go out through `events`.
    ContentLoader(GameData& game_data, const TableReaders& readers, EventSource& events)
        : game_data_(game_data), readers_(readers), events_(events), net_(game_data.runtime) {}

    /// Loads the five tables, and with embedded content the sounds, icons and scene classes too.
    /// Never calls back when a table cannot be had.
    void load_global_resources(const Action& on_complete);
    /// Reads the levels table again, by address, in place of the one read at the start.
    void load_levels_xml();
    /// Calls back, at once for an embedded scene, with a new instance of the level's scene; with null when that fails.
    void load_level_scene(int level_id, std::function<void(ClipPtr)> on_complete);
    /// The same for the scene file at an address.
    void load_swf(const std::string& url, std::function<void(ClipPtr)> on_complete);
    /// Calls back, at once for an embedded icon, with a clip of `icon_box`; never when that fails.
    void load_level_icon(int level_id, std::function<void(ClipPtr)> on_complete);

private:
    struct Table {
        /// Below the tables' folder.
        std::string path;
        std::function<void(std::string_view xml)> store;
    };

    Table levels_table(const std::string& folder);
    std::vector<Table> tables();
    bool read_table(const Table& table, std::string_view xml) const;
    void load_xml(const Table& table, const std::function<void(bool loaded)>& on_done);
    bool load_embedded();
    ClipPtr make_scene(const std::string& name, const SceneClass& scene_class) const;

    GameData& game_data_;
    const TableReaders& readers_;
    EventSource& events_;
    Utils net_;
};

}  // namespace vantrel
