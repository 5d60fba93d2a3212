#pragma once

#include <functional>

#include "host/desktop/curl_http.h"
#include "host/desktop/data_folder.h"
#include "host/desktop/file_store.h"
#include "host/desktop/options.h"
#include "host/desktop/renderer.h"

namespace vantrel {

/// SDL's video and events, for as long as it lives. It tunes the allocator first, before any thread starts.
class Video {
public:
    /// `drivers` lists SDL's video drivers to try. When none works, throws std::runtime_error with the message that
    /// `failure` makes of SDL's reason.
    Video(const std::string& drivers, const std::function<std::string(const std::string& reason)>& failure);
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video();
};

using WindowHandle = Handle<SDL_Window, SDL_DestroyWindow>;

/// A hidden window that OpenGL can draw into. Throws std::runtime_error.
WindowHandle make_window(PixelSize size, Uint32 flags);

/// The services that are the same with a real window and in the headless driver.
struct Services {
    /// `wake` is called from any thread when the inbox has news.
    Services(const Options& options, SDL_Window& window, Action wake);

    /// These, and the ones in which the two differ.
    Host host(Speaker& speaker, Display& display, Page& page, WallClock& clock, std::uint32_t random_seed);

    bool verbose;
    Inbox inbox;
    DataFolder data{DataFolder::locate()};
    Fonts fonts{data};
    CurlHttp http{data, inbox};
    FileStore store;
    Renderer renderer;
};

}  // namespace vantrel
