/*
 * Runs one level of finding things, from checking its scene to announcing the win. update_content
 * comes first: it picks the elements and builds the frame, the list, the hints and, for a dark
 * level, the spotlight, which the other methods rely on. A tap goes through take_at to find, which
 * marks the element as `removing` and starts its flight or its ring. When that ends,
 * element_removed marks it as `removed`, and the last one sends SHOW_WIN. The list refers to
 * elements_ itself, so the vector must keep its elements in place once the list is built.
 */
#include "scene/game_hidden.h"

#include <stdexcept>

#include "engine/strings.h"
#include "scene/tutorial_manager.h"

namespace vantrel {
namespace {

constexpr Duration idle_time = 30s;
constexpr std::size_t things_per_bomb = 3;
constexpr int premature_taps_before_help = 2;

const char* role_name(Element::Role role) {
    // Indexed by the role's value, so the order must match that of Element::Role.
    constexpr const char* names[]{"object", "final", "tool", "target"};
    return names[static_cast<std::size_t>(role)];
}

const char* tutorial_action(Element::Role role) {
    if (role == Element::Role::tool) return "deployer_click";
    return role == Element::Role::target ? "special_click" : "item_click";
}

}  // namespace

GameHidden::GameHidden(GameData& shared, const ClipPtr& scene)
    : LevelContent(shared, "GameHidden"),
      level_data_(get_level_data(runtime(), scene)),
      zoom_(shared, child("content_holder")),
      input_(shared, child("mouse_dispatcher"), zoom_),
      misses_(shared, child("moving_holder"), child("too_many_clicks_holder")),
      coins_(shared, child("coins_holder")) {
    view()->set_name("game_hidden");
    listen(input_, PICTURE_TAP, [this](const PointParams& params) { tap(params.pt); });
    relay(misses_, SOUND_EVENT);
    relay(coins_, SOUND_EVENT, REMOVE_LEVEL_COIN);
}

void GameHidden::update_content(const LevelInfo& level) {
    const LevelRecord& record = level.level_info;
    // Fills elements_ for the list and the hints, and throws on a faulty scene before any of the
    // parts below is built.
    read_scene(level);
    if (record.audio.contains("inventory")) tool_sound_ = record.audio.at("inventory");

    frame_.emplace(game_data, child("content_holder.picture_holder"), child("picture_area"), level_data_.level, record);
    // A list level's bar fills the foot of the stage; the other kinds take taps down to the stage's edge.
    const Config::Dim& dim = game_data.dim;
    input_.view()->set_size({dim.imageW, level_data_.type == list_level ? dim.imageH : dim.imageH_ext});
    if (level_data_.type == differences_level) zoom_.set_picture_height(frame_->view()->height());
    list_.emplace(game_data, child("find_items_manager"), record, level_data_, elements_);
    // Noted before hide_for_history can move the list, so that show_smooth knows where to bring it
    // back to.
    list_home_ = list_->view()->position();
    listen(*list_, APPLY_INVENTORY, [this] { apply_tool(); });
    hints_.emplace(game_data, child("hint_manager"), child("content_holder.hint_marks"), level_data_, elements_,
                   *list_);
    listen(*hints_, BOMB_ITEM_REMOVED, [this](const BombedItem& item) { element_removed(item.ind); });
    if (record.dark) {
        spotlight_.emplace(game_data, child("mask_circle"), child("content_holder"), input_.view());
        relay(*spotlight_, SOUND_EVENT);
    }
}

void GameHidden::read_scene(const LevelInfo& level) {
    // A reference to the faults already noted in the level data. New ones are added to them, so
    // that the exception names them all together.
    std::vector<std::string>& errors = level_data_.error_arr;
    if (level_data_.type != level.level_info.type) errors.push_back("it is no " + level.level_info.type + " scene");
    if (errors.empty()) {
        // With 5 levels passed, a level id of 5 or more gets the final item and ids 0 to 4 do not,
        // so replaying a passed level does not offer it again.
        if (level_data_.final && level.level_id >= game_data.passed_count(level.location_id)) {
            final_item_ = level_data_.final->display;
        }
        elements_ = choose_elements(level_data_, level.level_info.visible_elems, final_item_ != nullptr, random());
        if (elements_.empty()) errors.emplace_back("there is nothing to find");
    }
    if (!errors.empty()) {
        throw std::runtime_error("the scene of " + level.level_info.level_id + " is faulty: " + join(errors, "; "));
    }
}

void GameHidden::hide_for_history() {
    frame_->fill_stage();
    // Just below the stage, which is where the glide in show_smooth starts.
    list_->view()->set_y(game_data.dim.H);
    list_->view()->set_visible(false);
}

void GameHidden::show_smooth() {
    frame_->glide_back(story_glide_time);
    list_->view()->set_visible(true);
    scope.animate(list_->view(), {.time = story_glide_time, .to = list_home_});
}

void GameHidden::start_level() {
    send(UPDATE_TUTORIAL, {"level_start"});
    misses_.forget();
    arm_idle_hint();
}

void GameHidden::update_language() {
    list_->update_language();
    misses_.update_language();
}

// Counts by `removed`, so a thing still in flight is left here although things() no longer lists
// it. The win depends on this count, the stopping of the time on that list.
int GameHidden::get_items_left() const {
    return static_cast<int>(
        std::count_if(elements_.begin(), elements_.end(), [](const Element& element) { return !element.removed; }));
}

std::vector<Thing> GameHidden::things() const {
    std::vector<Thing> things;
    for (std::size_t ind = 0; ind < elements_.size(); ++ind) {
        const Element& element = elements_[ind];
        // Skipping makes the result shorter than elements_, so a position in it is not an
        // element's index.
        if (element.removing) continue;
        things.push_back({element.mc()->name(), role_name(element.role), list_->check_visible(ind), element.mc()});
    }
    return things;
}

void GameHidden::tap(Point pt) {
    if (!take_at(pt)) misses_.miss(pt);
}

void GameHidden::find_at(Point pt) {
    // Unlike tap, this counts no miss when nothing is hit, and it does nothing while taps are
    // blocked.
    if (!misses_.blocking()) take_at(pt);
}

/// Whether the tap reached a thing.
bool GameHidden::take_at(Point pt) {
    // Where things overlap, the one with the lowest index wins. Things that the list does not have
    // within reach yet are passed over, so a tap on one of them alone is a miss.
    for (std::size_t ind = 0; ind < elements_.size(); ++ind) {
        const Element& element = elements_[ind];
        if (element.removing || !list_->check_visible(ind) || !element.covers(pt)) continue;
        // A target tapped too early still counts as reached, so that tap does not report an
        // ordinary miss on top of the premature one.
        element.role == Element::Role::target ? tap_target(ind) : find(ind);
        return true;
    }
    return false;
}

void GameHidden::tap_target(std::size_t ind) {
    const ClipPtr& target = elements_[ind].mc();
    if (list_->inventory().deployer_applied) {
        // The animation that apply_tool started may still be running, so the target is put on its
        // last frame before it flies off.
        target->show_frame(target->total_frames());
        find(ind);
        return;
    }
    // Every second premature tap opens the help window; the taps in between just get the reaction
    // below.
    if (++premature_taps_ % premature_taps_before_help == 0) {
        send(SHOW_WINDOW, level_hint_window(game_data, "inventory", list_->inventory().get_content_pos()));
    }
    misses_.premature_tap(target);
}

void GameHidden::find(std::size_t ind) {
    Element& element = elements_[ind];
    hints_->remove_hint(ind);
    // Set before the time check, which looks for elements without this mark. It also makes take_at
    // pass the thing over from now on, so a second tap cannot find it twice.
    element.removing = true;
    stop_time_if_all_found();

    if (level_data_.type == differences_level) {
        // Differences do not fly to the list, so the count drops at once and the end of the ring
        // takes the place of the landing.
        list_->update_items_bar();
        ring_difference(ind);
    } else {
        // Read before remove_item lifts the clip out of the picture, so that the coin is tried at
        // the spot where the thing was found.
        const Point pt = element.mc()->to_stage();
        // The thing leaves both the frame and the zoom, so their scales are multiplied to keep its
        // size: 0.8 in the frame at a zoom of 2 gives 1.6.
        list_->remove_item(ind, frame_->scale() * zoom_.zoom_scale(), [this, ind] { element_removed(ind); });
        send(UPDATE_TUTORIAL, {tutorial_action(element.role)});
        coins_.try_coin(pt);
    }

    play_sound("object_fly");
    add_to(level_score_, game_data.score_item);
    send(UPDATE_SCORE, {.score = level_score_});
    arm_idle_hint();
    count_achievement("items");
}

void GameHidden::ring_difference(std::size_t ind) {
    for (const ClipPtr& clip : elements_[ind].clips) {
        const ClipPtr ring = clip->parent()->add(library().make("Obod"));
        const Size authored = ring->child("measure")->size();
        ring->set_position(clip->bounds().center());
        // Stretches the ring so that its "measure" part matches the clip: a clip 60 wide and a
        // measure 40 wide give 1.5.
        ring->set_scale(clip->width() / authored.width, clip->height() / authored.height);
        ring->play();
        // Both clips get a ring, but just the first one's reports the end, so that the element is
        // removed once.
        if (clip == elements_[ind].mc()) {
            ring->on_frame(scope, ring->total_frames(), [this, ind] { element_removed(ind); });
        }
    }
}

void GameHidden::apply_tool() {
    const LevelData::ToolSet& tools = *level_data_.special;
    // Compared on the stage, since the tool has left the picture for the inventory and the two no
    // longer share a parent.
    if (!tools.room_special->stage_bounds().overlaps(tools.room_deployer->stage_bounds())) {
        list_->inventory().move_back();
        play_sound("wrong_deployer");
        return;
    }
    tools.room_deployer->set_visible(false);
    tools.room_special->play_from(1);
    if (tools.anim_special) tools.anim_special->play_from(1);
    // From here on tap_target accepts the target. Applying the tool does not find it; it still has
    // to be tapped.
    list_->inventory().deployer_applied = true;
    if (!tool_sound_.empty()) play_sound(tool_sound_);
    send(UPDATE_TUTORIAL, {"inventory_applied"});
}

void GameHidden::bonus_click(const BonusParams& params) {
    const std::string& id = params.bonus_id;
    if (id == "hint") hints_->show_hint(params.pt);
    if (id == "bomb") bomb(params.pt.value_or(view()->to_stage(game_data.level_center())));
    // The torch is left out because show_torch counts it itself, and just when it is needed.
    if (id == "hint" || id == "bomb" || id == "freeze") count_achievement(id);
    if (id == "torch") show_torch();
    send(UPDATE_TUTORIAL, {"bonus_use"});
}

bool GameHidden::check_bonus(const std::string& bonus_id) const {
    if (bonus_id == "torch") return needs_torch();
    // The bomb is the one bonus limited here, and on a list level alone, where the hints have to
    // name something it can reach.
    return bonus_id != "bomb" || level_data_.type != list_level || hints_->check_bomb_available();
}

void GameHidden::bomb(Point button_pt) {
    for (const std::size_t ind : hints_->get_bomb_elements(things_per_bomb)) hints_->remove_bomb_item(ind, button_pt);
    // Asked once after the loop, so that the whole bomb is taken into account.
    stop_time_if_all_found();
}

void GameHidden::show_torch() {
    // Returns before spotlight_ is used, which is empty unless the level is dark.
    if (!needs_torch()) return;
    spotlight_->show_torch();
    count_achievement("torch");
}

void GameHidden::stop_time_if_all_found() {
    // things() leaves out what is already on its way, so the time stops with the last find and not
    // when its flight ends.
    if (things().empty()) send(TIME_STOP);
}

void GameHidden::element_removed(std::size_t ind) {
    elements_[ind].removed = true;
    // Runs at the end of each flight, ring or bombing, so the win waits for the slowest of them,
    // whichever thing was found last.
    if (get_items_left() == 0) send(SHOW_WIN, {level_score_, game_data.level_center(), !misses_.any(), final_item_});
}

void GameHidden::arm_idle_hint() {
    // Each find starts the 30 s anew. Once the hint has been shown or hide_use_hint was called,
    // idle_hint_over_ keeps the timer from being set again.
    idle_hint_.cancel();
    if (idle_hint_over_) return;
    idle_hint_ = scope.delay(idle_time, [this] {
        idle_hint_over_ = true;
        send(SHOW_USE_HINT);
    });
}

void GameHidden::hide_use_hint() {
    idle_hint_over_ = true;
    idle_hint_.cancel();
}

void GameHidden::count_achievement(const std::string& kind) {
    send(UPDATE_ACHIEVEMENT, {.kind = kind, .amount = 1, .delta = true});
}

}  // namespace vantrel
