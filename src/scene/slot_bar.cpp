/*
 * Lays out the things to find, pictures in a single row or words in two, and closes the gaps as
 * they leave. A slot keeps its index for good and matches the element of that index; only its
 * column changes, so indices stay valid after removals. Both ways out lead through remove, which
 * plays the exit, then shifts the row, opens locks and calls back last.
 */
#include "scene/slot_bar.h"

#include <array>

namespace vantrel {
namespace {

constexpr int picture_columns = 6;
constexpr double picture_spacing = 108;
constexpr int word_columns = 2;
constexpr int word_rows = 2;
constexpr double word_spacing = 392;
constexpr std::array<double, word_rows> word_row_y{-20, 80};

constexpr Duration fade_time = 1s;
constexpr Duration drop_time = 500ms;
constexpr double drop_depth = 150;
constexpr double drop_turn = 180;
constexpr Duration shift_time = 500ms;
constexpr Duration unlock_time = 500ms;

}  // namespace

SlotBar::SlotBar(GameData& shared, ClipPtr view, const LevelRecord& level_info, const Elements& elements)
    : Widget(shared, std::move(view)) {
    const bool words = level_info.find_type == "text";
    // With 2 hidden elements 4 columns are in reach, with none all 6, and with 6 or more there is
    // still 1.
    columns_in_reach_ = words ? word_columns : std::clamp(picture_columns - level_info.hide_elems, 1, picture_columns);
    column_spacing_ = words ? word_spacing : picture_spacing;
    this->view()->show_frame(words ? "words" : "pictures");

    for (const Element& element : elements) {
        const int index = static_cast<int>(slots_.size());
        slots_.push_back(words ? word_slot(index, element.display) : picture_slot(index, element.display, level_info));
        child("items_holder")->add(slots_.back().item)->set_x(slots_.back().col * column_spacing_);
    }
}

SlotBar::Slot SlotBar::picture_slot(int index, const ClipPtr& picture, const LevelRecord& level_info) const {
    const ClipPtr item = library().make("FindItem");
    const double scale = scale_to_fit(picture->size(), list_picture_box);
    item->child("item_holder")->add(picture);
    picture->set_position({});
    // The picture is flipped like the scene, so that it looks the same in the list.
    picture->set_scale(level_info.mirrored ? -scale : scale, scale);

    // With 2 hidden elements, the pictures from index 4 on start locked; with none, even those
    // past the sixth column stay open.
    const bool locked = level_info.hide_elems > 0 && index >= columns_in_reach_;
    item->child("lock")->set_visible(locked);
    return {.item = item, .lock = locked ? item->child("lock") : nullptr, .col = index};
}

SlotBar::Slot SlotBar::word_slot(int index, const ClipPtr& word) const {
    const ClipPtr item = library().make_layer();
    // Words fill a column before the next one starts: index 5 gets row 1 and column 2.
    const int row = index % word_rows;
    item->set_y(word_row_y[row]);
    item->add(word)->set_position({-word->width() / 2, -word->height()});
    return {.item = item, .col = index / word_rows, .row = row};
}

void SlotBar::fade_out(std::size_t ind, Action on_complete) {
    remove(ind, {.time = fade_time, .alpha = 0}, std::move(on_complete));
}

void SlotBar::drop_out(std::size_t ind, Action on_complete) {
    remove(ind, {.time = drop_time, .y = slots_[ind].item->y() + drop_depth, .rotation = drop_turn, .alpha = 0},
           std::move(on_complete));
}

void SlotBar::remove(std::size_t ind, Tween exit, Action on_complete) {
    block(ind);
    exit.on_complete = [this, ind, on_complete = std::move(on_complete)] {
        Slot& slot = slots_[ind];
        slot.item->set_visible(false);
        // Must be cleared before shift, which would otherwise take this slot as one that still
        // holds up its row.
        slot.blocked = false;
        shift(slot);
        open_locks();
        on_complete();
    };
    scope.animate(slots_[ind].item, std::move(exit));
}

void SlotBar::shift(const Slot& gone) {
    // A blocked slot holds back itself and those after it in its row, whose new columns are noted
    // in update until a later call. If columns 1 and 3 of five are leaving and 1 ends first,
    // column 2 slides at once, while the last item waits and then slides from 4 straight to 2.
    std::array<bool, word_rows> held{};
    for (Slot& slot : slots_) {
        if (slot.row == gone.row && slot.col > gone.col) {
            --slot.col;
            slot.update = true;
        }
        if (slot.blocked) held[slot.row] = true;
        if (!slot.update || held[slot.row]) continue;
        slot.update = false;
        scope.animate(slot.item, {.time = shift_time, .x = slot.col * column_spacing_});
    }
}

void SlotBar::open_locks() {
    for (Slot& slot : slots_) {
        if (!slot.lock || slot.col >= columns_in_reach_) continue;
        // Emptying the slot's lock makes sure that it is opened only once.
        const ClipPtr lock = std::exchange(slot.lock, nullptr);
        scope.animate(lock, {.time = unlock_time, .alpha = 0, .on_complete = [lock] { lock->set_visible(false); }});
    }
}

}  // namespace vantrel
