#pragma once

#include <memory>

#include "app/app.h"
#include "platform_api/platform_api.h"

namespace vantrel {

/// Makes the adapter that the options fix or that the page parameters choose, and copies what it needs of those
/// parameters into `loading_params`. The caller subscribes to the adapter and then calls its `init`.
std::unique_ptr<PlatformApi> make_platform_api(GameData& game_data, const AppOptions& options);

}  // namespace vantrel
