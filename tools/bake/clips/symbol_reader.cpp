/*
 * Turns the XML description of a symbol into a Symbol with a timeline and a list of children, and
 * stores it in the plan. Each symbol gets a SymbolReader of its own, which reads the timeline
 * first, since ranges, stops and keys look their frames up in it, and then walks the elements to
 * add a child for every art, clip, text or area. Pictures are only planned, one for each distinct
 * recipe, and clips that name a symbol are noted as references. An inline clip goes back through
 * read_symbol, so nested symbols share the plan but not frames or names.
 */
#include "bake/clips/symbol_reader.h"

#include <algorithm>
#include <cmath>

#include "bake/art/color.h"
#include "bake/art/names.h"
#include "bake/tables.h"
#include "bake/typography.h"

namespace vantrel::bake {
namespace {

/// Whether the element makes children of a clip, as opposed to shapes of a picture.
bool is_clip_part(const Element& element) {
    // A g counts only if something inside it does, at any depth, and a text in it only when it has
    // a w. A g of plain shapes thus stays whole inside a picture. Outside a g, a text counts with
    // or without a w.
    if (element.tag != "g") return among(element.tag, {"art", "clip", "text", "area", "frame", "key", "timeline"});
    return std::ranges::any_of(element.children, [](const Element& child) {
        return child.tag == "text" ? child.has("w") : is_clip_part(child);
    });
}

/// Refuses attributes that are neither `own` nor common to all children of a clip.
void check_child_attributes(const Element& element, Names own) {
    const Names common{"name", "on", "x", "y", "scale", "rotate", "flip", "alpha", "visible", "input", "mask"};
    for (const auto& [name, value] : element.attributes) {
        if (!among(name, own) && !among(name, common)) element.fail("has an unknown attribute " + name);
    }
}

/// The attribute's value, which must be one of `options`; the first of them when it is absent.
std::string choice(const Element& element, std::string_view name, Names options) {
    const std::string value = element.get(name, *options.begin());
    if (!among(value, options)) element.fail(std::string(name) + " can't be " + value);
    return value;
}

/// As #rrggbb; empty for "" and "none".
std::string read_color(const Element& element, std::string_view name, std::string_view fallback = "") {
    const std::string value = element.get(name, fallback);
    if (value.empty() || value == "none") return "";
    const auto color = parse_color(value);
    // The #rrggbb form has no place for alpha, so a translucent colour is refused rather than
    // quietly made opaque.
    if (!color || color->alpha != 1) element.fail(std::string(name) + " is not an opaque colour");
    return format_color(*color);
}

/// A box of `w` by `h` from the child's origin, or around it where `cx` or `cy` stands for `x` or `y`.
Box read_box(const Element& element, Child& child) {
    const Box box{0, 0, element.number("w"), element.number("h")};
    if (box.empty()) element.fail("has no room");
    // The child's x already holds the offset of its surroundings, so the centre is added to it: in
    // a g at x 10, a cx of 100 with a w of 40 gives 10 + 100 - 20 = 90.
    if (element.has("cx")) child.x += element.number("cx") - box.width / 2;
    if (element.has("cy")) child.y += element.number("cy") - box.height / 2;
    return box;
}

// An untagged child is the wording of a text and passes there; any other child except a key is
// refused.
void expect_only_keys(const Element& element) {
    for (const Element& child : element.children) {
        const bool wording = child.tag.empty() && element.tag == "text";
        if (child.tag != "key" && !wording) child.fail("can't stand inside <" + element.tag + '>');
    }
}

Recipe read_recipe(const Element& art, const Drawing& file) {
    std::vector<Element> shapes = art.children;
    // Keys say how the child moves, not how it looks, so they must not reach the drawing as
    // shapes.
    std::erase_if(shapes, [](const Element& shape) { return shape.tag == "key"; });
    Recipe recipe{file.svg(shapes)};
    recipe.scale = art.number("res", recipe.scale);
    recipe.quality = int(art.number("quality", recipe.quality));
    if (recipe.scale <= 0 || recipe.quality < 0 || recipe.quality > 100) art.fail("has an impossible res or quality");
    const std::string hit = choice(art, "hit", {"shape", "box", "none"});
    recipe.hit = hit == "shape" ? Recipe::Hit::shape : hit == "box" ? Recipe::Hit::box : Recipe::Hit::none;
    if (art.has("box")) {
        const std::vector<double> box = art.numbers("box");
        if (box.size() != 4) art.fail("needs four numbers as its box");
        recipe.crop = {box[0], box[1], box[2], box[3]};
    }
    return recipe;
}

/// Reads the timeline and the children of one symbol.
class SymbolReader {
public:
    SymbolReader(const std::string& name, const Drawing& file, Plan& plan) : name_(name), file_(file), plan_(plan) {}

