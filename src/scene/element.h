#pragma once

#include <vector>

#include "scene/hidden_utils.h"

namespace vantrel {

/// One thing to find in the running level. The scene, the list and the hints all know it by its index.
struct Element {
    enum class Role { object, final, tool, target };

    Role role = Role::object;
    /// One clip, or the two of a difference.
    std::vector<ClipPtr> clips;
    /// Its picture in the list of a list level.
    ClipPtr display;
    /// It has been found or bombed. This stays set once it is `removed`.
    bool removing = false;
    /// Its flight or its marks have ended.
    bool removed = false;

    const ClipPtr& mc() const { return clips.front(); }
    bool covers(Point point) const;
};

using Elements = std::vector<Element>;

/// Picks the `count` things of one start of a level, in list order, and hides the copies and differences that are
/// left over. The tool's target always comes last.
Elements choose_elements(const LevelData& level_data, int count, bool with_final_item, Random& random);

}  // namespace vantrel
