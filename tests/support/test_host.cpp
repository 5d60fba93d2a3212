/*
 * Stands in for the machine under the game: it queues requests and picture decodings, logs sounds
 * and trace lines, and keeps the store in memory. A request or decoding is not answered inside the
 * call that makes it. File requests and decodings are answered in `serve`, while requests to full
 * addresses wait until a test takes them. Direct reads look in the `files` map first and then in
 * the data folder.
 */
#include "support/test_host.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/strings.h"

namespace vantrel::test {
namespace {

class RecordedVoice final : public Voice {
public:
    // The sound must already be the last in the list, so `play` appends it before making the
    // voice. List iterators stay valid when other entries go, so voices may end in any order.
    explicit RecordedVoice(std::list<TestHost::Sound>& playing) : playing_(playing), sound_(std::prev(playing.end())) {}
    ~RecordedVoice() override { playing_.erase(sound_); }
    void set_volume(double volume) override { sound_->volume = volume; }

private:
    std::list<TestHost::Sound>& playing_;
    std::list<TestHost::Sound>::iterator sound_;
};

std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For "%41" at index 0, the exchange yields 0 and leaves i at 2, "41" becomes 'A', and the
        // loop goes on at 3.
        out += text[i] == '%' ? static_cast<char>(std::stoi(text.substr(std::exchange(i, i + 2) + 1, 2), nullptr, 16))
                              : text[i];
    }
    return out;
}

}  // namespace

std::optional<std::string> MemoryStore::read(const std::string& key,
                                             const std::function<bool(std::string_view)>& is_sound) {
    const auto found = values.find(key);
    // A value that the caller's check rejects reads as absent.
    return found != values.end() && is_sound(found->second) ? std::optional(found->second) : std::nullopt;
}

std::string TestHost::Request::field(const std::string& name) const {
    // The form is split before decoding, so an escaped '&' inside a value does not cut it. A
    // missing field gives an empty text.
    for (const std::string& pair : split(request.body.value_or(""), '&')) {
        if (pair.starts_with(name + '=')) return unescaped(pair.substr(name.size() + 1));
    }
    return {};
}

Host TestHost::host(std::uint32_t seed) {
    // The host's parts are private bases, so a member has to hand them out. The result refers to
    // this object and must not outlive it.
    return {*this, *this, *this, *this, *this,
            store, *this, *this, *this, [this](std::string_view line) { trace.emplace_back(line); },
            seed};
}

void TestHost::serve() {
    // The queue is emptied before its callbacks run, so a decoding that a callback asks for waits
    // for the next call.
    for (const auto& finish : std::exchange(decodes_, {})) finish();
    if (!serves_files) return;
    std::deque<Request> waiting = std::exchange(requests, {});
    const auto files_begin = std::stable_partition(waiting.begin(), waiting.end(), [](const Request& asked) {
        return asked.request.url.find("://") != std::string::npos;
    });
    // Requests with full addresses go back, oldest first, before any file is answered, so new
    // requests from the callbacks line up behind them.
    requests.assign(waiting.begin(), files_begin);
    for (auto asked = files_begin; asked != waiting.end(); ++asked) {
        const std::optional<std::string> bytes = read(asked->request.url);
        asked->on_done({.ok = bytes.has_value(), .body = bytes.value_or(""), .error = bytes ? "" : "no such file"});
    }
}

TestHost::Request TestHost::take_request(const std::string& part_of_url) {
    const auto found = std::find_if(requests.begin(), requests.end(), [&](const Request& asked) {
        // The empty default matches any address.
        return asked.request.url.find(part_of_url) != std::string::npos;
    });
    if (found == requests.end()) throw std::runtime_error("nothing has been asked of " + part_of_url);
    Request taken = std::move(*found);
    requests.erase(found);
    return taken;
}

std::vector<std::string> TestHost::looping() const {
    std::vector<std::string> names;
    for (const Sound& sound : sounds_playing) {
        if (sound.loop) names.push_back(sound.name);
    }
    return names;
}

bool TestHost::traced(const std::string& part_of_line) const {
    return std::any_of(trace.begin(), trace.end(),
                       [&](const std::string& line) { return line.find(part_of_line) != std::string::npos; });
}

/// A text such as "200x100" passes for a picture of that size, and anything else but an empty text for a square one.
void TestHost::decode(std::string bytes, std::function<void(DecodedPicture)> on_done) {
    DecodedPicture decoded{bytes.empty() ? nullptr : std::make_shared<Picture>()};
    // A text such as "12" fills only the width and so falls back to 100 by 100.
    if (std::sscanf(bytes.c_str(), "%lfx%lf", &decoded.pixels.width, &decoded.pixels.height) != 2)
        decoded.pixels = {100, 100};
    decodes_.emplace_back([decoded, on_done = std::move(on_done)] { on_done(decoded); });
}

double TestHost::measure(const std::string& line, Font font) {
    if (!fonts_) fonts_.emplace(static_cast<Bundle&>(*this));
    return fonts_->measure(line, font);
}

std::unique_ptr<Voice> TestHost::play(const SoundSource& source, bool loop, double volume,
                                      std::function<void()> on_end) {
    const std::string name = std::filesystem::path(source.location).stem();
    sounds_started.push_back(name);
    sounds_playing.push_back({name, source, loop, volume, std::move(on_end)});
    return std::make_unique<RecordedVoice>(sounds_playing);
}

void TestHost::send(HttpRequest request, std::function<void(HttpResult)> on_done,
                    std::function<void(Progress)> on_progress) {
    requests.push_back({std::move(request), std::move(on_done), std::move(on_progress)});
}

std::optional<std::string> TestHost::read(const std::string& path) {
    if (const auto found = files.find(path); found != files.end()) return found->second;
    const std::ifstream file(std::filesystem::path(VANTREL_DATA_DIR) / path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

}  // namespace vantrel::test
