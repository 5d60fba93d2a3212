#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace vantrel::bake {

/// The pack of ready-made vector pictures. Its file is large, so it is read on first use, and only the pictures that
/// are asked for are parsed. Several threads may use it at once.
class PropPack {
public:
    /// Every picture is drawn in a square of this size.
    static constexpr double size = 128;

    explicit PropPack(std::filesystem::path file) : file_(std::move(file)) {}

    bool has(const std::string& name) const { return bodies().contains(name); }
    /// The SVG of a picture that the pack has.
    std::string svg(const std::string& name) const;

private:
    /// Each picture's SVG as a JSON string, by name.
    using Bodies = std::map<std::string_view, std::string_view>;
    const Bodies& bodies() const;

    std::filesystem::path file_;
    mutable std::once_flag loaded_;
    mutable std::string json_;
    mutable Bodies bodies_;
};

}  // namespace vantrel::bake