    Symbol read(const Element& source) {
        const auto timeline = std::ranges::find(source.children, "timeline", &Element::tag);
        // The first timeline child counts if there is one, otherwise the symbol's own attributes.
        // This has to come before read_children, because frame_of needs the labels and the number
        // of frames.
        read_timeline(timeline == source.children.end() ? source : *timeline);
        read_children(source, {});
        // Masks are checked once all children are known, so a child may name a mask that stands
        // after it.
        for (const Child& child : symbol_.children) {
            if (child.mask.empty() || std::ranges::count(symbol_.children, child.mask, &Child::name) > 0) continue;
            source.fail("has no child " + child.mask + " to use as a mask");
        }
        // This empties the reader, so one reader serves for one symbol.
        return std::move(symbol_);
    }

private:
    /// What the `<frame>`s and `<g>`s around a child give it.
    struct Surroundings {
        // Empty means the whole timeline.
        std::optional<FrameRange> frames;
        double x = 0, y = 0;
    };

    void read_timeline(const Element& source) {
        int frame = 0, last_labelled = 1;
        for (const std::string& label : split(source.get("labels", ""))) {
            const auto equals = label.find('=');
            // A label without a number takes the frame after that of the label before it: idle,
            // run=5 and jump become 1, 5 and 6. A number that can't be parsed counts as 0 and is
            // refused below.
            frame = equals == std::string::npos ? frame + 1 : int(parse_number(label.substr(equals + 1)).value_or(0));
            if (frame < 1) source.fail("has a malformed label " + label);
            symbol_.labels[label.substr(0, equals)] = frame;
            last_labelled = std::max(last_labelled, frame);
        }
        // Without a frames attribute the timeline ends at the highest labelled frame, or at 1 when
        // there are no labels.
        symbol_.frames = int(source.number("frames", last_labelled));
        if (symbol_.frames < last_labelled) source.fail("has too few frames");
        symbol_.play = source.flag("play");
        // Stops may be labels, so they are looked up only after the labels and the number of
        // frames are set.
        for (const std::string& stop : split(source.get("stops", ""))) symbol_.stops.push_back(frame_of(stop, source));
    }

    int frame_of(const std::string& word, const Element& user) const {
        // Labels win over numbers, so a label called 3 leads to its own frame. Other words must be
        // whole numbers from 1 to the last frame; what can't be parsed becomes 0 and fails that
        // test.
        if (const auto label = symbol_.labels.find(word); label != symbol_.labels.end()) return label->second;
        const double frame = parse_number(word).value_or(0);
        if (frame < 1 || frame > symbol_.frames || frame != std::floor(frame)) {
            user.fail("names the frame " + word + ", which " + name_ + " doesn't have");
        }
        return int(frame);
    }

    FrameRange read_range(const Element& element) const {
        // Hyphen and space both separate: 2-5 gives two ends, while 7 alone is front and back at
        // once, the range 7 to 7. The ends may be labels, provided these contain neither
        // character.
        const std::vector<std::string> ends = split(element.get("on"), "- ");
        if (ends.empty() || ends.size() > 2) element.fail("needs one frame or a range such as 2-5 as its `on`");
        const FrameRange range{frame_of(ends.front(), element), frame_of(ends.back(), element)};
        if (range.first > range.last) element.fail("has a range of frames that runs backwards");
        return range;
    }

    // Gathers each run of neighbouring shapes into one art child and keeps the order of the
    // source: path, circle, text, rect become a picture of two shapes, the text and a second
    // picture.
    void read_children(const Element& parent, const Surroundings& around) {
        for (auto next = parent.children.begin(); next != parent.children.end();) {
            const auto part = std::find_if(next, parent.children.end(), is_clip_part);
            // This art has no attributes, so it takes the default res, quality and hit. Faults are
            // reported at the place of its first shape.
            if (part != next) add_child({.tag = "art", .children = {next, part}, .place = next->place}, around);
            if (part == parent.children.end()) return;
            read_part(*part, parent, around);
            next = part + 1;
        }
    }

