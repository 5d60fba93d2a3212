/*
 * Turns a `Library` into JSON plus picture bytes, in one of two forms: a single string for a
 * scene, or a set of files. Both use the same `describe` overloads, which work down from the
 * library through symbols and children to their content. The `store` callback is where they
 * differ: it puts a picture's bytes away and returns the members that point to them. Pictures are
 * written in the order they were added, because `PictureRef` refers to them by index.
 */
#include "bake/art/library.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "bake/files.h"

namespace vantrel::bake {
namespace {

using nlohmann::json;

constexpr std::size_t picture_name_length = 12;

/// Whole numbers without a fraction, and others with three decimals at most, to keep the download small.
json compact(double number) {
    // 1.23456 becomes 1.235, while 2.0004 becomes 2 and is written as an integer, without the ".0"
    // that a double would get.
    const double rounded = std::round(number * 1000) / 1000;
    return rounded == std::floor(rounded) ? json(std::llround(rounded)) : json(rounded);
}

json describe(const Box& box) {
    return {compact(box.x), compact(box.y), compact(box.width), compact(box.height)};
}

/// A member of a JSON object, and what the reader assumes when it is left out.
struct Field {
    const char* key;
    // Without an `assumed` value this is null, which no real value equals, so the member is
    // written each time.
    json value, assumed;
};

// The assumed values are an agreement with the reader: changing one here changes the meaning of
// members that are left out.
json without_defaults(std::initializer_list<Field> fields) {
    json object = json::object();
    for (const Field& field : fields) {
        // Compares after rounding, and JSON integers equal doubles of the same value. An x of
        // 0.0002 is compacted to 0 and so left out.
        if (field.value != field.assumed) object[field.key] = field.value;
    }
    return object;
}

// Each kind of content has a key of its own, "symbol", "picture", "area" or "text", by which it
// can be told apart once merged into its child.
json describe(const SymbolRef& symbol) {
    return {{"symbol", symbol.name}};
}

json describe(const PictureRef& picture) {
    return {{"picture", picture.index}};
}

json describe(const Area& area) {
    return without_defaults({{"area", describe(area.box)}, {"round", area.round, false}, {"color", area.color, ""}});
}

json describe(const Text& text) {
    return {{"text", without_defaults({{"box", describe(text.box)},
                                       {"size", compact(text.size)},
                                       {"color", text.color},
                                       {"bold", text.bold},
                                       {"align", text.align, "center"},
                                       {"valign", text.valign, "middle"},
                                       {"wrap", text.wrap, false},
                                       {"shadow", text.shadow, ""},
                                       {"outline", text.outline, ""},
                                       {"text", text.text},
                                       {"wordings", text.wordings, json::object()}})}};
}

json describe(const Key& key) {
    json object = without_defaults({{"frame", key.frame}, {"ease", key.ease, "linear"}});
    // Properties share the object with "frame" and "ease", so neither can serve as a property's
    // name.
    for (const auto& [property, value] : key.values) object[property] = compact(value);
    return object;
}

json describe(const Child& child) {
    json object = without_defaults({{"name", child.name, ""},
                                    {"x", compact(child.x), 0},
                                    {"y", compact(child.y), 0},
                                    {"scale_x", compact(child.scale_x), 1},
                                    {"scale_y", compact(child.scale_y), 1},
                                    {"rotation", compact(child.rotation), 0},
                                    {"alpha", compact(child.alpha), 1},
                                    {"visible", child.visible, true},
                                    {"input", child.input, true},
                                    {"mask", child.mask, ""}});
    if (child.frames) object["frames"] = {child.frames->first, child.frames->last};
    // The first `push_back` turns the missing member into an array, so a child without keys has no
    // "keys" at all.
    for (const Key& key : child.keys) object["keys"].push_back(describe(key));
    // Merges the content's members into the child's own. A key used by both would end up with the
    // content's value.
    object.update(std::visit([](const auto& content) { return describe(content); }, child.content));
    return object;
}

json describe(const Symbol& symbol) {
    json object = without_defaults({{"frames", symbol.frames, 1},
                                    {"labels", symbol.labels, json::object()},
                                    {"play", symbol.play, false},
                                    {"stops", symbol.stops, json::array()},
                                    {"children", json::array()}});
    // Unlike a child's "keys", this array is there even when it is empty.
    for (const Child& child : symbol.children) object["children"].push_back(describe(child));
    return object;
}

json describe(const Picture& picture) {
    json object = without_defaults({{"box", describe(picture.box)}, {"early", picture.early, false}});
    // No "hit" member means that the whole box is solid. A grid without runs is still written,
    // since it means the opposite.
    if (const auto& hit = picture.hit) {
        object["hit"] = {{"columns", hit->columns}, {"rows", hit->rows}, {"runs", hit->runs}};
    }
    return object;
}

/// `store` puts a picture's bytes away and returns the members that say where.
json describe(const Library& library, const std::function<json(const std::string&)>& store) {
    json object = {{"pictures", json::array()}, {"symbols", json::object()}};
    for (const Picture& picture : library.pictures) {
        object["pictures"].emplace_back(describe(picture)).update(store(picture.bytes));
    }
    for (const auto& [name, symbol] : library.symbols) object["symbols"][name] = describe(symbol);
    return object;
}

}  // namespace

PictureRef Library::add(Picture picture) {
    pictures.push_back(std::move(picture));
    // The index stays right as long as pictures are only appended.
    return {int(pictures.size()) - 1};
}

std::string Library::to_scene(const std::string& root) const {
    std::string data;
    // The keys view the library's own picture bytes, which outlive this call. Views into `data`
    // would dangle when it grows.
    std::map<std::string_view, std::size_t> offsets;
    json object = describe(*this, [&](const std::string& bytes) -> json {
        // The offset is the size of `data` before the bytes are appended; a repeated picture gets
        // the first one's. Sizes 100, the same 100 again, and 50 give offsets 0, 0 and 100.
        const auto [entry, added] = offsets.try_emplace(bytes, data.size());
        if (added) data += bytes;
        return {{"data", {entry->second, bytes.size()}}};
    });
    // Must be set before the dump, which fixes the length of the head.
    object["root"] = root;

    const std::string head = object.dump();
    std::string scene = "VNTSCENE";
    // The head's length as four bytes, lowest first: 300 is written as 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) scene += char(head.size() >> shift);
    // Offsets count from the start of `data`, which lies 12 bytes plus the head's length into the
    // scene, so they don't depend on how long the head is.
    return scene + head + data;
}

Files Library::to_files(const std::string& folder) const {
    Files files;
    const json object = describe(*this, [&](const std::string& bytes) -> json {
        // Equal bytes give equal names, so a repeated picture only writes the same entry again.
        const std::string name = digest(bytes).substr(0, picture_name_length) + ".webp";
        files[folder + '/' + name] = bytes;
        return {{"file", name}};
    });
    files[folder + "/clips.json"] = object.dump();
    return files;
}

}  // namespace vantrel::bake
