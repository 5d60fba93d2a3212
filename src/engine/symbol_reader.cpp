/*
 * Builds symbols from JSON, either a whole library whose pictures are files in a folder, or a
 * single scene whose pictures follow the JSON in the same block of bytes. Both entry points go
 * through `read_document`, which parses the text, and a `SymbolReader`, which differs between them
 * just in how it opens a picture. The reader loads all pictures first, then builds symbols
 * recursively and keeps each finished one for reuse. Numbers are checked against limits as they
 * are read, and a breach throws, so no partly read symbol is returned.
 */
#include "engine/symbol_reader.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/json.h"

namespace vantrel {
namespace {

// Bounds both the recursion while reading and the depth of the finished tree.
constexpr int deepest_nesting = 32;
constexpr int most_clips_in_a_symbol = 20'000;
constexpr int most_frames = 10'000;
constexpr int most_grid_cells_across = 4096;
constexpr double largest_number = 1e5;
constexpr double largest_font = 400;

// Must keep the order of `pose_properties`, as values are matched by index; the compiler checks
// the count but not the order.
constexpr std::array<const char*, pose_properties.size()> property_names{"x",       "y",        "scale_x",
                                                                         "scale_y", "rotation", "alpha"};

void require(bool sound, const std::string& complaint) {
    if (!sound) throw std::runtime_error(complaint);
}

// Both ends of the range are allowed. A value that is not a number makes the JSON library throw,
// which `read_document` translates.
double read_number(const Json& json, double low = -largest_number, double high = largest_number) {
    const auto number = json.get<double>();
    if (number < low || number > high) throw std::runtime_error("the number " + json.dump() + " is out of range");
    return number;
}

// Drops a fraction, so 2.7 reads as 2. The range is checked first, which keeps the cast within
// what an int can hold.
int read_whole(const Json& json, int low, int high) {
    return static_cast<int>(read_number(json, low, high));
}

/// An absent list or record reads as an empty one.
const Json& members(const Json& json, const char* key) {
    // Static, because a reference to it is returned. It is a JSON null, which loops run over zero
    // times and `read_hit_grid` recognises as no grid.
    static const Json none;
    const auto found = json.find(key);
    return found == json.end() ? none : *found;
}

// In the order x, y, width, height; the last two may not be negative.
Rect read_rect(const Json& json) {
    return {read_number(json.at(0)), read_number(json.at(1)), read_number(json.at(2), 0), read_number(json.at(3), 0)};
}

std::optional<Color> read_color(const Json& json, const char* key) {
    if (!json.contains(key)) return std::nullopt;
    const auto text = json.at(key).get<std::string>();
    const char* end = text.data() + text.size();
    unsigned rgb = 0;
    // The length is tested before the first character is looked at. Parsing must reach the end,
    // which turns down "#12345g".
    require(text.size() == 7 && text[0] == '#' && std::from_chars(text.data() + 1, end, rgb, 16).ptr == end,
            "a colour is not of the form #rrggbb");
    // The casts keep the lowest byte: "#ff8000" gives 255, 128 and 0.
    return Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb)};
}

// A property that is not named stays empty, which differs from one set to its default.
PartialPose read_partial_pose(const Json& json) {
    PartialPose values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const auto found = json.find(property_names[i]); found != json.end()) values[i] = read_number(*found);
    }
    return values;
}

// An unknown or empty name means linear.
Easing read_easing(const std::string& name) {
    if (name == "in") return Easing::quad_in;
    if (name == "out") return Easing::quad_out;
    return name == "in_out" ? Easing::quad_in_out : Easing::linear;
}

TextShape::Align read_align(const std::string& name) {
    if (name == "left") return TextShape::Align::left;
    return name == "right" ? TextShape::Align::right : TextShape::Align::center;
}

// Just the box and the size are required; everything else has a default.
TextShape read_text(const Json& json) {
    return {.box = read_rect(json.at("box")),
            .font = {read_number(json.at("size"), 1, largest_font), json.value("bold", false)},
            .color = read_color(json, "color").value_or(Color{}),
            .align = read_align(json.value("align", "")),
            .middle = json.value("valign", "") != "top",
            .wrap = json.value("wrap", false),
            .shadow = read_color(json, "shadow"),
            .outline = read_color(json, "outline"),
            .text = json.value("text", ""),
            .wordings = json.value("wordings", std::map<std::string, std::string>{})};
}

