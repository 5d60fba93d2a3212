/*
 * Wires the engine's parts together and drives them: changes to the tree are settled before the
 * scheduler runs, so that hover and timelines are current, and again afterwards for whatever its
 * handlers changed.
 */
#include "engine/runtime.h"

#include <stdexcept>

namespace vantrel {

// Members are initialised in the order of their declaration, so `host` already holds the services
// when the later ones read it.
Runtime::Runtime(Host services)
    : host(std::move(services)), random(host.random_seed), library(host), stage(library.make_layer(), scheduler) {
    const std::string folder = "interface/";
    const std::optional<std::string> clips = host.bundle.read(folder + "clips.json");
    if (!clips) throw std::runtime_error("the game's data is missing: " + folder + "clips.json");
    library.load(*clips, folder);
}

void Runtime::advance_to(Duration time) {
    stage.settle();
    scheduler.advance_to(time);
    stage.settle();
}

std::optional<Duration> Runtime::next_due() {
    stage.settle();
    return scheduler.next_due();
}

void Runtime::set_language(const std::string& language) {
    if (std::exchange(library.context_.language, language) != language) stage.invalidate();
}

}  // namespace vantrel
