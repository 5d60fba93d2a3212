/*
 * Reads all the level files in parallel, then makes one job for each level and a last one for the
 * tables. Reading and working out each job's inputs happen at once, while composing and encoding a
 * level wait until its bake is called. The shared futures let a level's own job and the tables job
 * use the same Level, and hand both of them the same error if it couldn't be read. A preview goes
 * its own way: it reads a single level and returns the faults instead of refusing it.
 */
#include "bake/level/level_jobs.h"

#include <algorithm>
#include <future>

#include "bake/files.h"
#include "bake/level/fairness.h"
#include "bake/level/icon.h"
#include "bake/level/proof.h"
#include "bake/level/scene_library.h"
#include "bake/level/tables.h"
#include "bake/sound/sound_jobs.h"

namespace vantrel::bake {
namespace {

using namespace levels;

using SharedLevel = std::shared_future<Level>;

/// The level files by the number that their names start with.
std::map<int, std::filesystem::path> level_files(const Sources& sources) {
    std::map<int, std::filesystem::path> files;
    for (const auto& file : xml_files(sources.content / "levels")) {
        const std::string name = file.filename();
        // "07-some-place.xml" gives 7. A start that is no number becomes 0, which the next line
        // refuses.
        const int number = static_cast<int>(parse_number(name.substr(0, name.find('-'))).value_or(0));
        if (number < 1) throw ContentError(file.string() + ": a level's file is named like 07-some-place.xml");
        if (!files.emplace(number, file).second) throw ContentError(file.string() + ": its number is taken");
        // Each new number must equal the count so far, so the files have to arrive in rising order
        // from 1. After 1, a 3 makes the count 2 and is refused.
        if (number != std::ssize(files)) throw ContentError(file.string() + ": a level is skipped");
    }
    return files;
}

Dictionary load_dictionary(const Sources& sources) {
    return Dictionary::load(sources.content / "tables/words");
}

Files bake_level(const Level& level, const SceneTrimmings& trimmings) {
    const int number = level.head.number;
    const Composition composition = compose(level);
    std::string faults;
    for (const std::string& fault : faults_of(level, composition)) faults += "\n  " + fault;
    if (!faults.empty()) throw ContentError("level " + std::to_string(number) + " is refused:" + faults);
    // The library files the scene's symbol under this name, and to_scene is given the same one, so
    // the two must match.
    const std::string root = "Level" + std::to_string(number) + "_VNT";
    return {{"embedded_content/levels/vantrel/" + scene_file_name(number),
             scene_library(level, composition, trimmings, root).to_scene(root)},
            {"embedded_content/icons/vantrel/" + two_digits(number) + ".webp",
             level_icon(composition.picture(), level.icon)}};
}

/// A job that reports what `make` throws as its own fault, so that the other levels still bake.
Job guarded(const std::string& name, const std::function<Job()>& make) {
    Job job;
    try {
        job = make();
    } catch (const ContentError& error) {
        // The error is copied into the job, since the caught reference ends with this block. Its
        // message serves as the inputs, so a different fault gives different inputs. Exceptions
        // other than ContentError pass through.
        job = {.inputs = error.what(), .bake = [error]() -> Files { throw error; }};
    }
    job.name = name;
    return job;
}

/// Refuses the journey when one prop is asked for in too many of its levels, naming each such prop.
void check_variety(const std::vector<SharedLevel>& loading) {
    std::vector<const Level*> levels;
    // Waits for the level and throws again what reading it threw, so one unreadable level also
    // fails the tables job.
    for (const SharedLevel& level : loading) levels.push_back(&level.get());
    std::string faults;
    for (const std::string& fault : overused_things(levels)) faults += "\n  " + fault;
    if (!faults.empty()) throw ContentError("the levels are refused:" + faults);
}

Job tables_job(const Sources& sources, const std::vector<SharedLevel>& loading) {
    check_variety(loading);
    std::vector<TableRow> rows;
    for (const SharedLevel& level : loading) {
        const auto is_tool = [](const Prop* prop) { return prop->role == Role::tool; };
        rows.push_back({level.get().head, std::ranges::any_of(level.get().props(), is_tool)});
    }
    std::vector<std::string> sounds;
    for (const Job& sound : sound_jobs(sources)) sounds.push_back(std::filesystem::path(sound.name).filename());
    const std::string table = levels_table(rows, sounds), names = names_table(rows);
    // The finished tables are their own inputs, so a change to a level that doesn't show in them
    // leaves this job's inputs the same. The copies let the job outlive this function.
    return {.inputs = table + names, .bake = [=] {
                return Files{{"embedded_content/xml/levels_vantrel.xml", table},
                             {"embedded_content/xml/local/levels_vantrel.xml", table},
                             {"embedded_content/xml/local/names_vantrel.xml", names}};
            }};
}

}  // namespace

std::vector<Job> level_jobs(const Sources& sources, const Art& art) {
    const Dictionary dictionary = load_dictionary(sources);
    const SceneTrimmings trimmings(art);
    const auto files = level_files(sources);
    // Declared after the dictionary and the files, which the tasks hold by reference. If an
    // exception leaves this function early, the futures are destroyed first and wait for their
    // tasks while those objects still exist.
    std::vector<SharedLevel> loading;
    for (const auto& file : files) {
        loading.push_back(std::async(std::launch::async,
                                     [&] { return read_level(load_xml(file.second), file.first, art, dictionary); }));
    }
    std::vector<Job> jobs;
    for (const auto& file : files) {
        // One job is added for each file, even for a faulty level, so the number of jobs so far is
        // this file's index in loading. The tables job must therefore come after the loop.
        const SharedLevel& level = loading[jobs.size()];
        jobs.push_back(guarded("levels/" + two_digits(file.first), [&] {
            // The get must run inside guarded, which turns a reading error into a failing job. The
            // inner lambda copies the future and the trimmings, as it runs after this function has
            // returned.
            return Job{.inputs = scene_file_name(file.first) + level.get().inputs() + trimmings.inputs(),
                       .bake = [=] { return bake_level(level.get(), trimmings); }};
        }));
    }
    jobs.push_back(guarded("levels/tables", [&] { return tables_job(sources, loading); }));
    return jobs;
}

LevelPreview preview_level(const Sources& sources, const Art& art, int number) {
    const auto files = level_files(sources);
    if (!files.contains(number)) throw ContentError("content/levels has no level " + std::to_string(number));
    const Level level = read_level(load_xml(files.at(number)), number, art, load_dictionary(sources));
    const Composition composition = compose(level);
    return {{{two_digits(number) + ".png", encode_png(plain_proof(level, composition))},
             {two_digits(number) + "-marked.png", encode_png(marked_proof(level, composition))}},
            faults_of(level, composition)};
}

}  // namespace vantrel::bake
