#pragma once

#include <vector>

#include "engine/clip.h"

namespace vantrel {

/// Clears the map's controls away while a story covers it, and brings them back group by group.
class MapControls {
public:
    /// Takes the places where the controls stand now for their homes.
    MapControls(Scheduler& scheduler, const Clip& map);

    void move_aside();
    void bring_back() { bring_back(Group::top_row); }

private:
    /// In the order of their return.
    enum class Group { top_row, bottom_row, carousel, sides };

    struct Control {
        ClipPtr clip;
        Group group;
        Point home;
        Point aside;
    };

    void bring_back(Group group);

    std::vector<Control> controls_;
    Scope scope_;
};

}  // namespace vantrel
