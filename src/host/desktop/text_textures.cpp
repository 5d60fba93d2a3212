#include "host/desktop/text_textures.h"

#include <utility>

namespace vantrel {
namespace {

constexpr double steps_per_pixel = 64;
constexpr double largest_em_pixels = 512;
/// More than the frames for which a timeline holds a pose.
constexpr int frames_until_at_rest = 4;

/// The power of two whose raster serves for a scale. A pop-in may overshoot a little without needing another.
double stand_in_scale(double scale) {
    constexpr double overshoot = 1.2;
    // For example, 1.1 / 1.2 lies below 1 and gives 1, while 1.5 / 1.2 = 1.25 rounds up to 2. The
    // result stays between 0.5 and 4.
    return std::exp2(std::clamp(std::ceil(std::log2(scale / overshoot)), -1.0, 2.0));
}

}  // namespace

LineTexture TextTextures::texture(SDL_Renderer& renderer, const std::string& line, Font font, double scale) {
    const auto key = [&](double factor) {
        return std::lround(std::clamp(font.size * factor, 1.0, largest_em_pixels) * steps_per_pixel);
    };
    const bool exact = key(scale) == key(1) || at_rest(key(scale));
    settled_ = settled_ && exact;
    LineTexture result = rasterised(renderer, line, font.bold, key(exact ? scale : stand_in_scale(scale)));
    result.exact = std::abs(result.size - font.size * scale) <= 1 / steps_per_pixel;
    return result;
}

bool TextTextures::at_rest(SizeKey size) {
    const auto known = ages_.find(size);
    // Reads only the ages up to the last frame, so several lines of one size count once. A size
    // that skips a frame starts again at 1.
    const int age = std::min(known == ages_.end() ? 1 : known->second + 1, frames_until_at_rest);
    next_ages_[size] = age;
    return age == frames_until_at_rest;
}

LineTexture TextTextures::rasterised(SDL_Renderer& renderer, const std::string& line, bool bold, SizeKey size) {
    const double em_pixels = static_cast<double>(size) / steps_per_pixel;
    auto found = lines_.find(std::tie(size, bold, line));
    if (found == lines_.end()) found = lines_.try_emplace({size, bold, line}).first;
    Line& known = found->second;

    auto entry = cache_.use(known.entry);
    if (!entry) {
        const LineBitmap drawn = fonts_.rasterise(line, {em_pixels, bold});
        entry = cache_.add({std::make_shared<Texture>(renderer, drawn.bitmap.size)});
        entry->textures.front()->fill(drawn.bitmap);
        known = {entry, drawn.origin};
    }
    return {entry->textures.front(), known.origin, em_pixels};
}

bool TextTextures::finish_frame(std::size_t budget_pixels) {
    // Trimmed before the frame number moves on, or this frame's own textures would lose their
    // protection.
    cache_.trim(budget_pixels);
    cache_.next_frame();
    std::erase_if(lines_, [](const auto& line) { return line.second.entry.expired(); });
    ages_ = std::exchange(next_ages_, {});
    return std::exchange(settled_, true);
}

}  // namespace vantrel
