#pragma once

#include <vector>

#include "scene/element.h"
#include "utils/component.h"

namespace vantrel {

/// The side of the square that a list picture fills, and that a found thing has shrunk to when it lands.
inline constexpr Size list_picture_box{80, 80};

/// The slots of a list level: one row of pictures or two rows of words. Only the first columns are within reach;
/// when a slot goes, the rest of its row moves up. Slots have the indices of their elements.
class SlotBar final : public Widget {
public:
    SlotBar(GameData& shared, ClipPtr view, const LevelRecord& level_info, const Elements& elements);

    bool within_reach(std::size_t ind) const { return slots_[ind].col < columns_in_reach_; }
    Point stage_position(std::size_t ind) const { return slots_[ind].item->to_stage(); }

    /// Holds the slot, and those to its right, in place until it has gone.
    void block(std::size_t ind) { slots_[ind].blocked = true; }
    void fade_out(std::size_t ind, Action on_complete);
    void drop_out(std::size_t ind, Action on_complete);

private:
    struct Slot {
        ClipPtr item;
        /// Null once it is open.
        ClipPtr lock;
        int col = 0;
        int row = 0;
        bool blocked = false;
        /// Its column has changed, and it has not moved there yet.
        bool update = false;
    };

    Slot picture_slot(int index, const ClipPtr& picture, const LevelRecord& level_info) const;
    Slot word_slot(int index, const ClipPtr& word) const;
    void remove(std::size_t ind, Tween exit, Action on_complete);
    void shift(const Slot& gone);
    void open_locks();

    int columns_in_reach_;
    double column_spacing_;
    std::vector<Slot> slots_;
};

}  // namespace vantrel
