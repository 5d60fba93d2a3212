/*
 * Keeps the store's values in memory as JSON texts and saves them together as one object. `open`
 * locks the folder and loads the file, reads and writes then touch only the map, and `flush` goes
 * to the disk when `changed_` is set. Damage is merely noted when it is found; the next flush puts
 * the original bytes aside before it saves.
 */
#include "host/desktop/file_store.h"

#include <fcntl.h>

#include <nlohmann/json.hpp>

#include "engine/json.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr const char* spare_suffix = ".bak";

}  // namespace

FileStore::~FileStore() {
    // A failed flush leaves `changed_` cleared, so `failed_` has to bring about the last attempt.
    changed_ = changed_ || failed_;
    flush();
}

std::optional<FileStore::Values> FileStore::parse(std::string_view text) {
    const Json json = parse_json(text);
    if (!json.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : json.items()) values[key] = json_text(value);
    return values;
}

void FileStore::open(const std::string& name) {
    if (name.find('/') != std::string::npos) throw std::runtime_error("the store's name must not contain a slash");
    // Pending values must go out while `name_` still leads to the old file.
    flush();
    name_ = name;
    const auto failed = [](const std::string& what, const std::system_error& error) {
        return std::runtime_error(what + ": " + error.code().message());
    };
    try {
        fs::create_directories(folder_);
        open_folder_.emplace(folder_, O_RDONLY | O_DIRECTORY);
    } catch (const std::system_error& error) {
        // Without a descriptor `flush` does nothing, so after a failed `open` no file can be
        // overwritten.
        open_folder_.reset();
        throw failed("cannot open the save folder " + folder_.string(), error);
    }
    if (!open_folder_->try_lock()) {
        open_folder_.reset();
        throw StoreInUse("the game is already running with the saves in " + folder_.string());
    }
    try {
        load();
    } catch (const std::system_error& error) {
        open_folder_.reset();
        throw failed("cannot read " + file().string(), error);
    } catch (...) {
        open_folder_.reset();
        throw;
    }
}

void FileStore::load() {
    values_.clear();
    found_ = read_if_present(file());
    // The game never removes the file, so without it the player wants a fresh start.
    if (!found_) return;
    spare_ = parse(read_if_present(file(spare_suffix)).value_or("")).value_or(Values{});
    const std::optional<Values> values = parse(*found_);
    values_ = values.value_or(spare_);
    if (!values) note_damage();
}

void FileStore::note_damage() {
    // The bytes are set aside once: after that `found_` is empty, and further damage only asks for
    // a new save.
    damaged_ = found_.has_value();
    changed_ = true;
}

std::optional<std::string> FileStore::read(const std::string& key,
                                           const std::function<bool(std::string_view)>& is_sound) {
    const auto value = values_.find(key);
    if (value == values_.end()) return std::nullopt;
    if (is_sound(value->second)) return value->second;

    note_damage();
    const auto spare = spare_.find(key);
    // The sound spare value also replaces the damaged one in the map, so the next save repairs the
    // file.
    if (spare != spare_.end() && is_sound(spare->second)) return value->second = spare->second;
    values_.erase(value);
    return std::nullopt;
}

void FileStore::write(const std::string& key, std::string json) {
    std::string& value = values_[key];
    // After a failure even an unchanged value asks for a save, since the disk may lack it.
    changed_ = changed_ || failed_ || value != json;
    value = std::move(json);
}

void FileStore::remove(const std::string& key) {
    // `erase` stands first because `||` would skip it if `changed_` were already true.
    changed_ = values_.erase(key) > 0 || changed_;
}

void FileStore::flush() {
    // The flag is cleared before the attempt, so a full disk is not tried again, with a warning,
    // at each call.
    if (!open_folder_ || !std::exchange(changed_, false)) return;
    try {
        // If setting aside throws, `save` is not reached and the damaged file stays where it is.
        if (damaged_) set_damaged_aside();
        save();
        failed_ = false;
    } catch (const std::system_error& error) {
        failed_ = true;
        warnings_ << "vantrel: cannot save " << file().string() << ": " << error.code().message() << std::endl;
    }
}

void FileStore::set_damaged_aside() {
    fs::path aside;
    // The first free number is taken: with `.damaged-1` there, the copy becomes `.damaged-2`.
    for (int number = 1; aside.empty() || fs::exists(aside); ++number)
        aside = file(".damaged-" + std::to_string(number));
    replace(aside, *found_, true);
    found_.reset();
    damaged_ = false;
    warnings_ << "vantrel: " << file().string() << " was damaged, and is kept as " << aside.filename().string()
              << std::endl;
}

void FileStore::save() {
    std::vector<std::string> members;
    // Values are JSON already and only keys need quoting: key `a` with the text `0.5` gives
    // `{"a":0.5}`.
    for (const auto& [key, value] : values_) members.push_back(json_text(key) + ':' + value);
    const std::string text = '{' + join(members, ",") + "}\n";
    replace(file(), text, true);
    // The spare is worth no second wait for the disk: a power cut that spoils it leaves the file itself whole.
    replace(file(spare_suffix), text, false);
}

// The draft lies in the same folder because a rename cannot cross file systems. Its bytes are
// synced before the rename, or a power cut could leave the final name on an incomplete file.
void FileStore::replace(const fs::path& path, std::string_view text, bool synced) const {
    const fs::path temporary = file(".tmp");
    try {
        const Descriptor draft(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        draft.write_all(text);
        if (synced) draft.sync();
    } catch (const std::system_error&) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    fs::rename(temporary, path);
    // The rename is a change to the folder, which needs a sync of its own to last.
    if (synced) open_folder_->sync();
}

}  // namespace vantrel
