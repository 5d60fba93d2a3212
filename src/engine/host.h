#pragma once

// Everything the game asks of the world. A host never calls a callback from inside the call that was given it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace vantrel {

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0;

    friend bool operator==(Color, Color) = default;
};

struct Font {
    /// The em size, in the units of the clip that holds the text.
    double size = 0;
    bool bold = false;
};

/// Pixels in the host's own form. The host may put decoding off until the picture is first drawn, and may
/// drop the decoded pixels of a picture that has not been drawn for a while.
class Picture {
public:
    virtual ~Picture() = default;
};
using PicturePtr = std::shared_ptr<Picture>;

struct DecodedPicture {
    /// Null when the bytes are no picture, or one of an unreasonable size.
    PicturePtr picture;
    Size pixels;
};

class Pictures {
public:
    virtual ~Pictures() = default;
    /// A picture file of the game's data folder.
    virtual PicturePtr open(const std::string& path) = 0;
    /// A picture out of a scene file. One that turns out to be unreadable draws nothing.
    virtual PicturePtr adopt(std::string bytes) = 0;
    /// A picture of unknown size and origin, such as a friend's photo.
    virtual void decode(std::string bytes, std::function<void(DecodedPicture)> on_done) = 0;
};

struct Paint {
    double alpha = 1;
    /// The share of each colour channel that is kept: 0.25 is a tint of 75% black.
    double brightness = 1;
};

/// Draws one frame. Matrices lead to stage coordinates; the host adds its own scale and letterbox.
class Canvas {
public:
    virtual ~Canvas() = default;
    /// Stretches the whole picture over `box`.
    virtual void draw_picture(Picture& picture, const Rect& box, const Matrix& matrix, Paint paint) = 0;
    virtual void fill_rect(const Rect& box, const Matrix& matrix, Color color, double alpha) = 0;
    /// One line of UTF-8 text whose baseline starts at `start`.
    virtual void draw_text(const std::string& line, Font font, Point start, const Matrix& matrix, Color color,
                           double alpha) = 0;
    /// Confines what is drawn from now on to this rectangle of the stage.
    virtual void set_clip(const Rect& rect) = 0;
};

class Typesetter {
public:
    virtual ~Typesetter() = default;
    /// The width of one line. It is proportional to the font size and independent of the screen.
    virtual double measure(const std::string& line, Font font) = 0;
};

/// Where a sound's bytes are: a file of the game's data folder, or an address.
struct SoundSource {
    std::string location;
    bool embedded = false;
};

/// One playing sound. Destroying it stops the sound, without a completion notice.
class Voice {
public:
    virtual ~Voice() = default;
    virtual void set_volume(double volume) = 0;
};

class Speaker {
public:
    virtual ~Speaker() = default;
    /// Starts the sound as soon as it has been loaded. `on_end` is called when a sound that does not loop is
    /// over or turns out to be unreadable; it may destroy the voice. Null when nothing can be played.
    virtual std::unique_ptr<Voice> play(const SoundSource& source, bool loop, double volume,
                                        std::function<void()> on_end) = 0;
    virtual void set_master_volume(double volume) = 0;
};

struct HttpRequest {
    /// An http or https address, or a relative one, which names a file of the game's data folder whatever
    /// the method. Any other address fails.
    std::string url;
    /// With a body the request is a POST, without one a GET. A POST may have been carried out although its answer
    /// did not come, so the host never sends one twice by itself, as a line that closes unanswered may tempt it to.
    std::optional<std::string> body;
    std::string content_type = "application/x-www-form-urlencoded";
    /// A longer answer is a failure.
    std::size_t max_bytes = std::size_t{4} << 20;
    /// In a browser, the request goes on when the page is left. Only a small body may ask for that.
    bool keepalive = false;
    /// How long the whole answer may take. When it is over, the host withdraws the request, so that nothing of
    /// it can reach the server afterwards, and only then fails it with `timed_out`; it gives up no sooner for
    /// any other slowness. Without one the host has its own limits.
    std::optional<std::chrono::milliseconds> answer_time;
};

struct HttpResult {
    bool ok = false;
    std::string body;
    /// Why it failed. It never repeats the address, whose query may hold keys.
    std::string error;
    /// The request's answer time was over.
    bool timed_out = false;
};

struct Progress {
    std::size_t loaded = 0;
    /// 0 while unknown.
    std::size_t total = 0;

    /// From 0 to 1, once the total is known.
    double share() const { return std::min(1.0, static_cast<double>(loaded) / static_cast<double>(total)); }
    int percents() const { return static_cast<int>(std::min<std::uint64_t>(loaded, total) * 100 / total); }
};

class Http {
public:
    virtual ~Http() = default;
    /// Calls `on_done` exactly once. `on_progress` may be empty.
    virtual void send(HttpRequest request, std::function<void(HttpResult)> on_done,
                      std::function<void(Progress)> on_progress) = 0;
};

/// The files that ship with the game, read at once. In a browser only the clip library is among them.
class Bundle {
public:
    virtual ~Bundle() = default;
    virtual std::optional<std::string> read(const std::string& path) = 0;
};

/// The named local store: JSON values under keys.
class Store {
public:
    virtual ~Store() = default;
    /// Throws std::runtime_error when another running game holds this store.
    virtual void open(const std::string& name) = 0;
    /// The key's JSON text. A value that `is_sound` refuses counts as damage: it is set aside, and the last
    /// good one is returned in its place when there is one.
    virtual std::optional<std::string> read(const std::string& key,
                                            const std::function<bool(std::string_view)>& is_sound) = 0;
    /// The value is kept for good before the next frame is shown.
    virtual void write(const std::string& key, std::string json) = 0;
    /// Forgets the key, and whatever is kept beside its value, as `write` would keep it.
    virtual void remove(const std::string& key) = 0;
};

class Display {
public:
    virtual ~Display() = default;
    virtual bool full_screen() const = 0;
    /// Asks for the change. `Runtime::full_screen_changed` tells when it has happened.
    virtual void set_full_screen(bool on) = 0;
    /// Zero when the platform does not tell.
    virtual Size screen_size() const = 0;
    /// Opens an http or https address in the player's browser.
    virtual void open_address(const std::string& url) = 0;
};

/// The way out to the hosting page. The way in is `Runtime::flash_call`.
class Page {
public:
    virtual ~Page() = default;
    virtual void js_call(const std::string& json) = 0;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::chrono::milliseconds since_1970() const = 0;
};

/// One host's services. They outlive the runtime that is given them.
struct Host {
    Pictures& pictures;
    Typesetter& typesetter;
    Speaker& speaker;
    Http& http;
    Bundle& bundle;
    Store& store;
    Display& display;
    Page& page;
    WallClock& clock;
    /// Takes one line of the debug trace.
    std::function<void(std::string_view)> trace;
    std::uint32_t random_seed = 1;
};

}  // namespace vantrel
