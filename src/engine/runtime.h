#pragma once

#include <optional>
#include <string>

#include "engine/library.h"
#include "engine/random.h"
#include "engine/scheduler.h"
#include "engine/stage.h"

namespace vantrel {

/// The engine of one run, and the place where host and game meet. The game uses its parts and listens to its
/// notices; the host moves its clock on, feeds input to its stage, raises the notices and draws the stage.
class Runtime {
public:
    /// Loads the clip library from the host's bundle. Throws std::runtime_error when that is missing or broken.
    explicit Runtime(Host services);

    /// The frame function; it never blocks. A host also calls it before it feeds input, so that the clock is right.
    void advance_to(Duration time);
    /// When `advance_to` next has work; nothing while the host can sleep until there is input.
    std::optional<Duration> next_due();

    Duration now() const { return scheduler.now(); }
    void trace(std::string_view line) const { host.trace(line); }
    /// Picks the wording of every authored text, by lower-case language code.
    void set_language(const std::string& language);

    Host host;
    Scheduler scheduler;
    Random random;
    Library library;
    Stage stage;

    Signal<bool> focus_changed;
    /// The host has hidden the game behind something of its own, as a request to turn the phone, or shows it again.
    Signal<bool> covered;
    Signal<bool> full_screen_changed;
    Signal<> back_key;
    /// A message from the hosting page, as JSON text.
    Signal<const std::string&> flash_call;
    /// How much of the application's own download has arrived. Complete unless the host says otherwise.
    Progress download{1, 1};
};

}  // namespace vantrel
