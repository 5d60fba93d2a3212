// Lets the browser tests see where things are on the stage. They act through real input only.

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "driver/inspect.h"
#include "engine/json.h"
#include "host/web/web_game.h"

namespace vantrel {
namespace {

Json describe_state(const App& app) {
    const inspect::State state = inspect::state(app);
    Json things = Json::array();
    for (const inspect::FoundThing& thing : inspect::things(app)) {
        things.push_back({{"name", thing.name},
                          {"role", thing.role},
                          {"in_reach", thing.in_reach},
                          {"point", {thing.point.x, thing.point.y}}});
    }
    return {{"screen", state.screen},
            {"story", state.story},
            {"windows", state.windows},
            {"user_data", parse_json(state.user_data.value_or("null"))},
            {"things", things}};
}

Json describe_texts(const Stage& stage) {
    Json texts = Json::array();
    for (const inspect::FoundText& field : inspect::texts(stage)) texts.push_back(field.text);
    return texts;
}

/// A clip is reachable when a tap on its point would go to it, and not to something above it.
Json describe_clips(const Stage& stage, const std::string& name) {
    Json clips = Json::array();
    for (const inspect::FoundClip& found : inspect::find_clips(stage, name)) {
        const Point point = inspect::point_on(*found.clip);
        const Clip* target = stage.target_at(point).get();
        while (target && target != found.clip.get()) target = target->parent();
        clips.push_back({{"point", {point.x, point.y}},
                         {"reachable", target != nullptr && Stage::area.contains(point)},
                         {"scale", distance(found.clip->to_stage({0, 0}), found.clip->to_stage({1, 0}))}});
    }
    return clips;
}

}  // namespace

/// The query is a parcel: "state", "texts", or the name of the clips to find. The answer lasts until the next one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantrel_probe(const WebGame* game, double parcel_size) {
    static std::string answer;
    const std::string query = take_parcel(parcel_size);
    const Stage& stage = game->runtime.stage;
    answer = json_text(query == "state"   ? describe_state(game->app)
                       : query == "texts" ? describe_texts(stage)
                                          : describe_clips(stage, query));
    return answer.c_str();
}

}  // namespace vantrel
