/*
 * Reads a command line word by word, runs the matching function on the game and turns the outcome
 * into JSON. The command table maps each name to a function that takes the game and the unread
 * arguments; actions with nothing to report are wrapped to return an empty object. After a command
 * succeeds the frame is ended, so the stage is settled and the store flushed before the next line.
 * Bad arguments travel as std::runtime_error up to the one place that turns them into an error
 * answer.
 */
#include "driver/commands.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "driver/inspect.h"
#include "engine/json.h"
#include "engine/strings.h"

namespace vantrel::driver {
namespace {

/// The words of a command line after its first. Each reader throws std::runtime_error for one that is missing or bad.
class Arguments {
public:
    explicit Arguments(const std::string& line) : words_(line) {}

    // Skips white space before it looks for the end, so trailing blanks do not count as another
    // argument.
    bool more() { return !(words_ >> std::ws).eof(); }

    std::string word() {
        std::string word;
        if (!(words_ >> word)) throw std::runtime_error("an argument is missing");
        return word;
    }

    double number(double low, double high) {
        const std::string text = word();
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, so "12px" leaves end at "p" and is
        // refused. The range test is a negation because NaN fails both comparisons and would slip
        // through value < low || value > high.
        if (*end != '\0' || !(value >= low && value <= high)) throw std::runtime_error("not a usable number: " + text);
        return value;
    }

    Point point() {
        constexpr double far = 1e6;
        const double x = number(-far, far);
        return {x, number(-far, far)};
    }

