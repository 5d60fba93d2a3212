/*
 * Answers the engine's host interfaces by calling the page's scripts. Work that the script
 * finishes at once returns a value or the size of a parcel, which take_parcel then copies out.
 * Work that it finishes later goes through the shared Tickets: a callback is registered first, its
 * number travels with the call, and the answer finds the callback by that number. Pictures and
 * voices are small owners of such numbers, and give them back to the script when they are
 * destroyed.
 */
#include "host/web/services.h"

#include "host/web/browser.h"
#include "net/form.h"

namespace vantrel {
namespace {

// Owns one picture number on the script's side. A copy would release the same number twice, so
// pictures are shared through PicturePtr and the number goes back with the last holder.
struct WebPicture final : Picture {
    explicit WebPicture(int number) : id(number) {}
    WebPicture(const WebPicture&) = delete;
    WebPicture& operator=(const WebPicture&) = delete;
    ~WebPicture() override { browser_release_picture(id); }

    const int id;
};

// The cast is unchecked: it holds only for pictures made by `open` or `adopt` below.
int id_of(const Picture& picture) {
    return static_cast<const WebPicture&>(picture).id;
}

class WebVoice final : public Voice {
public:
    WebVoice(Tickets& tickets, int ticket) : tickets_(tickets), ticket_(ticket) {}
    WebVoice(const WebVoice&) = delete;
    WebVoice& operator=(const WebVoice&) = delete;
    ~WebVoice() override {
        // The ticket goes first, so an answer that comes once the voice is gone finds nothing and
        // the end callback stays silent. When the sound has already ended by itself, the cancel
        // has nothing left to erase.
        tickets_.cancel(ticket_);
        browser_stop(ticket_);
    }

