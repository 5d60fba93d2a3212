#pragma once

#include <deque>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/host.h"
#include "host/desktop/fonts.h"

namespace vantrel::test {

struct MemoryStore final : Store {
    void open(const std::string& /*name*/) override {}
    std::optional<std::string> read(const std::string& key,
                                    const std::function<bool(std::string_view)>& is_sound) override;
    void write(const std::string& key, std::string json) override { values[key] = std::move(json); }
    void remove(const std::string& key) override { values.erase(key); }

    std::map<std::string, std::string> values;
};

/// A host that records what the game asks of the world, and answers as a test tells it to. Its files are the real
/// baked content, and it measures text with the real fonts.
class TestHost final : Pictures, Typesetter, Speaker, Http, Bundle, Display, Page, WallClock {
public:
    struct Request {
        HttpRequest request;
        std::function<void(HttpResult)> on_done;
        std::function<void(Progress)> on_progress;

        /// One decoded field of the posted form.
        std::string field(const std::string& name) const;
    };

    struct Sound {
        /// The file's name without folder and extension.
        std::string name;
        SoundSource source;
        bool loop = false;
        double volume = 1;
        std::function<void()> on_end;
    };

    Host host(std::uint32_t seed = 1);

    /// Answers the requests for files of the data folder, unless `serves_files` is off, and for decoded pictures.
    void serve();
    /// Takes the oldest unanswered request whose address holds this text. Throws when there is none.
    Request take_request(const std::string& part_of_url = {});
    /// The names of the loops that are playing.
    std::vector<std::string> looping() const;
    bool traced(const std::string& part_of_line) const;

    /// Files that stand in for those of the data folder.
    std::map<std::string, std::string> files;
    bool serves_files = true;
    std::deque<Request> requests;

    std::vector<std::string> sounds_started;
    std::list<Sound> sounds_playing;
    double master_volume = 1;

    MemoryStore store;
    std::vector<std::string> page_messages;
    std::vector<std::string> opened_addresses;
    std::vector<std::string> trace;
    bool is_full_screen = false;
    std::optional<bool> full_screen_wanted;
    std::chrono::milliseconds wall_clock = std::chrono::seconds(1'700'000'000);

private:
    PicturePtr open(const std::string&) override { return std::make_shared<Picture>(); }
    PicturePtr adopt(std::string) override { return std::make_shared<Picture>(); }
    void decode(std::string bytes, std::function<void(DecodedPicture)> on_done) override;
    double measure(const std::string& line, Font font) override;
    std::unique_ptr<Voice> play(const SoundSource& source, bool loop, double volume,
                                std::function<void()> on_end) override;
    void set_master_volume(double volume) override { master_volume = volume; }
    void send(HttpRequest request, std::function<void(HttpResult)> on_done,
              std::function<void(Progress)> on_progress) override;
    std::optional<std::string> read(const std::string& path) override;
    bool full_screen() const override { return is_full_screen; }
    void set_full_screen(bool on) override { full_screen_wanted = on; }
    Size screen_size() const override { return {}; }
    void open_address(const std::string& url) override { opened_addresses.push_back(url); }
    void js_call(const std::string& json) override { page_messages.push_back(json); }
    std::chrono::milliseconds since_1970() const override { return wall_clock; }

    std::vector<std::function<void()>> decodes_;
    std::optional<Fonts> fonts_;
};

}  // namespace vantrel::test
