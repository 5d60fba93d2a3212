/*
 * Picks the things to find in a level and tests whether a point lies on one of them. Objects are
 * taken from the front of room_elems, so the order there decides which are in play.
 */
#include "scene/element.h"

namespace vantrel {

bool Element::covers(Point point) const {
    return std::any_of(clips.begin(), clips.end(), [point](const ClipPtr& clip) { return clip->hit_test(point); });
}

// The tool and its target take two places of `count` and the final item one, so a count of 10 with
// both leaves 7 objects. With fewer objects in room_elems the result is shorter than `count`.
// `with_final_item` requires level_data.final to be set.
Elements choose_elements(const LevelData& level_data, int count, bool with_final_item, Random& random) {
    const int object_count = count - (level_data.special ? 2 : 0) - (with_final_item ? 1 : 0);
    Elements elements;
    for (const LevelData::Object& object : level_data.room_elems) {
        if (static_cast<int>(elements.size()) < object_count) {
            elements.push_back({Element::Role::object, object.clips, object.display});
        } else if (object.display) {
            // The object itself stays in the picture, as a decoy.
            object.display->set_visible(false);
        } else {
            for (const ClipPtr& clip : object.clips) clip->set_visible(false);
        }
    }

    const auto insert_anywhere = [&](Element element) {
        const auto place = static_cast<std::ptrdiff_t>(random.index(elements.size()));
        elements.insert(elements.begin() + place, std::move(element));
    };
    if (with_final_item) {
        level_data.final->display->set_visible(true);
        insert_anywhere({Element::Role::final, {level_data.final->room}, level_data.final->display});
    }
    if (const auto& tools = level_data.special) {
        insert_anywhere({Element::Role::tool, {tools->room_deployer}, tools->display_deployer});
        // Added after the insertions, so that none of them can shift it.
        elements.push_back({Element::Role::target, {tools->room_special}, tools->display_special});
    }
    return elements;
}

}  // namespace vantrel
