/*
 * Judges a composed level by the rules of fair play and returns a message for each breach it
 * finds. Inspector checks the level as a whole, then notes the props in the scene, and then tests
 * the things singly and in pairs. The noting has to come before those tests, since the twin and
 * decoy checks search what it gathered. Faults already recorded in the level head the list. A
 * separate check looks across levels for things that are used in too many of them.
 */
#include "bake/level/fairness.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace vantrel::bake::levels {
namespace {

constexpr double least_size = 36;
constexpr double least_visible_share = .6;
constexpr double least_contrast = 30;
constexpr double edge_margin = 8;
/// The share of a thing that another one's tap circle may take from it.
constexpr double most_shared_tap = .05;
/// In square units.
constexpr double least_changed_area = 260;
constexpr std::size_t least_props = 80, least_props_per_half = 50;
constexpr int most_locked = 5;
/// The tutorial's cards lie above this line in the first level.
constexpr double tutorial_band = 190;

// Cuts the fraction off instead of rounding, so a size of 35.9 is reported as 35 and doesn't seem
// to reach the 36 it missed.
std::string whole(double number) {
    return std::to_string(static_cast<int>(number));
}

/// "teapot at 210" out of "content/levels/01.xml:12: teapot at 210".
std::string short_name(const std::string& place) {
    // The last ": " counts, so places must end in one followed by the name.
    return place.substr(place.rfind(": ") + 2);
}

bool within(Box inner, Box outer) {
    // Edges may touch: a box lies within itself.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

/// The share of the visible thing that lies in the tap circle around `centre`.
double share_in_circle(const Thing& thing, Point centre) {
    int inside = 0;
    // Steps of one unit make each sample stand for one square unit, so the count can be divided by
    // solid_area.
    for (double dy = -tap_radius; dy <= tap_radius; ++dy) {
        for (double dx = -tap_radius; dx <= tap_radius; ++dx) {
            inside += dx * dx + dy * dy <= tap_radius * tap_radius &&
                      thing.visible.sample(centre.x + dx, centre.y + dy).alpha >= solid_alpha;
        }
    }
    // Returning early avoids a division by zero when nothing of the thing is visible.
    return inside == 0 ? 0 : inside / solid_area(thing.visible);
}

bool taps_collide(const Thing& one, const Thing& other) {
    // A cheap way out before the sampling. Centres lie inside their outlines, so tap circles that
    // meet imply that the grown box reaches the other outline.
    if (!overlap(one.outline.grown(2 * tap_radius), other.outline)) return false;
    // The boxes around the two ellipses are compared, which is slightly stricter than comparing
    // the ellipses.
    if (one.role == Role::difference) return overlap(one.difference_area(), other.difference_area());
    const Point here = one.centre(), there = other.centre();
    // Circles that keep apart are not enough: a long thing can reach into the circle around
    // another's centre. Of 2000 visible square units, at most 100 may lie there.
    return std::hypot(here.x - there.x, here.y - there.y) < 2 * tap_radius ||
           share_in_circle(one, there) > most_shared_tap || share_in_circle(other, here) > most_shared_tap;
}

/// Collects the faults of one level.
class Inspector {
public:
    // Starts from a copy of the level's own faults, as the level itself stays unchanged.
    Inspector(const Level& level, const Composition& composition)
        : level_(level), head_(level.head), composition_(composition), faults_(level.faults) {}

    // Works on an expiring Inspector, because it moves the collected faults out at the end.
    std::vector<std::string> inspect() && {
        check_settings();
        check_roles();
        check_offer();
        for (const Prop* prop : level_.props()) {
            note_figure(prop->place, prop->pose.figure);
            // The used form of a target adds no sighting, so it can't be reported as a twin or a
            // decoy.
            if (prop->changed && prop->role != Role::target) note_figure(prop->place, prop->changed->figure);
        }
        note_scenery(level_.drawing.root);
        for (const auto& place : composition_.unseen) faults_.push_back(place + ": it can't be seen at all");
        const std::span things = composition_.things;
        for (std::size_t i = 0; i < things.size(); ++i) {
            check_looks(things[i]);
            // A difference in the scenery has no pose, and check_identity reads one.
            if (things[i].role != Role::difference) check_identity(things[i]);
            if (head_.kind == Kind::words) check_decoys(things[i]);
            // Starting after `i` visits each pair once, so a collision is reported at the thing
            // further back.
            for (const Thing& other : things.subspan(i + 1)) {
                require(!taps_collide(things[i], other), things[i].place,
                        "its tap area runs into that of " + short_name(other.place));
                if (head_.kind == Kind::words) check_words(things[i], other);
            }
        }
        return std::move(faults_);
    }

private:
    /// A prop anywhere in the scene.
    struct Sighting {
        std::string place, name;
    };

    // The message is put together before the call even if the rule holds, so its parts must be
    // valid in both cases.
    void require(bool holds, const std::string& place, const std::string& problem) {
        if (!holds) faults_.push_back(place + ": " + problem);
    }

    // Things that can't be seen are not in the composition's list, so they don't count towards a
    // role. An unseen final item is therefore also reported as missing.
    int count(Role role) const { return std::ranges::count(composition_.things, role, &Thing::role); }

    void check_settings() {
        const std::string& place = level_.place;
        require(head_.locked >= 0 && head_.locked <= most_locked, place, "locked must be 0 to " + whole(most_locked));
        require(head_.locked == 0 || head_.kind == Kind::pictures, place, "only a picture list has locked slots");
        // Both variants have to pass, so the smaller value decides here and for the asks below.
        require(std::min(head_.seconds.f2p, head_.seconds.pub) > 0, place, "it gives no time");
        // A tool counts twice, for itself and its target. With a tool set and a final item, 3 are
        // given, so at least 4 must be asked for.
        const int given = 2 * count(Role::tool) + count(Role::final_item);
        require(std::min(head_.asks.f2p, head_.asks.pub) > given, place, "it asks for too few things");
        require(within(level_.icon, level_.box()), place, "the icon reaches outside the picture");
        const std::size_t least = head_.kind == Kind::differences ? least_props_per_half : least_props;
        require(level_.props().size() >= least, place,
                "it has " + whole(level_.props().size()) + " props and needs " + whole(least));
    }

    void check_roles() {
        const std::string& place = level_.place;
        if (head_.has_list()) {
            require(count(Role::final_item) == 1, place, "a list level needs one final item ($)");
            // Equal counts and at most one tool leave two valid cases: one of both, or none of
            // either.
            require(count(Role::tool) <= 1 && count(Role::tool) == count(Role::target), place,
                    "a tool set is one tool (!) and one target (@)");
        } else {
            require(count(Role::tool) + count(Role::target) + count(Role::final_item) == 0, place,
                    "only a list level has a tool set or a final item");
        }
        if (head_.kind == Kind::differences) {
            require(count(Role::thing) == 0, place, "a differences level has no things to find (*)");
        } else {
            require(count(Role::difference) == 0, place, "only a differences level has differences (~)");
        }
    }

    void check_offer() {
        const int asks = std::max(head_.asks.f2p, head_.asks.pub);
        // A list level needs half as many again, rounded up: 15 asked for need 23 offered.
        // Elsewhere two spare ones do, so 15 need 17. The larger of the two asks decides.
        const int least = head_.has_list() ? (asks * 3 + 1) / 2 : asks + 2;
        const int offered = count(head_.kind == Kind::differences ? Role::difference : Role::thing);
        require(offered >= least, level_.place, "it offers " + whole(offered) + " things and needs " + whole(least));
    }

    void note(const std::string& place, const std::string& name) {
        require(!level_.dictionary.unfit(name), place, "props with faces, signs, flags or lettering are not used");
        // An unfit prop is noted all the same, so it still takes part in the twin and decoy
        // checks.
        sightings_.push_back({place, name});
    }

    void note_figure(const std::string& place, const Figure& figure) {
        note(place, figure.name);
        check_lettering(figure.drawing.root);
    }

    void note_scenery(const Element& element) {
        // Scenery has no place of its own that ends in a name, so one is built in the form that
        // short_name reads.
        if (element.tag == "prop") note(element.place + ": " + element.get("name"), element.get("name"));
        if (element.tag == "text") check_lettering(element);
        for (const Element& child : element.children) note_scenery(child);
    }

    void check_lettering(const Element& element) {
        // Looks through the whole drawing, as text may be nested at some depth.
        require(!head_.mirrored || element.tag != "text", element.place, "a mirrored scene carries no lettering");
        for (const Element& child : element.children) check_lettering(child);
    }

    void check_looks(const Thing& thing) {
        // The longer side counts, so a thin thing passes if it is long enough.
        const double size = std::max(thing.outline.width, thing.outline.height);
        require(size >= least_size, thing.place, "it is " + whole(size) + " across and needs " + whole(least_size));
        // cut_difference leaves the share at its default of 1, so a difference passes this test.
        require(thing.visible_share >= least_visible_share, thing.place,
                "only " + whole(thing.visible_share * 100) + "% of it is visible");
        require(
            thing.contrast >= least_contrast, thing.place,
            "its contrast with what lies behind is " + whole(thing.contrast) + " and needs " + whole(least_contrast));
        // The negative growth shrinks the level's box, which keeps the outline 8 units away from
        // its sides.
        require(within(thing.outline, level_.box().grown(-edge_margin)), thing.place, "it is too near the edge");
        require(head_.number != 1 || thing.outline.y >= tutorial_band, thing.place, "the tutorial's cards cover it");
        require(thing.role != Role::difference || solid_area(thing.visible) >= least_changed_area, thing.place,
                "too little of it differs");
    }

    void check_identity(const Thing& thing) {
        const std::string& name = thing.pose->figure.name;
        const bool is_sample = head_.kind == Kind::sample;
        // The first thing in the list that isn't a difference serves as the sample. The search
        // can't come up empty, because the caller passes no differences and `thing` itself would
        // match.
        const Pose& sample = *std::ranges::find_if(composition_.things, [](const Thing& any) {
                                  return any.role != Role::difference;
                              })->pose;
        require(!is_sample || (name == sample.figure.name && thing.pose->hue == sample.hue), thing.place,
                "it is no copy of the sample, " + sample.figure.name);
        require(head_.kind != Kind::words || level_.dictionary.word(name), thing.place, "it has no word");
        // The copies of a sample share their twins, which are reported once.
        if (is_sample && &*thing.pose != &sample) return;
        // Compares addresses, not looks: the thing that serves as the sample goes on, and its
        // copies stop here.
        bool met_itself = false;
        for (const Sighting& other : sightings_) {
            if (!level_.dictionary.twins(name, other.name)) continue;
            // The first match at the thing's own place is the thing itself and is passed over. A
            // second one at the same place is treated like a match elsewhere.
            if (other.place == thing.place && !std::exchange(met_itself, true)) continue;
            // In a sample level the other things on the list are meant to match. A match in the
            // scenery, or one that can't be seen, is still a fault.
            const bool is_copy = is_sample && std::ranges::count(composition_.things, other.place, &Thing::place) > 0;
            require(is_copy, thing.place, "it has a twin, " + short_name(other.place));
        }
    }

    /// A word of the list that also fits another thing on it makes a right tap count as a miss.
    void check_words(const Thing& one, const Thing& other) {
        const std::string &one_name = one.pose->figure.name, &other_name = other.pose->figure.name;
        // A missing word and a twin are faults of their own.
        if (!level_.dictionary.word(one_name) || !level_.dictionary.word(other_name) ||
            level_.dictionary.twins(one_name, other_name)) {
            return;
        }
        // Either word may be the shorter one; a language's clash is named once.
        for (const std::string language : level_languages) {
            if (check_fit(one.place, one_name, other.place, other_name, language)) {
                check_fit(other.place, other_name, one.place, one_name, language);
            }
        }
    }

    /// A word of the list that also fits a decoy sends the player to the decoy, which gives nothing.
    void check_decoys(const Thing& thing) {
        const std::string& name = thing.pose->figure.name;
        if (!level_.dictionary.word(name)) return;
        for (const Sighting& decoy : sightings_) {
            // Sightings include the things themselves, which check_words compares. Tools, targets
            // and the final item count as things here as well.
            const bool is_thing = std::ranges::count(composition_.things, decoy.place, &Thing::place) > 0;
            if (is_thing || !level_.dictionary.word(decoy.name) || level_.dictionary.twins(name, decoy.name)) {
                continue;
            }
            for (const std::string language : level_languages) {
                check_fit(thing.place, name, decoy.place, decoy.name, language, "the decoy ");
            }
        }
    }

    /// Whether the word of `name` stays clear of that of `other`; else the fault is noted at `place`.
    bool check_fit(const std::string& place, const std::string& name, const std::string& other_place,
                   const std::string& other, const std::string& language, const std::string& kind = "") {
        // Both names must have a word, since the result is dereferenced unchecked; both callers
        // test for that first.
        const std::string &word = level_.dictionary.word(name)->at(language),
                          &other_word = level_.dictionary.word(other)->at(language);
        // The direction matters: this asks whether the first word fits the second, and check_words
        // calls again with the two swapped.
        if (!fits(word, other_word, language)) return true;
        faults_.push_back(place + ": its word \"" + word + "\" (" + language + ") also fits " + kind +
                          short_name(other_place) + ", \"" + other_word + "\"");
        return false;
    }

    const Level& level_;
    const LevelHead& head_;
    const Composition& composition_;
    std::vector<std::string> faults_;
    std::vector<Sighting> sightings_;
};

}  // namespace

std::vector<std::string> faults_of(const Level& level, const Composition& composition) {
    // The Inspector is a temporary that refers to both arguments, and it is gone once the faults
    // are returned.
    return Inspector(level, composition).inspect();
}

std::vector<std::string> overused_things(std::span<const Level* const> levels, std::size_t bound) {
    // A set of level numbers counts a level once, however many copies it holds, and both
    // containers keep the report sorted.
    std::map<std::string, std::set<int>> levels_of;
    for (const Level* level : levels) {
        for (const Prop* prop : level->props()) {
            // Tools, targets and differences count along with plain things; scenery and final
            // items may recur freely.
            if (prop->role != Role::scenery && prop->role != Role::final_item) {
                levels_of[prop->pose.figure.name].insert(level->head.number);
            }
        }
    }
    std::vector<std::string> faults;
    for (const auto& [name, numbers] : levels_of) {
        // The bound itself is still allowed. With a bound of 2, a thing in levels 1, 4 and 9 is
        // reported with the list "1, 4, 9".
        if (numbers.size() <= bound) continue;
        std::string list;
        for (const int number : numbers) list += (list.empty() ? "" : ", ") + std::to_string(number);
        faults.push_back(name + " is a thing to find in " + whole(numbers.size()) + " levels, more than " +
                         whole(bound) + ": " + list);
    }
    return faults;
}

}  // namespace vantrel::bake::levels
