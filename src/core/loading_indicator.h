#pragma once

#include "utils/component.h"

namespace vantrel {

/// The "please wait" sign. It covers the game as soon as a load starts, is seen only if the load lasts, and
/// goes when no counted load is left.
class LoadingIndicator final : public Widget {
public:
    explicit LoadingIndicator(GameData& shared) : Widget(shared, "Waiting") {}

    /// Follows the source's LOADING, ADD_LOADING and LOADED.
    void watch(EventSource& source);
    /// The sign is shown in this layer from now on.
    void show_in(ClipPtr holder) { holder_ = std::move(holder); }

private:
    void loading(const LoadingProgress& progress);
    void loaded(const LoadedParams& params);
    void reveal();

    ClipPtr holder_;
    int total_loading_ = 0;
    Task reveal_;
};

}  // namespace vantrel