// Turns run lengths, alternately empty and solid and starting with empty, into cell numbers. On a
// grid of 4 by 2, the runs 3, 2, 3 end at 3, 5 and 8; the 8 is dropped, and cells 3 and 4 are
// solid. A picture whose first cell is solid starts with a run of 0.
std::shared_ptr<const HitGrid> read_hit_grid(const Json& json) {
    if (json.is_null()) return nullptr;
    auto grid = std::make_shared<HitGrid>();
    grid->columns = read_whole(json.at("columns"), 0, most_grid_cells_across);
    grid->rows = read_whole(json.at("rows"), 0, most_grid_cells_across);
    int cell = 0;
    for (const Json& run : json.at("runs")) {
        // Each run is limited to the cells that are left, so the edges never pass the end of the
        // grid. Cells that no run reaches count as empty.
        cell += read_whole(run, 0, grid->columns * grid->rows - cell);
        grid->edges.push_back(cell);
    }
    // The last run may be an empty one, whose end starts nothing solid.
    if (grid->edges.size() % 2 == 1) grid->edges.pop_back();
    return grid;
}

/// Reads the symbols of one document, each of them once however often it is placed.
class SymbolReader {
public:
    // Keeps a reference into the document, which must outlive the reader. Pictures are stored in
    // document order, since shapes refer to them by index.
    SymbolReader(const Json& document, const std::function<PicturePtr(const Json&)>& open_picture)
        : descriptions_(document.at("symbols")) {
        for (const Json& picture : members(document, "pictures")) {
            images_.push_back(
                {open_picture(picture), read_rect(picture.at("box")), read_hit_grid(members(picture, "hit"))});
        }
    }

    SymbolPtr symbol(const std::string& name) { return entry(name, 0).symbol; }

private:
    struct Entry {
        SymbolPtr symbol;
        // Counts the symbol itself and everything placed below it, with repeats.
        int clips = 1;
        // Levels of symbols below this one.
        int nesting = 0;
    };

    const Entry& entry(const std::string& name, int depth) {
        // A symbol is stored once it is complete, so one that holds itself is not found here and
        // recurses until the depth check stops it.
        if (const auto known = entries_.find(name); known != entries_.end()) return known->second;
        require(depth <= deepest_nesting, "the symbol " + name + " holds itself or lies too deep");
        const Json& json = descriptions_.at(name);

        Entry made;
        Symbol symbol{.name = name, .plays = json.value("play", false)};
        // Read before labels and stops, which may not lie beyond the last frame.
        if (json.contains("frames")) symbol.frames = read_whole(json.at("frames"), 1, most_frames);
        for (const auto& label : members(json, "labels").items()) {
            symbol.labels[label.key()] = read_whole(label.value(), 1, symbol.frames);
        }
        for (const Json& stop : members(json, "stops")) symbol.stops.push_back(read_whole(stop, 1, symbol.frames));
        for (const Json& child : members(json, "children")) {
            Placement placement = read_placement(child, symbol.frames);
            if (child.contains("symbol")) {
                // The reference stays valid while further symbols are added, as a map does not
                // move its elements.
                const Entry& nested = entry(child.at("symbol").get<std::string>(), depth + 1);
                placement.content = nested.symbol;
                made.clips += nested.clips;
                made.nesting = std::max(made.nesting, nested.nesting + 1);
            } else {
                read_shape(child, placement);
                ++made.clips;
            }
            // Checked after each child, which also keeps the sum small. Sharing makes this
            // necessary: if each symbol places the previous one twice, the counts run 1, 3, 7 and
            // so on, and the fifteenth symbol would already hold 32767 clips. The nesting is
            // checked as well because a symbol found in `entries_` skips the depth check.
            require(made.clips <= most_clips_in_a_symbol && made.nesting <= deepest_nesting,
                    "the symbol " + name + " is too large");
            symbol.children.push_back(std::move(placement));
        }
        made.symbol = std::make_shared<const Symbol>(std::move(symbol));
        return entries_[name] = std::move(made);
    }

    static Placement read_placement(const Json& json, int frames) {
        Placement placement{.name = json.value("name", ""),
                            .last_frame = frames,
                            .visible = json.value("visible", true),
                            .takes_input = json.value("input", true),
                            .mask = json.value("mask", "")};
        if (json.contains("frames")) {
            placement.first_frame = read_whole(json.at("frames").at(0), 1, most_frames);
            placement.last_frame = read_whole(json.at("frames").at(1), 1, most_frames);
        }
        const PartialPose values = read_partial_pose(json);
        for (std::size_t i = 0; i < values.size(); ++i) {
            double& property = placement.pose.*pose_properties[i];
            // Properties that are not given keep the defaults of `Pose`, such as 1 for scale and
            // alpha.
            property = values[i].value_or(property);
        }
        for (const Json& key : members(json, "keys")) {
            placement.keys.push_back({read_whole(key.at("frame"), 1, most_frames), read_partial_pose(key),
                                      read_easing(key.value("ease", ""))});
        }
        return placement;
    }

