/*
 * Fills the game data with tables, level scenes and icons, taken from the embedded content or
 * fetched by address. Both ways of loading the tables share one list of paths and store functions,
 * so a table is parsed the same wherever its text comes from. Scenes and icons are picked by level
 * index, and those without embedded content fall back to an address. Loading events go out around
 * the fetches, not for embedded content.
 */
#include "core/content_loader.h"

#include <stdexcept>

#include "core/embedded_content_vantrel.h"
#include "engine/strings.h"

namespace vantrel {

ContentLoader::Table ContentLoader::levels_table(const std::string& folder) {
    return {folder + "levels_" + game_data_.location_id + ".xml", [this](std::string_view xml) {
                std::vector<LevelRecord> levels = readers_.read_levels(xml);
                // Thrown before the assignment, so an empty table leaves the levels already held
                // in place; read_table catches it and traces it.
                if (levels.empty()) throw std::runtime_error("it has no levels");
                game_data_.levels[game_data_.location_id] = std::move(levels);
            }};
}

std::vector<ContentLoader::Table> ContentLoader::tables() {
    const std::string& location = game_data_.location_id;
    return {
        {"global/language.xml", [this](std::string_view xml) { game_data_.language = readers_.read_language(xml); }},
        {"global/achievements.xml",
         [this](std::string_view xml) { game_data_.achievements = readers_.read_achievements(xml); }},
        {"local/history_" + location + ".xml",
         [this, location](std::string_view xml) { game_data_.history[location] = readers_.read_history(xml); }},
        levels_table("local/"),
        {"local/names_" + location + ".xml",
         [this, location](std::string_view xml) { game_data_.level_names[location] = readers_.read_level_names(xml); }},
    };
}

bool ContentLoader::read_table(const Table& table, std::string_view xml) const {
    try {
        // The store functions assign after their reader has returned, so a table that throws
        // leaves the earlier data as it was.
        table.store(xml);
        return true;
    } catch (const std::runtime_error& error) {
        game_data_.runtime.trace("the table " + table.path + " cannot be read: " + error.what());
        return false;
    }
}

void ContentLoader::load_xml(const Table& table, const std::function<void(bool loaded)>& on_done) {
    // The table is copied into the callback, because the answer comes after the caller's list of
    // tables is gone.
    const auto on_text = [this, table, on_done](const std::string& xml) { on_done(read_table(table, xml)); };
    net_.request({.url = game_data_.urls.xml + table.path}, on_text, [on_done] { on_done(false); });
}

bool ContentLoader::load_embedded() {
    const EmbeddedContentVantrel content(game_data_.runtime);
    game_data_.audio_manager->append_library(EmbeddedContentVantrel::get_audio_library());
    game_data_.level_icons = content.get_level_icons();
    for (const Table& table : tables()) {
        if (!read_table(table, content.get_xml(table.path).value_or(""))) return false;
    }
    std::vector<LevelRecord>& levels = game_data_.levels[game_data_.location_id];
    const std::vector<SceneClass> scenes = content.get_levels();
    // Scenes match levels by position. With 12 levels and 10 scenes, the last two levels get no
    // class here and load_level_scene goes by their swf name. This must follow the tables, which
    // create the levels.
    for (std::size_t i = 0; i < std::min(levels.size(), scenes.size()); ++i) levels[i].swc = scenes[i];
    return true;
}

void ContentLoader::load_global_resources(const Action& on_complete) {
    if (game_data_.embedded_content) {
        if (load_embedded()) on_complete();
        return;
    }
    events_.send(LOADING);
    const std::vector<Table> wanted = tables();
    // The callbacks share this count, which starts at 5. Each table stored takes one off, and the
    // one that reaches 0 completes the load. A table that fails takes nothing off, so the count
    // stays above 0 and completion does not come.
    const auto missing = std::make_shared<std::size_t>(wanted.size());
    for (const Table& table : wanted) {
        load_xml(table, [this, missing, on_complete](bool loaded) {
            if (!loaded || --*missing > 0) return;
            on_complete();
            events_.send(LOADED);
        });
    }
}

void ContentLoader::load_levels_xml() {
    load_xml(levels_table(""), [](bool) {});
}

ClipPtr ContentLoader::make_scene(const std::string& name, const SceneClass& scene_class) const {
    try {
        return scene_class();
    } catch (const std::runtime_error& error) {
        // The error becomes a null scene, so whoever waits for the scene is still called back.
        game_data_.runtime.trace("the scene " + name + " cannot be read: " + error.what());
        return nullptr;
    }
}

void ContentLoader::load_level_scene(int level_id, std::function<void(ClipPtr)> on_complete) {
    const std::vector<LevelRecord>& levels = game_data_.location_levels();
    if (level_id >= std::ssize(levels)) return on_complete(nullptr);
    const LevelRecord& level = levels[static_cast<std::size_t>(level_id)];
    if (level.swc) return on_complete(make_scene(level.swf, level.swc));
    load_swf(game_data_.urls.levels + game_data_.location_id + '/' + level.swf, std::move(on_complete));
}

void ContentLoader::load_swf(const std::string& url, std::function<void(ClipPtr)> on_complete) {
    const auto finish = [this, on_complete = std::move(on_complete)](ClipPtr scene) {
        // Sent for a failed load too, so that each ADD_LOADING is matched by one LOADED.
        events_.send(LOADED, {.amount = 1});
        on_complete(std::move(scene));
    };
    const auto on_bytes = [this, url, finish](const std::string& bytes) {
        Library& library = game_data_.runtime.library;
        // The bytes are parsed inside the function given to make_scene, so that damaged bytes end
        // in a null scene and not in an exception.
        finish(make_scene(url, [&] { return library.make(library.read_scene(bytes)); }));
    };
    const auto on_progress = [this](Progress progress) {
        // Without a known total there is no percentage to give, and a total of 0 would have to be
        // divided by.
        events_.send(LOADING, {.percents = progress.total > 0 ? std::optional(progress.percents()) : std::nullopt});
    };
    events_.send(ADD_LOADING);
    net_.file_load(
        url, on_bytes, [finish] { finish(nullptr); }, on_progress);
}

void ContentLoader::load_level_icon(int level_id, std::function<void(ClipPtr)> on_complete) {
    const auto deliver = [this, on_complete = std::move(on_complete)](const PicturePtr& picture) {
        on_complete(game_data_.runtime.library.make_image(picture, icon_box));
    };
    if (level_id < std::ssize(game_data_.level_icons))
        return deliver(game_data_.level_icons[static_cast<std::size_t>(level_id)]);

    const std::string& location = game_data_.location_id;
    const auto record = game_data_.location_data.find(location);
    const std::string extension = record == game_data_.location_data.end()
                                      ? LocationRecord::baked_icons_ext
                                      : record->second.level_icons_ext.value_or(LocationRecord::baked_icons_ext);
    // Level ids count from 0 and the icon files from 1: level 0 asks for number 1.
    net_.picture_load(game_data_.urls.level_icons + location + '/' + two_digits(level_id + 1) + '.' + extension,
                      [deliver](const DecodedPicture& icon) { deliver(icon.picture); });
}

}  // namespace vantrel
