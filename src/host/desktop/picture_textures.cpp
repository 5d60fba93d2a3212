#include "host/desktop/picture_textures.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "host/desktop/allocator.h"

namespace vantrel {
namespace {

constexpr int most_halvings = 4;
/// A spark has no smaller copy, so that a cloud of them in all sizes is drawn from one texture at one go.
constexpr int smallest_copy_side = 16;
constexpr std::size_t most_decoding_threads = 4;
/// A frame with so many new pictures begins a screen, where a delay shows least.
constexpr std::size_t pictures_of_a_screen = 8;

/// How often to halve a picture for a size on the screen. Bilinear filtering is at its sharpest, and still free of
/// aliasing, up to about two texels a pixel. A large picture is halved as soon as it can be, for memory's sake.
int halvings_for(PixelSize picture, Size drawn) {
    constexpr std::size_t large_area = 1024 * 768;
    const double most_texels_per_pixel = picture.area() > large_area ? 1.99 : 2.2;
    double texels_per_pixel = std::min(picture.width / drawn.width, picture.height / drawn.height);
    int halvings = 0;
    for (; texels_per_pixel > most_texels_per_pixel && halvings < most_halvings; texels_per_pixel /= 2) ++halvings;
    return halvings;
}

/// Empty when the picture is unreadable.
std::vector<Bitmap> decode_with_copies(const std::string& bytes, int halvings, std::size_t count) {
    std::vector<Bitmap> bitmaps;
    if (auto bitmap = decode_picture(bytes, halvings)) bitmaps.push_back(std::move(*bitmap));
    while (!bitmaps.empty() && bitmaps.size() < count) bitmaps.push_back(bitmaps.back().halved());
    return bitmaps;
}

}  // namespace

/// A few threads that decode pictures in the order asked. They are started as they are first needed, and then wait.
class PictureTextures::Decoder {
public:
    using Copies = std::vector<Bitmap>;

