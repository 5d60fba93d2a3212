#pragma once

// Reads a hidden-object scene by the names of its children.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"

namespace vantrel {

/// The level types that the hidden-object scene plays.
inline constexpr std::string_view list_level = "hidden1";
inline constexpr std::string_view sample_level = "hidden2";
inline constexpr std::string_view differences_level = "hidden3";

inline bool is_hidden_level(std::string_view type) {
    return type == list_level || type == sample_level || type == differences_level;
}

/// What one reading has found in a scene.
struct LevelData {
    struct Object {
        /// One clip, or the two of a difference.
        std::vector<ClipPtr> clips;
        /// Its picture in the list; only the objects of a list level have one.
        ClipPtr display;
    };
    struct ToolSet {
        ClipPtr room_special;
        /// Optional.
        ClipPtr anim_special;
        ClipPtr room_deployer;
        ClipPtr display_special;
        ClipPtr display_deployer;
    };
    struct FinalItem {
        ClipPtr room;
        ClipPtr display;
    };

    ClipPtr level;
    /// The level type that the names stand for; empty when the scene has nothing to find.
    std::string type;
    /// In a new random order with every reading.
    std::vector<Object> room_elems;
    /// The picture of the object whose copies a sample level hides.
    ClipPtr display_item;
    std::optional<ToolSet> special;
    std::optional<FinalItem> final;
    /// What the scene's author must mend. A scene with any of these cannot be played.
    std::vector<std::string> error_arr;
};

/// Also gives everything that can be tapped its tap circle, and hides the final item's picture.
LevelData get_level_data(Runtime& runtime, const ClipPtr& level);

}  // namespace vantrel
