#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/art/art.h"
#include "bake/art/library.h"
#include "bake/clips/picture_job.h"

namespace vantrel::bake {

/// A library whose pictures have yet to be baked.
struct Plan {
    struct PlannedPicture {
        Recipe recipe;
        std::string key;
        /// Where it is first drawn.
        std::string symbol, place;
    };

    /// A `<clip symbol>` and the symbol that holds it.
    struct Reference {
        Element clip;
        std::string holder;
    };

    std::map<std::string, Element> styles;
    std::map<std::string, Symbol> symbols;
    std::vector<PlannedPicture> pictures;
    std::vector<Reference> references;
};

/// Adds to the plan the symbol that `source`, an element of `file`, describes, with its inline clips and pictures.
void read_symbol(const Element& source, const std::string& name, const Drawing& file, Plan& plan);

}  // namespace vantrel::bake
