/*
 * Makes the jobs that check the game's XML tables and write them out. The phrase files are merged
 * into one language table, while other tables are copied unchanged after a check. Sources are read
 * once for a job's inputs when it is created, and again when it runs; the checks belong to the
 * run, so faulty wording stops the bake and not the listing of jobs.
 */
#include "bake/tables.h"

#include <algorithm>
#include <cctype>

#include "bake/art/xml.h"
#include "bake/files.h"
#include "bake/typography.h"

namespace vantrel::bake {
namespace {

const std::string tables_folder = "embedded_content/xml/";

void check_wording(const Element& wording) {
    for (const Element& part : wording.children) {
        if (part.tag != "TEXT" && part.tag != "SIZE") part.fail("is neither TEXT nor SIZE");
        if (part.tag == "SIZE" && !parse_number(part.content())) part.fail("is not a number");
    }
    // SIZE may be left out, but TEXT may not, nor may it appear twice.
    if (std::ranges::count(wording.children, "TEXT", &Element::tag) != 1) wording.fail("needs one TEXT");
}

/// Refuses French text below `element` whose lines would break badly.
void check_french(const Element& element, bool french = false) {
    // Once inside FR, everything nested deeper counts as French as well.
    french = french || element.tag == "FR";
    for (const Element& child : element.children) {
        if (!child.tag.empty()) {
            check_french(child, french);
        } else if (const std::string fault = french ? french_spacing_fault(child.text) : ""; !fault.empty()) {
            // Fails on the enclosing element, since the piece of text itself has no tag.
            element.fail(fault);
        }
    }
}

void check_phrase(const Element& phrase) {
    if (phrase.tag != "DYNAMIC_PHRASE") phrase.fail("is not a DYNAMIC_PHRASE");
    phrase.allow_only({"scene_id", "item_id", "phrase_id"});
    for (const std::string_view language : languages) {
        std::string tag(language);
        for (char& letter : tag) letter = char(std::toupper(letter));
        if (std::ranges::count(phrase.children, tag, &Element::tag) != 1) phrase.fail("needs one " + tag);
    }
    // Each language was found exactly once above, so a differing total means there is an extra
    // child.
    if (phrase.children.size() != languages.size()) phrase.fail("holds something besides its languages");
    std::ranges::for_each(phrase.children, check_wording);
    check_french(phrase);
}

std::string merge_phrases(const std::vector<std::filesystem::path>& files) {
    std::string table = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MAP>\n";
    // Shared by all the files, so an id repeated in another file is caught too, and the error can
    // name the first place.
    std::map<std::string, std::string> places;
    for (const auto& file : files) {
        const Element document = load_xml(file);
        for (const Element& phrase : document.children) {
            check_phrase(phrase);
            // The slashes keep ids apart: 1, 12, 3 and 11, 2, 3 would both read 1123 without them.
            const std::string id = phrase.get("scene_id") + '/' + phrase.get("item_id") + '/' + phrase.get("phrase_id");
            const auto [entry, added] = places.try_emplace(id, phrase.place);
            if (!added) phrase.fail("repeats " + id + " from " + entry->second);
            table += to_xml(phrase) + '\n';
        }
    }
    return table + "</MAP>\n";
}

Job language_job(const std::filesystem::path& folder) {
    const auto files = xml_files(folder);
    std::string inputs;
    for (const auto& file : files) inputs += read_file(file);
    return {"tables/language", inputs, [files] {
                return Files{{tables_folder + "global/language.xml", merge_phrases(files)}};
            }};
}

Job copy_job(const std::filesystem::path& file, const std::string& target) {
    // Captures copies, because the job runs after the caller's path and target string are gone.
    return {"tables/" + file.stem().string(), read_file(file), [=] {
                const Element root = load_xml(file);
                if (root.tag != "MAP") root.fail("should be MAP");
                check_french(root);
                // Returns the file's own text; the parsed tree serves only for the checks.
                return Files{{tables_folder + target, read_file(file)}};
            }};
}

}  // namespace

std::vector<Job> table_jobs(const Sources& sources) {
    const auto folder = sources.content / "tables";
    std::vector<Job> jobs{language_job(folder / "language")};
    for (const auto& [source, target] :
         {std::pair{"achievements.xml", "global/achievements.xml"}, {"history.xml", "local/history_vantrel.xml"}}) {
        // These tables are optional, whereas the language job is always made.
        if (exists(folder / source)) jobs.push_back(copy_job(folder / source, target));
    }
    return jobs;
}

}  // namespace vantrel::bake
