/*
 * Turns the names of a scene's children into LevelData. The three level types are tried in order,
 * list, copies, differences, and a later one is read only while the type is still empty; the tool
 * and the final item follow because they are checked against that type. Faults do not stop the
 * reading but gather in error_arr, so clips in the result can be null when it is not empty.
 */
#include "scene/hidden_utils.h"

namespace vantrel {
namespace {

class SceneReader {
public:
    SceneReader(Runtime& runtime, const ClipPtr& level) : runtime_(runtime), data_{.level = level} {}

    // Callable only on a temporary, because it moves data_ out and leaves the reader spent.
    LevelData read() && {
        read_list();
        if (data_.type.empty()) read_copies();
        if (data_.type.empty()) read_differences();
        read_tool_set();
        read_final_item();
        data_.room_elems = runtime_.random.shuffled(std::move(data_.room_elems));
        return std::move(data_);
    }

private:
    /// The count ends at the first number that is absent.
    std::vector<ClipPtr> family(const std::string& prefix, const std::string& suffix = {}) const {
        std::vector<ClipPtr> members;
        // Numbering starts at 1. With room_1, room_2 and room_4 the family has two members, and
        // room_4 is not noticed.
        while (ClipPtr member = data_.level->find(prefix + std::to_string(members.size() + 1) + suffix)) {
            members.push_back(std::move(member));
        }
        return members;
    }

    bool has_any(std::initializer_list<std::string_view> names) const {
        return std::any_of(names.begin(), names.end(), [this](auto name) { return data_.level->find(name); });
    }

    ClipPtr required(const std::string& name) {
        ClipPtr clip = data_.level->find(name);
        if (!clip) data_.error_arr.push_back(name + " is missing");
        return clip;
    }

    // Lets a null clip through, so it can wrap required, which has already noted the fault.
    ClipPtr tappable(ClipPtr clip) const {
        if (clip) clip->add(runtime_.library.make("TransparentCircle"))->set_name("tap_circle");
        return clip;
    }

    void read_list() {
        const std::vector<ClipPtr> rooms = family("room_");
        const std::vector<ClipPtr> displays = family("display_");
        // The rooms alone settle the type, before the counts are compared, so a mismatch does not
        // make read go on to try copies.
        if (!rooms.empty()) data_.type = list_level;
        if (rooms.size() != displays.size()) {
            data_.error_arr.push_back(std::to_string(rooms.size()) + " objects have " +
                                      std::to_string(displays.size()) + " list pictures");
            return;
        }
        for (std::size_t i = 0; i < rooms.size(); ++i) data_.room_elems.push_back({{tappable(rooms[i])}, displays[i]});
    }

    void read_copies() {
        for (const ClipPtr& copy : family("item_")) {
            copy->show_frame(1);
            data_.room_elems.push_back({{tappable(copy)}});
        }
        if (data_.room_elems.empty()) return;
        data_.type = sample_level;
        data_.display_item = required("display_item");
    }

    void read_differences() {
        int number = 0;
        for (const ClipPtr& first : family("diff", "_1")) {
            data_.type = differences_level;
            // The number rises even when the second clip is missing, so later pairs keep their own
            // numbers: diff3_1 is always matched with diff3_2.
            if (const ClipPtr second = required("diff" + std::to_string(++number) + "_2")) {
                data_.room_elems.push_back({{first, second}});
            }
        }
    }

    void read_tool_set() {
        // Any one of these names announces a tool, and each of the others then becomes an error if
        // absent. anim_special is looked up without that demand.
        if (!has_any({"room_special", "room_deployer", "display_special", "display_deployer"})) return;
        data_.special = {tappable(required("room_special")), data_.level->find("anim_special"),
                         tappable(required("room_deployer")), required("display_special"),
                         required("display_deployer")};
        if (data_.type != list_level) data_.error_arr.emplace_back("only a list level can have a tool");
    }

    void read_final_item() {
        if (!has_any({"room_final", "display_final"})) return;
        data_.final = {tappable(required("room_final")), required("display_final")};
        if (data_.final->display) data_.final->display->set_visible(false);
        if (data_.type == differences_level) data_.error_arr.emplace_back("differences cannot have a final item");
    }

    Runtime& runtime_;
    LevelData data_;
};

}  // namespace

LevelData get_level_data(Runtime& runtime, const ClipPtr& level) {
    return SceneReader(runtime, level).read();
}

}  // namespace vantrel
