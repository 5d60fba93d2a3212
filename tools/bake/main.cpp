#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <thread>

#include "bake/art/art.h"
#include "bake/oven.h"
#include "bake/sound/sound_jobs.h"
#include "code_versions.h"

namespace vantrel::bake {
namespace {

struct Options {
    Sources sources{VANTREL_SOURCE_DIR "/content", VANTREL_SOURCE_DIR "/node_modules/@iconify-json/noto/icons.json",
                    default_sound_font};
    std::filesystem::path out;
    std::filesystem::path cache = VANTREL_BINARY_DIR "/bake-cache";
    std::vector<std::string> only;
    unsigned threads = std::thread::hardware_concurrency();
};

/// One run of the baker: gathers the jobs that the options ask for, bakes them and reports.
class Run {
public:
    explicit Run(const Options& options) : options_(options) {}

    /// Adds the jobs from `list_jobs`, whose names start with `kind` and whose code has the given version.
    void add(const std::string& kind, const char* code_version, const std::function<std::vector<Job>()>& list_jobs) {
        if (!wanted([&](const std::string& only) { return only.starts_with(kind) || kind.starts_with(only); })) return;
        try {
            for (Job& job : list_jobs()) {
                if (!wanted([&](const std::string& only) { return job.name.starts_with(only); })) continue;
                job.inputs += code_version;
                jobs_.push_back(std::move(job));
            }
        } catch (const ContentError& error) {
            errors_.emplace_back(error.what());
        }
    }

    Batch bake() const {
        Batch batch = run_jobs(jobs_, Cache(options_.cache), options_.threads, std::cout);
        batch.errors.insert(batch.errors.begin(), errors_.begin(), errors_.end());
        std::cout << batch.baked << " of " << jobs_.size() << " jobs needed baking.\n";
        return batch;
    }

private:
    bool wanted(const std::function<bool(const std::string&)>& matches) const {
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

    Batch batch = run.bake();
    publish(batch.files, options.out, options.only.empty() && batch.errors.empty());
    return report(batch.errors);
}

int run_command(int argc, char** argv) {
    Options options;
    CLI::App app("Turns the sources in content/ into the game's data folder.", "vantrel-bake");
    app.add_option("--out", options.out, "The data folder to fill")->required();
    app.add_option("--only", options.only, "Bake only the jobs whose names start like this, such as levels/07");
    app.add_option("--content", options.sources.content, "The folder of sources");
    app.add_option("--props", options.sources.props, "The prop pack's icons.json");
    app.add_option("--sound-font", options.sources.sound_font, "The instruments");
    app.add_option("--cache", options.cache, "Where baked results are kept")->envname("VANTREL_BAKE_CACHE");
    app.add_option("-j,--threads", options.threads, "How many jobs run at once")->envname("VANTREL_BAKE_THREADS");
    CLI11_PARSE(app, argc, argv);
    try {
        return bake_content(options);
    } catch (const std::exception& error) {
        return report({error.what()});
    }
}

}  // namespace
}  // namespace vantrel::bake

int main(int argc, char** argv) {
    return vantrel::bake::run_command(argc, argv);
}
