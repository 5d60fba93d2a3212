/*
 * Shows one remote picture at a time inside a fixed frame. `init` sets the address and the frame,
 * `photo_load` starts the request and raises the spinner, and `show_picture` swaps the decoded
 * picture in and sends PHOTO_LOADED. The load's callback belongs to `scope`, so the
 * `scope.clear()` of a later `init` keeps the picture of an older address out of the new frame.
 */
#include "utils/photo_loader.h"

#include "net/form.h"

namespace vantrel {
namespace {

constexpr Color white{255, 255, 255};

}  // namespace

PhotoLoader::PhotoLoader(GameData& shared, ClipPtr placed)
    : Widget(shared, std::move(placed)),
      net_(shared.runtime),
      picture_layer_(view()->add(library().make_layer())),
      spinner_(view()->add(library().make("PhotoSpiner"))) {
    spinner_->set_name("spinner");
    show_spinner(false);
}

void PhotoLoader::init(std::string url, double width, double height) {
    scope.clear();
    show_spinner(false);
    url_ = std::move(url);
    frame_ = {std::trunc(width), std::trunc(height)};
    load_requested_ = false;
}

void PhotoLoader::photo_load() {
    // The flag is set before the address is checked, so a refused address also uses up the one try
    // until the next `init`.
    if (std::exchange(load_requested_, true)) return;
    if (!is_web_address(url_) || url_.ends_with(".gif")) return;
    spinner_->set_position({std::ceil(frame_.width / 2), std::ceil(frame_.height / 2)});
    spinner_->play_from(1);
    show_spinner(true);
    net_.picture_load(url_,
                      scope.callback<DecodedPicture>([this](const DecodedPicture& photo) { show_picture(photo); }));
}

void PhotoLoader::photo_unload() {
    picture_layer_->remove_children();
}

void PhotoLoader::show_picture(const DecodedPicture& photo) {
    const Size pixels = photo.pixels;
    // The shorter side of the picture is fitted to the same side of the frame: 200 x 100 pixels in
    // a 50 x 50 frame scale by 0.5 to 100 x 50, and the mask keeps the left half.
    const double scale = pixels.height < pixels.width ? frame_.height / pixels.height : frame_.width / pixels.width;
    const Rect frame{0, 0, frame_.width, frame_.height};

    photo_unload();
    picture_layer_->add(library().make_area({.box = frame, .color = white}));
    const ClipPtr picture = library().make_image(photo.picture, {0, 0, pixels.width * scale, pixels.height * scale});
    picture_layer_->add(picture)->set_name("picture");
    picture->set_mask(picture_layer_->add(library().make_area({.box = frame})));
    show_spinner(false);
    send(PHOTO_LOADED);
}

void PhotoLoader::show_spinner(bool loading) {
    spinner_->set_visible(loading);
    picture_layer_->set_visible(!loading);
}

}  // namespace vantrel