    void read_part(const Element& part, const Element& parent, const Surroundings& around) {
        if (part.tag == "frame") {
            part.allow_only({"on"});
            // An inner frame replaces the range of the outer one instead of narrowing it; the
            // offsets carry on.
            read_children(part, {read_range(part), around.x, around.y});
        } else if (part.tag == "g") {
            // A g around clip parts can only move them. Surroundings has no room for a rotation or
            // scale, so such attributes are refused.
            part.allow_only({"x", "y"});
            read_children(part, {around.frames, around.x + part.number("x", 0), around.y + part.number("y", 0)});
        } else if (part.tag == "timeline") {
            part.allow_only({"frames", "labels", "play", "stops"});
        } else if (part.tag != "key") {
            add_child(part, around);
        } else if (parent.tag != "clip") {
            // A key directly inside a clip is passed over, since add_child reads it for the clip
            // as a whole. Under another parent it would have nothing to move.
            part.fail("belongs inside the child that it moves");
        }
    }

    // The child's own range replaces the one around it, while its x and y are added to the offsets
    // around it. The tag then decides which kind of content is read.
    void add_child(const Element& element, const Surroundings& around) {
        Child child{.name = element.get("name", ""),
                    .frames = element.has("on") ? read_range(element) : around.frames,
                    .x = around.x + element.number("x", 0),
                    .y = around.y + element.number("y", 0),
                    .rotation = element.number("rotate", 0),
                    .alpha = element.number("alpha", 1),
                    .visible = element.flag("visible", true),
                    .input = element.flag("input", true),
                    .mask = element.get("mask", "")};
        std::tie(child.scale_x, child.scale_y) = read_scale(element);
        check_name_is_free(element, child);
        if (element.tag == "art") child.content = read_art(element);
        if (element.tag == "clip") child.content = read_clip(element);
        if (element.tag == "text") child.content = read_text(styled(element), child);
        if (element.tag == "area") child.content = read_area(element, child);
        for (const Element& key : element.children) {
            if (key.tag == "key") add_key(key, around, child.keys);
        }
        // The child joins the list last: until then the length of the list is the child's index,
        // which read_clip uses in names, and check_name_is_free doesn't meet the child itself.
        symbol_.children.push_back(std::move(child));
    }

    void check_name_is_free(const Element& element, const Child& child) const {
        const FrameRange all{1, symbol_.frames}, own = child.frames.value_or(all);
        for (const Child& sibling : symbol_.children) {
            const FrameRange other = sibling.frames.value_or(all);
            if (child.name.empty() || sibling.name != child.name) continue;
            // Ranges overlap when each begins no later than the other ends, so a name may serve
            // frames 1-3 and 4-6 but not 1-3 and 3-6. A child without a range fills the whole
            // timeline.
            if (own.first <= other.last && other.first <= own.last) element.fail("has the name of a sibling");
        }
    }

    void add_key(const Element& source, const Surroundings& around, std::vector<Key>& keys) const {
        source.allow_only({"frame", "x", "y", "scale", "rotate", "alpha", "ease"});
        Key key{frame_of(source.get("frame"), source), {}, choice(source, "ease", {"linear", "in", "out", "in_out"})};
        // Frames must rise strictly, so a second key on the same frame is refused too.
        if (!keys.empty() && key.frame <= keys.back().frame) source.fail("doesn't come after the key before it");
        // Only attributes that are present become values. A position is measured from the
        // surroundings, not from the child's own x: in a g at x 20, a key with x 5 gives 25 even
        // if the child has x 100.
        if (source.has("x")) key.values["x"] = around.x + source.number("x");
        if (source.has("y")) key.values["y"] = around.y + source.number("y");
        if (source.has("scale")) std::tie(key.values["scale_x"], key.values["scale_y"]) = read_scale(source);
        if (source.has("rotate")) key.values["rotation"] = source.number("rotate");
        if (source.has("alpha")) key.values["alpha"] = source.number("alpha");
        keys.push_back(std::move(key));
    }

