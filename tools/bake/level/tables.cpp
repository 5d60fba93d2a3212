/*
 * Builds the XML text of the two level tables from rows whose order counts. A row's place, counted
 * from 1, becomes its id and scene file name, while its sounds are found by the number in its
 * head, so moving a row changes the former and not the latter. Small helpers wrap values in nested
 * elements, and `table_of` writes the records under a common root, one after another.
 */
#include "bake/level/tables.h"

#include <algorithm>
#include <cctype>

namespace vantrel::bake::levels {
namespace {

Element text_element(const std::string& tag, const std::string& text) {
    return {.tag = tag, .children = {{.text = text}}};
}

Element column(const std::string& tag, const std::string& f2p, const std::string& pub) {
    return {.tag = tag, .children = {text_element("F2P", f2p), text_element("PUB", pub)}};
}

Element column(const std::string& tag, Setting setting) {
    return column(tag, std::to_string(setting.f2p), std::to_string(setting.pub));
}

Element flag_column(const std::string& tag, bool flag) {
    const std::string text = flag ? "true" : "false";
    return column(tag, text, text);
}

std::vector<Element> in_languages(const Wordings& wordings) {
    std::vector<Element> elements;
    for (std::string language : level_languages) {
        // The lookup has to come before the letters are raised, because wordings have lower-case
        // keys. A language without a wording makes `at` throw.
        const std::string& text = wordings.at(language);
        for (char& letter : language) letter = std::toupper(letter);
        elements.push_back(text_element(language, text));
    }
    return elements;
}

/// The name of an ambience lists the levels that use it.
std::string audio(const TableRow& row, const std::vector<std::string>& sounds) {
    const std::string number = std::to_string(row.head.number);
    const auto ambience = std::ranges::find_if(sounds, [&](const std::string& sound) {
        // Underscores on both sides keep numbers whole, and the added one lets the last number
        // match: level 7 is found in "vantrel_ambience_3_7", but level 1 is not found in
        // "vantrel_ambience_12".
        return sound.starts_with("vantrel_ambience_") && (sound + '_').find('_' + number + '_') != std::string::npos;
    });
    if (ambience == sounds.end()) throw ContentError("content/sound: no ambience lists level " + number);
    // Without a tool the inventory sound isn't looked for, so its absence is no error.
    if (!row.has_tool) return "ambience=" + *ambience;
    const std::string inventory = "vantrel_inventory_" + two_digits(row.head.number);
    if (std::ranges::count(sounds, inventory) == 0) throw ContentError("content/sound: " + inventory + " is missing");
    return "ambience=" + *ambience + ",inventory=" + inventory;
}

Element level_record(const TableRow& row, int position, const std::vector<std::string>& sounds) {
    const LevelHead& head = row.head;
    // The id takes the bare number and the file name the padded one: place 7 gives "level_7" and
    // "level_07.scene". Having a list settles the type before the kind is looked at. `locked` is a
    // single value, so it fills both columns.
    return {"LEVEL",
            {{"level_id", "level_" + std::to_string(position)}},
            {{.tag = "TITLE", .children = in_languages(head.name)},
             text_element("SWF", scene_file_name(position)),
             text_element("TYPE", head.has_list()             ? "hidden1"
                                  : head.kind == Kind::sample ? "hidden2"
                                                              : "hidden3"),
             text_element("FIND_TYPE", head.kind == Kind::words ? "text" : "object"),
             column("VISIBLE_ELEMS", head.asks),
             column("HIDE_ELEMS", {head.locked, head.locked}),
             flag_column("MIRRORED", head.mirrored),
             column("TIME", head.seconds),
             text_element("AUDIO", audio(row, sounds)),
             column("REQUIRED_STARS", head.stars),
             column("REQUIRED_ACHIEVEMENTS", head.achievements),
             flag_column("DARK", head.dark)}};
}

std::string table_of(const std::vector<Element>& records) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MAP>\n";
    for (const Element& record : records) text += to_xml(record) + '\n';
    return text + "</MAP>\n";
}

}  // namespace

std::string two_digits(int position) {
    // Pads but doesn't cut: 7 becomes "07", while 12 and 123 stay as they are.
    return (position < 10 ? "0" : "") + std::to_string(position);
}

std::string scene_file_name(int position) {
    return "level_" + two_digits(position) + ".scene";
}

std::string levels_table(const std::vector<TableRow>& rows, const std::vector<std::string>& sounds) {
    std::vector<Element> records;
    // The size is read before the record is added, hence the + 1.
    for (const TableRow& row : rows) records.push_back(level_record(row, records.size() + 1, sounds));
    return table_of(records);
}

std::string names_table(const std::vector<TableRow>& rows) {
    std::vector<Element> records;
    for (const TableRow& row : rows) {
        // The id is a bare "7" here, not "level_7". Both tables count rows alike, so they agree as
        // long as they are given the same rows in the same order.
        records.push_back({"LEVEL", {{"level_id", std::to_string(records.size() + 1)}}, in_languages(row.head.name)});
    }
    return table_of(records);
}

}  // namespace vantrel::bake::levels