    std::future<Copies> decode(std::shared_ptr<const std::string> bytes, int halvings, std::size_t count) {
        std::packaged_task<Copies()> task(
            [bytes = std::move(bytes), halvings, count] { return decode_with_copies(*bytes, halvings, count); });
        std::future<Copies> copies = task.get_future();
        {
            const std::scoped_lock lock(mutex_);
            tasks_.push_back(std::move(task));
            if (threads_.size() < most_decoding_threads)
                threads_.emplace_back([this](const std::stop_token& stop) { serve(stop); });
        }
        waiting_.notify_one();
        return copies;
    }

private:
    void serve(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        while (waiting_.wait(lock, stop, [this] { return !tasks_.empty(); })) {
            std::packaged_task<Copies()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any waiting_;
    std::deque<std::packaged_task<Copies()>> tasks_;
    /// Last, so that they have stopped before what they use is gone.
    std::vector<std::jthread> threads_;
};

PictureTextures::PictureTextures(Bundle& bundle, Inbox& inbox)
    : bundle_(bundle), inbox_(inbox), decoder_(std::make_unique<Decoder>()) {}

PictureTextures::~PictureTextures() = default;

/// A picture as the game holds it: a file of the bundle, or else bytes.
class PictureTextures::Source final : public Picture {
public:
    Source(PictureTextures& owner, std::string path, std::shared_ptr<const std::string> bytes)
        : owner_(owner), path_(std::move(path)), bytes_(std::move(bytes)) {}
    ~Source() override { owner_.cache_.drop(entry); }

    std::shared_ptr<const std::string> bytes() const {
        return bytes_ ? bytes_ : std::make_shared<const std::string>(owner_.bundle_.read(path_).value_or(""));
    }

    const std::optional<PictureHeader>& header() {
        if (!std::exchange(header_read_, true)) header_ = read_picture_header(*bytes());
        return header_;
    }

    std::weak_ptr<TextureCache::Entry> entry;
    /// Those of the entry's first texture.
    int halvings = 0;

private:
    PictureTextures& owner_;
    std::string path_;
    std::shared_ptr<const std::string> bytes_;
    std::optional<PictureHeader> header_;
    bool header_read_ = false;
};

PicturePtr PictureTextures::open(const std::string& path) {
    return std::make_shared<Source>(*this, path, nullptr);
}

PicturePtr PictureTextures::adopt(std::string bytes) {
    return std::make_shared<Source>(*this, "", std::make_shared<const std::string>(std::move(bytes)));
}

void PictureTextures::decode(std::string bytes, std::function<void(DecodedPicture)> on_done) {
    auto check = [this, ticket = inbox_.expect(), earlier = std::move(checking_), bytes = std::move(bytes),
                  on_done = std::move(on_done)]() mutable {
        if (earlier.valid()) earlier.get();
        std::optional<Size> size;
        if (const auto bitmap = decode_picture(bytes, 0)) size = bitmap->size.as_size();
        inbox_.complete(ticket, [this, size, bytes = std::move(bytes), on_done = std::move(on_done)] {
            on_done(size ? DecodedPicture{adopt(bytes), *size} : DecodedPicture{});
        });
    };
    checking_ = std::async(std::launch::async, std::move(check));
}

TexturePart PictureTextures::texture(SDL_Renderer& renderer, Picture& picture, Size drawn, Size unscaled) {
    auto& source = static_cast<Source&>(picture);
    if (!source.header()) return {};
    const PixelSize full = source.header()->size;
    const int wanted = halvings_for(full, drawn);

    auto entry = cache_.use(source.entry);
    // What pops in from a dot is decoded once, for the size at which it will come to rest.
    if (!entry || wanted < source.halvings)
        entry = make_textures(renderer, source, std::min(wanted, halvings_for(full, unscaled)));

    const int index = std::min(wanted - source.halvings, static_cast<int>(entry->textures.size()) - 1);
    const TexturePtr& texture = entry->textures[index];
    const double shrunk = 1 << (source.halvings + index);
    return {texture, {full.width / shrunk / texture->size.width, full.height / shrunk / texture->size.height}};
}

std::shared_ptr<TextureCache::Entry> PictureTextures::make_textures(SDL_Renderer& renderer, Source& source,
                                                                    int halvings) {
    std::vector<TexturePtr> textures;
    for (int times = halvings; times <= most_halvings; ++times) {
        const PixelSize size = source.header()->size.halved(times);
        if (times > halvings && std::max(size.width, size.height) < smallest_copy_side) break;
        textures.push_back(std::make_shared<Texture>(renderer, size));
        textures.back()->opaque = source.header()->opaque;
    }
    unfilled_.push_back({decoder_->decode(source.bytes(), halvings, textures.size()), textures});

    cache_.drop(source.entry);
    auto entry = cache_.add(std::move(textures));
    source.entry = entry;
    source.halvings = halvings;
    return entry;
}

void PictureTextures::finish_frame(std::size_t budget_pixels) {
    cache_.trim(budget_pixels);
    cache_.next_frame();
    if (unfilled_.empty()) return;
    if (unfilled_.size() >= pictures_of_a_screen) allocator::release_gaps();
    fill_textures();
}

void PictureTextures::fill_textures() {
    for (Unfilled& unfilled : std::exchange(unfilled_, {})) {
        const std::vector<Bitmap> bitmaps = unfilled.copies.get();
        // The size is compared because a file may have been replaced since its header was read.
        const bool readable = !bitmaps.empty() && bitmaps.front().size == unfilled.textures.front()->size;
        for (std::size_t copy = 0; copy < unfilled.textures.size(); ++copy) {
            if (readable) {
                unfilled.textures[copy]->fill(bitmaps[copy]);
            } else {
                unfilled.textures[copy]->handle.reset();
            }
        }
    }
}

}  // namespace vantrel