    PictureRef read_art(const Element& art) {
        check_child_attributes(art, {"res", "quality", "hit", "box"});
        Recipe recipe = read_recipe(art, file_);
        const std::string key = recipe.key();
        auto& pictures = plan_.pictures;
        // When no picture has this key, the index equals the length of the list, which is where
        // push_back puts the new one. Later uses of an equal recipe share that index, so pictures
        // may be appended but not reordered.
        const auto index = std::ranges::find(pictures, key, &Plan::PlannedPicture::key) - pictures.begin();
        if (index == std::ssize(pictures)) pictures.push_back({std::move(recipe), key, name_, art.place});
        return {int(index)};
    }

    SymbolRef read_clip(const Element& clip) {
        if (clip.has("symbol")) {
            check_child_attributes(clip, {"symbol"});
            expect_only_keys(clip);
            // The named symbol may not have been read yet, so it isn't looked up here.
            plan_.references.push_back({clip, name_});
            return {clip.get("symbol")};
        }
        check_child_attributes(clip, {"frames", "labels", "play", "stops"});
        const std::string position = std::to_string(symbol_.children.size());
        // In a symbol called lamp, a clip named glow becomes lamp/glow and an unnamed third child
        // lamp/2. Siblings on separate frames may share a name, so a taken one gets the child's
        // index as well, as in lamp/glow#4.
        std::string name = name_ + '/' + clip.get("name", position);
        if (plan_.symbols.contains(name)) name += '#' + position;
        read_symbol(clip, name, file_, plan_);
        return {name};
    }

    /// The text with the attributes of its style, and of that style's style.
    Element styled(Element text) const {
        // A chain without a loop visits each style at most once, so a depth beyond the number of
        // styles proves a circle.
        for (std::size_t depth = 0; text.has("style"); ++depth) {
            const auto style = plan_.styles.find(text.get("style"));
            if (style == plan_.styles.end()) text.fail("has the unknown style " + text.get("style"));
            if (depth > plan_.styles.size()) text.fail("has a style that is based on itself");
            // Erased before copying, so that the style's own style attribute can take its place
            // and keep the loop going.
            text.erase("style");
            for (const auto& [name, value] : style->second.attributes) {
                // What is already set stays, so the text wins over its style, and a style over the
                // one it is based on.
                if (name != "name" && !text.has(name)) text.set(name, value);
            }
        }
        return text;
    }

    static Text read_text(Element source, Child& child) {
        Text text{read_box(source, child)};
        for (const std::string_view language : languages) {
            const std::string wording = source.get(language, "");
            if (!wording.empty()) text.wordings[std::string(language)] = wording;
            // Languages are taken out as they are read, or the check of attributes below would
            // refuse them as unknown.
            source.erase(language);
        }
        if (!text.wordings.empty() && !text.wordings.contains("en")) source.fail("has wordings, but none in English");
        if (const auto french = text.wordings.find("fr"); french != text.wordings.end()) {
            if (const std::string fault = french_spacing_fault(french->second); !fault.empty()) source.fail(fault);
        }
        check_child_attributes(
            source, {"w", "h", "cx", "cy", "size", "color", "bold", "align", "valign", "wrap", "shadow", "outline"});
        expect_only_keys(source);
        text.size = source.number("size", text.size);
        text.color = read_color(source, "color", text.color);
        text.bold = source.flag("bold");
        text.align = choice(source, "align", {"center", "left", "right"});
        text.valign = choice(source, "valign", {"middle", "top"});
        text.wrap = source.flag("wrap");
        text.shadow = read_color(source, "shadow");
        text.outline = read_color(source, "outline");
        // Wordings take precedence over the element's content. English is sure to be among them,
        // as the check above refuses wordings without it.
        text.text = text.wordings.empty() ? source.content() : text.wordings["en"];
        return text;
    }

    static Area read_area(const Element& area, Child& child) {
        check_child_attributes(area, {"w", "h", "cx", "cy", "round", "color"});
        expect_only_keys(area);
        return {read_box(area, child), area.flag("round"), read_color(area, "color")};
    }

    // These three are borrowed and must outlive the reader.
    const std::string& name_;
    const Drawing& file_;
    Plan& plan_;
    Symbol symbol_;
};

}  // namespace

void read_symbol(const Element& source, const std::string& name, const Drawing& file, Plan& plan) {
    // The symbol enters the plan only once it is read in full, after its inline clips, and
    // replaces any entry of the same name.
    Symbol symbol = SymbolReader(name, file, plan).read(source);
    plan.symbols[name] = std::move(symbol);
}

}  // namespace vantrel::bake
