#pragma once

// The host interfaces as a browser serves them. The work is done by the scripts in site/.

#include "engine/host.h"
#include "host/web/tickets.h"

namespace vantrel {

/// The parcel of that size which the page's script is holding.
std::string take_parcel(double size);

/// Pictures, text and drawing, on the page's canvas.
class WebGraphics final : public Pictures, public Typesetter, public Canvas {
public:
    explicit WebGraphics(Tickets& tickets) : tickets_(tickets) {}

    PicturePtr open(const std::string& path) override;
    PicturePtr adopt(std::string bytes) override;
    void decode(std::string bytes, std::function<void(DecodedPicture)> on_done) override;

    double measure(const std::string& line, Font font) override;

    void draw_picture(Picture& picture, const Rect& box, const Matrix& matrix, Paint paint) override;
    void fill_rect(const Rect& box, const Matrix& matrix, Color color, double alpha) override;
    void draw_text(const std::string& line, Font font, Point start, const Matrix& matrix, Color color,
                   double alpha) override;
    void set_clip(const Rect& rect) override;

private:
    Tickets& tickets_;
};

/// Sound through Web Audio. Every sound comes by address.
class WebSpeaker final : public Speaker {
public:
    explicit WebSpeaker(Tickets& tickets) : tickets_(tickets) {}

    std::unique_ptr<Voice> play(const SoundSource& source, bool loop, double volume,
                                std::function<void()> on_end) override;
    void set_master_volume(double volume) override;

private:
    Tickets& tickets_;
};

/// Requests through fetch, and the files that the page has fetched before the start.
class WebFiles final : public Http, public Bundle {
public:
    explicit WebFiles(Tickets& tickets) : tickets_(tickets) {}

    void send(HttpRequest request, std::function<void(HttpResult)> on_done,
              std::function<void(Progress)> on_progress) override;
    std::optional<std::string> read(const std::string& path) override;

private:
    Tickets& tickets_;
};

/// The store in localStorage, under "<name>/<key>". Beside a value lie the one before it (".previous") and the
/// last one that was found damaged (".damaged").
class WebStore final : public Store {
public:
    void open(const std::string& name) override { prefix_ = name + "/"; }
    std::optional<std::string> read(const std::string& key,
                                    const std::function<bool(std::string_view)>& is_sound) override;
    void write(const std::string& key, std::string json) override;
    void remove(const std::string& key) override;

private:
    std::string prefix_;
    /// By key: the value last read or written, which is known to be sound.
    std::map<std::string, std::string> last_good_;
};

/// The browser's window: its screen, its clock and the hosting page in it.
class WebWindow final : public Display, public Page, public WallClock {
public:
    bool full_screen() const override;
    void set_full_screen(bool on) override;
    Size screen_size() const override;
    void open_address(const std::string& url) override;
    void js_call(const std::string& json) override;
    std::chrono::milliseconds since_1970() const override;
};

}  // namespace vantrel
