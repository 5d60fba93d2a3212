#pragma once

#include <string>
#include <vector>

#include "bake/level/level.h"

namespace vantrel::bake::levels {

/// Whether the element is one of `<on>`, `<hang>`, `<pin>`, `<lie>`, `<fly>` and `<float>`.
bool is_cluster(const Element& element);

/// Reads the props of a cluster from their short notation, such as `*teapot:210,400:48:-8:f` (docs/levels.md).
class ClusterReader {
public:
    /// Props may be any piece that `level` or the kit defines.
    ClusterReader(const Element& level, const Art& art);

    /// A prop that can't be read is left out, and a message added to `faults`.
    std::vector<Prop> read(const Element& cluster, std::vector<std::string>& faults) const;

private:
    Prop read_prop(const Element& cluster, std::string notation) const;
    std::optional<Pose> changed(const Element& cluster, Pose pose, const std::string& change) const;
    Figure figure(const Element& cluster, const std::string& notation) const;

    const Art& art_;
    /// The level with nothing but its pieces, variables and definitions.
    Element definitions_;
};

}  // namespace vantrel::bake::levels
