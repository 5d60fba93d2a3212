#pragma once

// A read-only look into the running game, for the driver and the tests. Points are stage coordinates.

#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/text_field.h"

namespace vantrel::inspect {

struct FoundClip {
    /// The instance names from the stage down, joined by dots.
    std::string path;
    ClipPtr clip;
};

/// The visible clips whose path ends in these names, topmost first.
std::vector<FoundClip> find_clips(const Stage& stage, const std::string& name);

struct FoundText {
    std::string path;
    std::string text;
    bool fits = true;
};

/// The visible text fields, topmost first.
std::vector<FoundText> texts(const Stage& stage);

/// A point on the clip's drawn shape near its middle, and the middle itself for a clip that draws nothing.
Point point_on(const Clip& clip);

struct FoundThing {
    std::string name;
    std::string role;
    bool in_reach = false;
    /// On the thing's own visible pixels.
    Point point;
};

/// What is still to be tapped in the running level.
std::vector<FoundThing> things(const App& app);

struct State {
    /// "START", "MAP" or "GAMEPLAY".
    std::string screen = "START";
    bool story = false;
    /// Bottom to top.
    std::vector<std::string> windows;
    /// As it would be stored; nothing before the log-in.
    std::optional<std::string> user_data;
};

State state(const App& app);

}  // namespace vantrel::inspect
