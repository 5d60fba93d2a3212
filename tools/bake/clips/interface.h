#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bake/art/art.h"
#include "bake/art/library.h"
#include "bake/clips/symbol_reader.h"

namespace vantrel::bake {

/// The symbols of content/clips/ (docs/clips.md), read and checked. Each picture is a job of its own, so a change
/// rebakes only the pictures that it touches; `link` then makes the library from what the jobs have baked.
class Interface {
public:
    Interface(const Sources& sources, const Art& art);

    /// One for each file or symbol that has a fault.
    const std::vector<std::string>& errors() const { return errors_; }

    /// Forgets all but these symbols and what they are made of.
    void keep_only(const std::vector<std::string>& symbols);

    std::vector<Job> picture_jobs() const;
    /// Takes the jobs' files out of `baked`. Nothing when some are missing.
    std::optional<Library> link(Files& baked) const;

private:
    /// Some symbols, those nested in them at any depth, and the pictures of them all.
    struct Parts {
        std::set<std::string> symbols;
        std::set<int> pictures;
    };

    void read_styles(const Drawing& file);
    void read_symbols(const Drawing& file);
    void gather(const std::string& symbol, Parts& parts) const;
    Parts parts_of(const std::vector<std::string>& symbols) const;
    /// Runs `work` and notes its ContentError, if any.
    void attempt(const std::function<void()>& work);
    void check_references();

    Plan plan_;
    /// Where each named symbol is defined.
    std::map<std::string, std::string> places_;
    std::vector<std::string> early_symbols_;
    std::vector<std::string> errors_;
    std::set<int> wanted_pictures_;
};

/// The jobs for what the interface needs besides its library: the fonts in `font_folder`, and the icon.
std::vector<Job> accessory_jobs(const Sources& sources, const std::filesystem::path& font_folder, const Art& art);

}  // namespace vantrel::bake
