#pragma once

#include <map>
#include <ostream>

#include "engine/host.h"
#include "host/desktop/files.h"

namespace vantrel {

/// Another game holds the store's folder.
struct StoreInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The local store as `<name>.json` in a folder, with a spare copy in `<name>.json.bak`. Files are only ever
/// replaced whole, so a kill or a full disk leaves the old or the new one. A damaged file is never replaced
/// before its bytes are safe in a `<name>.json.damaged-<n>` of their own.
class FileStore final : public Store {
public:
    /// Damage and failed writes are reported to `warnings`.
    FileStore(std::filesystem::path folder, std::ostream& warnings) : folder_(std::move(folder)), warnings_(warnings) {}
    ~FileStore() override;

    /// Throws StoreInUse while another game has the folder open, and std::runtime_error when the folder cannot be
    /// had or the file is there but cannot be read: playing on would overwrite it.
    void open(const std::string& name) override;
    std::optional<std::string> read(const std::string& key,
                                    const std::function<bool(std::string_view)>& is_sound) override;
    void write(const std::string& key, std::string json) override;
    void remove(const std::string& key) override;

    /// Puts what has been written on disk. After a failure, the next write and the exit try again.
    void flush();

private:
    /// JSON texts by key.
    using Values = std::map<std::string, std::string>;

    static std::optional<Values> parse(std::string_view text);
    std::filesystem::path file(const std::string& suffix = "") const { return folder_ / (name_ + ".json" + suffix); }
    void load();
    void note_damage();
    void set_damaged_aside();
    void save();
    void replace(const std::filesystem::path& path, std::string_view text, bool synced) const;

    std::filesystem::path folder_;
    std::ostream& warnings_;
    std::string name_;
    /// Holds the lock that keeps a second game out.
    std::optional<Descriptor> open_folder_;
    Values values_;
    /// The spare copy and the file's own bytes, as they were at the start.
    Values spare_;
    std::optional<std::string> found_;
    bool damaged_ = false;
    bool changed_ = false;
    bool failed_ = false;
};

}  // namespace vantrel
