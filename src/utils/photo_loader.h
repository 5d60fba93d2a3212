#pragma once

#include <string>

#include "utils/component.h"
#include "utils/utils.h"

namespace vantrel {

inline constexpr EventType<> PHOTO_LOADED{"PHOTO_LOADED"};

/// A player's picture in a frame whose top-left corner is the clip's origin: a spinner while it loads, then the
/// picture cropped to fill the frame. It loads only when asked, so that a list fetches just its visible cells.
class PhotoLoader final : public Widget {
public:
    PhotoLoader(GameData& shared, ClipPtr placed);

    /// Drops a load that is under way; a picture already shown stays until `photo_unload`.
    void init(std::string url, double width, double height);
    /// Loads once for each `init`. Animated pictures and addresses other than http and https are left out.
    void photo_load();
    void photo_unload();

private:
    void show_picture(const DecodedPicture& photo);
    void show_spinner(bool loading);

    Utils net_;
    ClipPtr picture_layer_;
    ClipPtr spinner_;
    std::string url_;
    Size frame_;
    bool load_requested_ = false;
};

}  // namespace vantrel
