#pragma once

#include <optional>
#include <string>

#include "bake/art/library.h"
#include "bake/job.h"

namespace vantrel::bake {

/// How to make one picture of the interface.
struct Recipe {
    enum class Hit { shape, box, none };

    std::string svg;
    /// The part to keep; absent for all that is drawn.
    std::optional<Box> crop;
    double scale = baked_scale;
    int quality = 86;
    Hit hit = Hit::shape;

    /// Equal for recipes that give equal pictures.
    std::string key() const;
};

/// The job that bakes a recipe. Its files are of use to `take_picture` only. Errors start with `place`.
Job picture_job(std::string name, std::string place, const Recipe& recipe);
/// Removes from `files` what the job of the recipe with that key has baked. Nothing if it didn't run or failed.
std::optional<Picture> take_picture(const std::string& key, Files& files);

/// The job that renders the application's icon from a 256 x 256 drawing.
Job icon_job(const std::string& svg);

}  // namespace vantrel::bake
