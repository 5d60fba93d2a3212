/*
 * Runs the baker from the command line. `run_command` parses the options and picks one of three
 * ways: baking content, previewing symbols or previewing a level. The first two gather jobs in a
 * `Run`, bake them and have the `Interface` link the baked files, while the last goes straight to
 * `preview_level`. Content errors met while listing jobs are collected, so that one run can report
 * several, and the exit status tells whether there were any.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <thread>

#include "bake/art/art.h"
#include "bake/clips/interface.h"
#include "bake/clips/preview.h"
#include "bake/files.h"
#include "bake/level/level_jobs.h"
#include "bake/oven.h"
#include "bake/sound/sound_jobs.h"
#include "bake/tables.h"
#include "code_versions.h"

namespace vantrel::bake {
namespace {

// The parser writes straight into these fields, so the values here hold for options that aren't
// given. An empty `level` means that no level preview was asked for.
struct Options {
    Sources sources{VANTREL_SOURCE_DIR "/content", VANTREL_SOURCE_DIR "/node_modules/@iconify-json/noto/icons.json",
                    default_sound_font};
    std::filesystem::path fonts = "/usr/share/fonts/opentype/roboto/slab";
    std::filesystem::path out;
    std::filesystem::path cache = VANTREL_BINARY_DIR "/bake-cache";
    std::vector<std::string> only;
    unsigned threads = std::thread::hardware_concurrency();
    std::vector<std::string> poses;
    std::string language = "en";
    double preview_scale = 1;
    std::optional<int> level;
};

/// One run of the baker: gathers the jobs that the options ask for, bakes them and reports.
class Run {
public:
    // Keeps a reference, so the options must outlive the run.
    explicit Run(const Options& options) : options_(options) {}

    /// Adds the jobs from `list_jobs`, whose names start with `kind` and whose code has the given version.
    void add(const std::string& kind, const char* code_version, const std::function<std::vector<Job>()>& list_jobs) {
        // Tested in both directions because an --only value may be longer or shorter than `kind`:
        // "levels/07" and "lev" both let "levels/" through, "sound" doesn't. A kind that can't
        // match isn't listed at all, which saves that work.
        if (!wanted([&](const std::string& only) { return only.starts_with(kind) || kind.starts_with(only); })) return;
        try {
            for (Job& job : list_jobs()) {
                if (!wanted([&](const std::string& only) { return job.name.starts_with(only); })) continue;
                // The code's version counts as an input, so a job's inputs differ once its code
                // has another version.
                job.inputs += code_version;
                jobs_.push_back(std::move(job));
            }
        } catch (const ContentError& error) {
            // A kind that can't be listed doesn't stop the others. None of its jobs were added, as
            // the list is complete before the loop starts. Other exceptions go up to
            // `run_command`.
            errors_.emplace_back(error.what());
        }
    }

    Batch bake() const {
        Batch batch = run_jobs(jobs_, Cache(options_.cache), options_.threads, std::cout);
        // Errors from listing the jobs go before those from baking them.
        batch.errors.insert(batch.errors.begin(), errors_.begin(), errors_.end());
        std::cout << batch.baked << " of " << jobs_.size() << " jobs needed baking.\n";
        return batch;
    }

private:
    bool wanted(const std::function<bool(const std::string&)>& matches) const {
        // Without --only everything is wanted; with several values one match is enough.
        return options_.only.empty() || std::ranges::any_of(options_.only, matches);
    }

    const Options& options_;
    std::vector<Job> jobs_;
    std::vector<std::string> errors_;
};

int report(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) std::cerr << "error: " << error << '\n';
    return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int bake_content(const Options& options) {
    const Sources& sources = options.sources;
    const Art art(sources);
    Run run(options);
    run.add("sound", code_version::sound, [&] { return sound_jobs(sources); });
    run.add("levels/", code_version::levels, [&] { return level_jobs(sources, art); });
    // Declared out here because it is needed again for linking, after the bake. It stays empty if
    // --only leaves the interface out or its constructor throws.
    std::optional<Interface> interface;
    run.add("interface/", code_version::interface, [&] { return interface.emplace(sources, art).picture_jobs(); });
    // Listed apart from the pictures, so that a content error in one list doesn't lose the other.
    run.add("interface/", code_version::interface, [&] { return accessory_jobs(sources, options.fonts, art); });
    run.add("tables/", code_version::tables, [&] { return table_jobs(sources); });

    Batch batch = run.bake();
    if (interface) {
        if (const auto library = interface->link(batch.files)) batch.files.merge(library->to_files("interface"));
        // Copied after `link` has run, so that errors it may add are reported too.
        batch.errors.insert(batch.errors.end(), interface->errors().begin(), interface->errors().end());
    }
    // The last argument is true just for a run of the whole content without errors; a run narrowed
    // by --only or with failures has an incomplete set of files.
    publish(batch.files, options.out, options.only.empty() && batch.errors.empty());
    return report(batch.errors);
}

int preview_symbols(const Options& options) {
    std::vector<Pose> poses;
    std::vector<std::string> symbols;
    for (const std::string& pose : options.poses) {
        // "door:1,5" gives two poses of "door"; "door" alone gives one, of frame "1".
        const auto colon = pose.find(':');
        symbols.push_back(pose.substr(0, colon));
        const std::string frames = colon == std::string::npos ? "1" : pose.substr(colon + 1);
        for (const std::string& frame : split(frames)) poses.push_back({symbols.back(), frame});
    }
    Interface interface(options.sources, Art(options.sources));
    if (!interface.errors().empty()) return report(interface.errors());
    // Has to come before the jobs are listed, so that the list is made for the named symbols.
    interface.keep_only(symbols);

    Run run(options);
    run.add("interface/", code_version::interface, [&] { return interface.picture_jobs(); });
    Batch batch = run.bake();
    // Without a linked library there is nothing to draw, and no file is written.
    if (const auto library = interface.link(batch.files)) {
        write_file(options.out, encode_png(preview(*library, poses, options.language, options.preview_scale)));
    }
    return report(batch.errors);
}

int preview_one_level(const Options& options) {
    const LevelPreview preview = preview_level(options.sources, Art(options.sources), *options.level);
    // Pictures are written even when the level has faults, so the two can be looked at together.
    // The faults still make the command fail.
    for (const auto& [name, bytes] : preview.pictures) write_file(options.out / name, bytes);
    return report(preview.faults);
}

int run_command(int argc, char** argv) {
    Options options;
    CLI::App app("Turns the sources in content/ into the game's data folder.", "vantrel-bake");
    app.add_option("--out", options.out, "The data folder to fill, or the PNG file of a preview")->required();
    app.add_option("--only", options.only, "Bake only the jobs whose names start like this, such as levels/07");
    app.add_option("--preview", options.poses, "Draw symbols instead of baking: NAME, or NAME:FRAME,FRAME...")
        ->excludes("--only");
    app.add_option("--level", options.level, "Draw this level into the folder --out and list its faults")
        ->excludes("--only", "--preview");
    app.add_option("--language", options.language, "The language of a preview's wordings");
    app.add_option("--scale", options.preview_scale, "A preview's pixels to the unit")->check(CLI::Range(0.1, 4.0));
    app.add_option("--fonts", options.fonts, "The folder of Roboto Slab");
    app.add_option("--content", options.sources.content, "The folder of sources");
    app.add_option("--props", options.sources.props, "The prop pack's icons.json");
    app.add_option("--sound-font", options.sources.sound_font, "The instruments");
    // For options with an environment variable, the command line wins over the variable, and the
    // variable over the default.
    app.add_option("--cache", options.cache, "Where baked results are kept")->envname("VANTREL_BAKE_CACHE");
    app.add_option("-j,--threads", options.threads, "How many jobs run at once")->envname("VANTREL_BAKE_THREADS");
    // The macro returns from this function on a bad option, and also after --help.
    CLI11_PARSE(app, argc, argv);
    try {
        if (options.level) return preview_one_level(options);
        return options.poses.empty() ? bake_content(options) : preview_symbols(options);
    } catch (const std::exception& error) {
        // Exceptions that no job list or batch has collected end up here as one error line and a
        // failing status.
        return report({error.what()});
    }
}

}  // namespace
}  // namespace vantrel::bake

int main(int argc, char** argv) {
    return vantrel::bake::run_command(argc, argv);
}