    void set_volume(double volume) override { browser_set_voice_volume(ticket_, volume); }

private:
    Tickets& tickets_;
    int ticket_;
};

void place(const Matrix& matrix, double alpha) {
    browser_place(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty, alpha);
}

// Packs the channels as 0xRRGGBB: 255, 128 and 0 give 0xFF8000.
int rgb(Color color) {
    return color.red << 16 | color.green << 8 | color.blue;
}

// A size of 0 is a value that is present but empty; only a negative size means that there is none.
std::optional<std::string> optional_parcel(int size) {
    return size < 0 ? std::nullopt : std::optional(take_parcel(size));
}

std::optional<std::string> stored(const std::string& key) {
    return optional_parcel(browser_read_storage(key.c_str()));
}

void store(const std::string& key, const std::string& text) {
    browser_write_storage(key.c_str(), text.data(), text.size());
}

}  // namespace

std::string take_parcel(double size) {
    // The script gets the address but no length, so `size` must be the one it reported for this
    // very parcel. It is a double because answers carry their numbers as doubles.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    browser_take_parcel(bytes.data());
    return bytes;
}

PicturePtr WebGraphics::open(const std::string& path) {
    return std::make_shared<WebPicture>(browser_open_picture(path.c_str()));
}

PicturePtr WebGraphics::adopt(std::string bytes) {
    return std::make_shared<WebPicture>(browser_adopt_picture(bytes.data(), bytes.size()));
}

void WebGraphics::decode(std::string bytes, std::function<void(DecodedPicture)> on_done) {
    const PicturePtr picture = adopt(std::move(bytes));
    // The callback holds the picture, which keeps its number from being released before the script
    // has measured it. A width of 0 hands on a null picture, and the number is then released along
    // with the callback.
    const int ticket = tickets_.issue_once([picture, on_done = std::move(on_done)](double width, double height) {
        on_done({width > 0 ? picture : nullptr, {width, height}});
    });
    browser_measure_picture(ticket, id_of(*picture));
}

double WebGraphics::measure(const std::string& line, Font font) {
    return browser_measure_text(line.c_str(), font.size, font.bold);
}

void WebGraphics::draw_picture(Picture& picture, const Rect& box, const Matrix& matrix, Paint paint) {
    // The matrix and the opacity travel in a call of their own, ahead of the shape they apply to.
    place(matrix, paint.alpha);
    browser_draw_picture(id_of(picture), box.x, box.y, box.width, box.height, paint.brightness);
}

void WebGraphics::fill_rect(const Rect& box, const Matrix& matrix, Color color, double alpha) {
    place(matrix, alpha);
    browser_fill_rect(box.x, box.y, box.width, box.height, rgb(color));
}

void WebGraphics::draw_text(const std::string& line, Font font, Point start, const Matrix& matrix, Color color,
                            double alpha) {
    place(matrix, alpha);
    browser_draw_text(line.c_str(), font.size, font.bold, start.x, start.y, rgb(color));
}

void WebGraphics::set_clip(const Rect& rect) {
    browser_clip(rect.x, rect.y, rect.width, rect.height);
}

// The returned voice must be kept for as long as the sound should play, since its destructor stops
// it. `on_end` may be empty.
std::unique_ptr<Voice> WebSpeaker::play(const SoundSource& source, bool loop, double volume,
                                        std::function<void()> on_end) {
    const int ticket = tickets_.issue_once([on_end = std::move(on_end)](double, double) {
        if (on_end) on_end();
    });
    browser_play(ticket, source.location.c_str(), loop, volume);
    return std::make_unique<WebVoice>(tickets_, ticket);
}

void WebSpeaker::set_master_volume(double volume) {
    browser_set_master_volume(volume);
}

void WebFiles::send(HttpRequest request, std::function<void(HttpResult)> on_done,
                    std::function<void(Progress)> on_progress) {
    // Stays 0 when nobody asked for progress. No ticket has that number, so cancelling it later
    // does nothing.
    int progress_ticket = 0;
    if (on_progress) {
        // Progress may be answered many times, so this ticket has to be cancelled by the final
        // answer below.
        progress_ticket = tickets_.issue([on_progress = std::move(on_progress)](double loaded, double total) {
            on_progress({static_cast<std::size_t>(loaded), static_cast<std::size_t>(total)});
        });
    }
    const int ticket =
        tickets_.issue_once([this, progress_ticket, on_done = std::move(on_done)](double succeeded, double size) {
            // Cancelled before `on_done` runs, so no progress can follow the result.
            tickets_.cancel(progress_ticket);
            constexpr double timed_out = 2;
            HttpResult result{.ok = succeeded == 1, .timed_out = succeeded == timed_out};
            (result.ok ? result.body : result.error) = take_parcel(size);
            on_done(std::move(result));
        });
    // The pointers handed over reach into `request`, which belongs to this call. They are good
    // only until browser_fetch returns. An absent body goes as null, which makes the request a
    // GET.
    const auto& body = request.body;
    browser_fetch(ticket, progress_ticket, request.url.c_str(), body ? body->data() : nullptr, body ? body->size() : 0,
                  request.content_type.c_str(), request.max_bytes, request.keepalive,
                  request.answer_time ? static_cast<double>(request.answer_time->count()) : 0);
}

std::optional<std::string> WebFiles::read(const std::string& path) {
    return optional_parcel(browser_read_bundle(path.c_str()));
}

std::optional<std::string> WebStore::read(const std::string& key,
                                          const std::function<bool(std::string_view)>& is_sound) {
    std::optional<std::string> value = stored(prefix_ + key);
    // A damaged value is set aside and the one before it is tried, which must pass the same test.
    // A key with no value at all returns nothing without a look at ".previous".
    if (value && !is_sound(*value)) {
        store(prefix_ + key + ".damaged", *value);
        value = stored(prefix_ + key + ".previous");
        if (value && !is_sound(*value)) value.reset();
    }
    // After a fallback this is the older, sound value, so the next write puts that one under
    // ".previous" and not the damaged text.
    if (value) last_good_[key] = *value;
    return value;
}

void WebStore::write(const std::string& key, std::string json) {
    // The new value goes first: when there is room for only one, it is the one that matters.
    store(prefix_ + key, json);
    std::string& last_good = last_good_[key];
    // Writing A and then B leaves B under the key and A under ".previous". With nothing read or
    // written before, ".previous" stays as it is.
    if (!last_good.empty()) store(prefix_ + key + ".previous", last_good);
    last_good = std::move(json);
}

void WebStore::remove(const std::string& key) {
    for (const char* suffix : {"", ".previous"}) browser_remove_storage((prefix_ + key + suffix).c_str());
    // Forgotten too, or the next write would bring the removed value back as ".previous".
    last_good_.erase(key);
}

bool WebWindow::full_screen() const {
    return browser_is_full_screen();
}

void WebWindow::set_full_screen(bool on) {
    browser_set_full_screen(on);
}

Size WebWindow::screen_size() const {
    return {browser_screen_width(), browser_screen_height()};
}

void WebWindow::open_address(const std::string& url) {
    // Addresses of other schemes, such as "javascript:", are dropped without a word.
    if (is_web_address(url)) browser_open_address(url.c_str());
}

void WebWindow::js_call(const std::string& json) {
    browser_js_call(json.c_str());
}

std::chrono::milliseconds WebWindow::since_1970() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
}

}  // namespace vantrel
