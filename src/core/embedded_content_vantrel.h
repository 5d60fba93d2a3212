#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/tables.h"
#include "core/audio_manager.h"

namespace vantrel {

/// The registry of the content that ships with the game. It hands out handles only: a sound is decoded when it
/// plays, an icon when it is drawn, and a scene is read when its level starts.
class EmbeddedContentVantrel {
public:
    explicit EmbeddedContentVantrel(Runtime& runtime) : runtime_(runtime) {}

    static AudioLibrary get_audio_library();
    /// In level order.
    std::vector<PicturePtr> get_level_icons() const;
    std::vector<SceneClass> get_levels() const;
    /// A table's text, by its path below the tables' folder.
    std::optional<std::string> get_xml(const std::string& path) const;

private:
    Runtime& runtime_;
};

}  // namespace vantrel