    void read_shape(const Json& json, Placement& placement) const {
        if (json.contains("picture")) {
            // Without pictures this is -1, so every index is out of range.
            const int last = static_cast<int>(images_.size()) - 1;
            placement.content = images_[static_cast<std::size_t>(read_whole(json.at("picture"), 0, last))];
        } else if (json.contains("area")) {
            placement.content =
                AreaShape{read_rect(json.at("area")), read_color(json, "color"), json.value("round", false)};
        } else {
            // What is neither symbol, picture nor area must be a text; `at` throws when that is
            // missing too.
            placement.content = read_text(json.at("text"));
        }
    }

    const Json& descriptions_;
    std::vector<ImageShape> images_;
    std::map<std::string, Entry> entries_;
};

/// Runs a reader on the parsed text, and turns the JSON library's complaints into the one kind that callers expect.
template <class Read>
auto read_document(std::string_view json, const Read& read) {
    // Lives until `read` has returned, so a reader may refer into it, but the result must not.
    const Json document = parse_json(json);
    require(document.is_object(), "the description of the clips is not a JSON object");
    try {
        return read(document);
    } catch (const Json::exception& error) {
        throw std::runtime_error(error.what());
    }
}

}  // namespace

std::vector<SymbolPtr> read_symbols(std::string_view json, const std::string& folder, Pictures& pictures) {
    return read_document(json, [&](const Json& document) {
        SymbolReader reader(document, [&](const Json& picture) {
            return pictures.open(folder + picture.at("file").get<std::string>());
        });
        std::vector<SymbolPtr> symbols;
        // Symbols already built as children of earlier ones come from the reader's store, so the
        // list shares them with their parents.
        for (const auto& symbol : document.at("symbols").items()) symbols.push_back(reader.symbol(symbol.key()));
        return symbols;
    });
}

// The layout is the signature, four bytes with the length of the JSON, the JSON, then the picture
// data.
SymbolPtr read_scene_symbol(std::string_view bytes, Pictures& pictures) {
    constexpr std::string_view signature = "VNTSCENE";
    constexpr std::size_t header_size = signature.size() + 4;
    require(bytes.size() >= header_size && bytes.starts_with(signature), "not a scene file");
    std::size_t json_size = 0;
    // Goes from the last byte to the first, as the lowest comes first: the bytes 2C 01 00 00 give
    // 300. The cast keeps bytes above 7F from turning negative.
    for (std::size_t i = header_size; i > signature.size(); --i)
        json_size = json_size << 8 | static_cast<std::uint8_t>(bytes[i - 1]);
    // Subtracting is sound because the header is known to fit, and it must come before the
    // `substr` calls that rely on it.
    require(json_size <= bytes.size() - header_size, "the scene file is cut short");
    const std::string_view data = bytes.substr(header_size + json_size);

    // Pictures share bytes whole or not at all, so a small file cannot ask for a great deal of memory.
    const int data_size = static_cast<int>(data.size());
    int unclaimed = data_size;
    std::map<int, PicturePtr> adopted;
    const auto adopt_picture = [&](const Json& picture) {
        const int offset = read_whole(picture.at("data").at(0), 0, data_size);
        PicturePtr& known = adopted[offset];
        // Pictures with the same offset share one object, and the size given by the later ones is
        // not read.
        if (known) return known;
        // With 100 bytes of data, a picture of 60 at offset 0 leaves 40 to claim, so one at offset
        // 50 may take 40 although 50 bytes follow it.
        const int size = read_whole(picture.at("data").at(1), 0, std::min(unclaimed, data_size - offset));
        unclaimed -= size;
        known =
            pictures.adopt(std::string(data.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size))));
        return known;
    };
    return read_document(bytes.substr(header_size, json_size), [&](const Json& document) {
        // Builds just the root symbol and those it reaches, though the reader adopts every listed
        // picture.
        return SymbolReader(document, adopt_picture).symbol(document.at("root").get<std::string>());
    });
}

}  // namespace vantrel