    // Takes the remainder of the line, so that a file path or a JSON message may contain spaces.
    // It has to be the last argument read.
    std::string rest() {
        std::string rest;
        if (!std::getline(words_ >> std::ws, rest)) throw std::runtime_error("an argument is missing");
        return std::string(trimmed(rest));
    }

private:
    std::istringstream words_;
};

Json as_list(Point point) {
    return {point.x, point.y};
}

Json find(HeadlessGame& game, Arguments& arguments) {
    Json clips = Json::array();
    for (const auto& [path, clip] : inspect::find_clips(game.runtime().stage, arguments.word())) {
        const Rect bounds = clip->stage_bounds();
        Json& found = clips.emplace_back(Json{{"path", path},
                                              {"bounds", {bounds.x, bounds.y, bounds.width, bounds.height}},
                                              {"frame", clip->frame()},
                                              {"point", as_list(inspect::point_on(*clip))}});
        if (const auto* field = dynamic_cast<const TextField*>(clip.get())) found["text"] = field->text();
    }
    return {{"clips", clips}};
}

Json texts(HeadlessGame& game, Arguments& /*arguments*/) {
    Json texts = Json::array();
    for (const inspect::FoundText& text : inspect::texts(game.runtime().stage)) {
        texts.push_back({{"path", text.path}, {"text", text.text}, {"fits", text.fits}});
    }
    return {{"texts", texts}};
}

Json things(HeadlessGame& game, Arguments& /*arguments*/) {
    Json things = Json::array();
    for (const inspect::FoundThing& thing : inspect::things(game.app())) {
        things.push_back({{"name", thing.name},
                          {"role", thing.role},
                          {"in_reach", thing.in_reach},
                          {"point", as_list(thing.point)}});
    }
    return {{"things", things}};
}

Json state(HeadlessGame& game, Arguments& /*arguments*/) {
    const inspect::State state = inspect::state(game.app());
    // Before the log-in user_data has no value, and the text "null" parses to a JSON null.
    return {{"screen", state.screen},           {"story", state.story},
            {"windows", state.windows},         {"user_data", Json::parse(state.user_data.value_or("null"))},
            {"errors", game.uncaught_errors()}, {"clips", game.runtime().library.clips_alive()}};
}

Json page_out(HeadlessGame& game, Arguments& /*arguments*/) {
    Json messages = Json::array();
    // Taking the messages empties the list, so a message is reported by one page-out and not again
    // by the next.
    for (const std::string& message : game.world().take_messages()) messages.push_back(Json::parse(message));
    return {{"messages", messages}};
}

Json sounds(HeadlessGame& game, Arguments& /*arguments*/) {
    return {{"started", game.sounds().take_started()}, {"looping", game.sounds().looping()}};
}

void wait(HeadlessGame& game, Arguments& arguments) {
    constexpr Duration longest = 24h * 366;
    game.wait(Duration(std::llround(arguments.number(0, longest.count()))));
}

// The event is a template argument, so each use is a plain function that fits the command table.
template <void (Stage::*event)(Point)>
void pointer(HeadlessGame& game, Arguments& arguments) {
    (game.runtime().stage.*event)(arguments.point());
}

// Down and up follow each other without the clock moving between them, so the press has zero
// length; `down`, `wait` and `up` make a longer one.
void tap(HeadlessGame& game, Arguments& arguments) {
    const Point point = arguments.point();
    game.runtime().stage.pointer_down(point);
    game.runtime().stage.pointer_up(point);
}

void pinch(HeadlessGame& game, Arguments& arguments) {
    const double factor = arguments.number(1e-3, 1e3);
    game.runtime().stage.pinch.emit(factor, factor);
}

void focus(HeadlessGame& game, Arguments& arguments) {
    const std::string state = arguments.word();
    if (state != "on" && state != "off") throw std::runtime_error("focus is on or off");
    game.runtime().focus_changed.emit(state == "on");
}

void back(HeadlessGame& game, Arguments& /*arguments*/) {
    game.runtime().back_key.emit();
}

void page(HeadlessGame& game, Arguments& arguments) {
    const std::string message = arguments.rest();
    if (parse_json(message).is_discarded()) throw std::runtime_error("the message is not JSON");
    game.runtime().flash_call.emit(message);
}

void shot(HeadlessGame& game, Arguments& arguments) {
    const std::string path = arguments.rest();
    const std::vector<char> png = encode_png(game.screenshot());
    // Flushing before the test forces buffered bytes out, so a failed write shows here as well as
    // a failed open.
    if (!std::ofstream(path, std::ios::binary).write(png.data(), std::ssize(png)).flush())
        throw std::runtime_error("cannot write " + path);
}

/// `symbol NAME [X Y [FRAME]]` puts a clip of the library on top of the stage, for an artist to look at.
void symbol(HeadlessGame& game, Arguments& arguments) {
    const ClipPtr clip = game.runtime().library.make(arguments.word());
    // The optional arguments are read in order, so a frame can be given only after a position. The
    // clip joins the stage last: `symbol NAME 5` fails for want of a Y and leaves the stage as it
    // was.
    if (arguments.more()) clip->set_position(arguments.point());
    if (arguments.more()) clip->show_frame(static_cast<int>(arguments.number(1, clip->total_frames())));
    game.runtime().stage.root()->add(clip);
}

template <void (*act)(HeadlessGame&, Arguments&)>
Json silent(HeadlessGame& game, Arguments& arguments) {
    act(game, arguments);
    return Json::object();
}

constexpr std::pair<std::string_view, Json (*)(HeadlessGame&, Arguments&)> commands[] = {
    {"wait", silent<wait>},
    {"move", silent<pointer<&Stage::pointer_move>>},
    {"down", silent<pointer<&Stage::pointer_down>>},
    {"up", silent<pointer<&Stage::pointer_up>>},
    {"tap", silent<tap>},
    {"pinch", silent<pinch>},
    {"focus", silent<focus>},
    {"back", silent<back>},
    {"page", silent<page>},
    {"page-out", page_out},
    {"sounds", sounds},
    {"find", find},
    {"texts", texts},
    {"things", things},
    {"state", state},
    {"shot", silent<shot>},
    {"symbol", silent<symbol>},
};

Json carry_out(HeadlessGame& game, const std::string& line) {
    Arguments arguments(line);
    // An empty line gives the name "", which matches no entry and ends as an unknown command.
    const std::string name = arguments.more() ? arguments.word() : "";
    for (const auto& [known, command] : commands) {
        if (known != name) continue;
        Json result = command(game, arguments);
        game.end_frame();
        return result;
    }
    throw std::runtime_error("unknown command \"" + name + '"');
}

}  // namespace

// A command must report failure as std::runtime_error or a type derived from it; any other
// exception passes on to the caller.
std::string answer(HeadlessGame& game, const std::string& line) {
    try {
        return json_text(carry_out(game, line));
    } catch (const std::runtime_error& error) {
        return json_text({{"error", error.what()}});
    }
}

}  // namespace vantrel::driver
