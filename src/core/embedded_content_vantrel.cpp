/*
 * Builds the lists of sounds, icons and scenes from fixed names and a level count, and reads
 * tables by path. Nothing is scanned: a sound, icon or scene takes part only if a name or a level
 * number here leads to it. The sound list needs no runtime, while the rest goes through the
 * runtime's host. Scene entries defer their work until they are called.
 */
#include "core/embedded_content_vantrel.h"

#include <stdexcept>

#include "config/config.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

// Sets how many inventory sounds, icons and scenes are listed, so each level up to it needs its
// files.
constexpr int level_count = 65;

// clang-format off
constexpr const char* effects_and_music[] = {
    "achievement_show", "add_coins", "add_hearts", "add_items", "add_time", "bomb", "box_fall", "button_click",
    "button_over", "case_open", "find_coin", "freeze", "hint", "level_fail", "level_finish", "level_stage_done",
    "level_unlock", "magic", "no_keys", "object_fly", "remove_energy", "score_spin", "star_collect", "start_torch",
    "super_deal", "torch", "torch_animate", "vantrel_level", "vantrel_map", "window_open", "woosh", "wrong_click",
    "wrong_deployer", "wrong_inventory",
};

/// An ambience is named by the levels that share it.
constexpr const char* ambiences[] = {
    "1_5_12_22_35_37_40_79_89_97", "2_6_26_31_78", "3_18_36_53_68_85", "4_9_16_29_41_44_49_52_95_96",
    "7_27_46_47_62_82", "8_13_17_23_28_39_42_51_71_72_91", "10_19_21_43_48_73_83", "11_67_69_75_76_77",
    "14_54_93_94", "15_30_33_57_84", "20_38_59_64_80_92", "24_25_66_90_99_100", "32_34_50_58_65_70_74_86",
    "45_60_81_88", "55_61_63_87", "56",
};
// clang-format on

}  // namespace

AudioLibrary EmbeddedContentVantrel::get_audio_library() {
    AudioLibrary sounds;
    const auto add = [&](const std::string& name) { sounds[name] = {"embedded_content/audio/" + name + ".mp3", true}; };
    for (const char* name : effects_and_music) add(name);
    // The numbers in an ambience's name are not parsed here, so they may exceed `level_count`.
    for (const char* levels : ambiences) add(std::string("vantrel_ambience_") + levels);
    for (int level = 1; level <= level_count; ++level) add("vantrel_inventory_" + two_digits(level));
    return sounds;
}

std::vector<PicturePtr> EmbeddedContentVantrel::get_level_icons() const {
    std::vector<PicturePtr> icons;
    // Level 1 lands at index 0, so the icon of level n is at n - 1.
    for (int level = 1; level <= level_count; ++level) {
        icons.push_back(runtime_.host.pictures.open("embedded_content/icons/vantrel/" + two_digits(level) + '.' +
                                                    LocationRecord::baked_icons_ext));
    }
    return icons;
}

std::vector<SceneClass> EmbeddedContentVantrel::get_levels() const {
    std::vector<SceneClass> scenes;
    for (int level = 1; level <= level_count; ++level) {
        // The entry owns its path but refers to the runtime, not to this object, so the runtime
        // must outlive it.
        scenes.emplace_back(
            [&runtime = runtime_, path = "embedded_content/levels/vantrel/level_" + two_digits(level) + ".scene"] {
                const std::optional<std::string> bytes = runtime.host.bundle.read(path);
                // A missing scene shows up here, when the entry is called, not when the list is
                // built.
                if (!bytes) throw std::runtime_error(path + " is missing");
                return runtime.library.make(runtime.library.read_scene(*bytes));
            });
    }
    return scenes;
}

std::optional<std::string> EmbeddedContentVantrel::get_xml(const std::string& path) const {
    return runtime_.host.bundle.read("embedded_content/xml/" + path);
}

}  // namespace vantrel
