/*
 * Checks clips on a stage: timelines, hit tests, pointer events, text fields and the reading of
 * scene files. The fixture loads two small symbols, and place puts a new clip of one under the
 * stage root. Many expected numbers follow from the boxes, keys and runs in that JSON, so a change
 * there affects the tests.
 */
#include "engine/button.h"
#include "support/engine_test.h"

namespace vantrel::test {
namespace {

struct Clips : EngineTest {
    Clips() {
        // The hit runs count missing and solid columns by turns, misses first: 0, 1, 1, 1 leaves a
        // hole in the middle one of three columns, each 10 wide.
        runtime.library.load(R"({
            "pictures": [{"file": "ring.webp", "box": [0, 0, 30, 10], "hit": {"columns": 3, "rows": 1, "runs": [0, 1, 1, 1]}}],
            "symbols": {
                "Ring": {"children": [{"picture": 0}]},
                "Switch": {"frames": 3, "labels": {"last": 3}, "stops": [3], "children": [
                    {"name": "back", "frames": [2, 3], "area": [0, 0, 100, 40]},
                    {"name": "txt", "text": {"box": [0, 0, 100, 60], "size": 20, "wrap": true, "wordings": {"en": "Yes", "de": "Ja"}}},
                    {"name": "knob", "area": [0, 0, 5, 5], "keys": [{"frame": 1, "x": 0}, {"frame": 3, "x": 50}]}]}}})",
                             "");
    }

    ClipPtr place(const char* symbol) { return runtime.stage.root()->add(runtime.library.make(symbol)); }
};

TEST_F(Clips, AFramesChildrenExistAtOnceAndKeepTheirStateAndOrder) {
    const ClipPtr clip = place("Switch");
    clip->field("txt")->set_text("kept");
    EXPECT_FALSE(clip->find("back"));
    // Back is new in this frame yet takes its place before the older children. Knob is halfway
    // between its keys at 0 and 50.
    clip->show_frame(2);
    EXPECT_EQ(clip->children().front()->name(), "back");
    EXPECT_EQ(clip->child("knob")->x(), 25);
    clip->show_frame("last");
    EXPECT_EQ(clip->frame(), 3);
    EXPECT_EQ(text_of("txt"), "kept");
}

TEST_F(Clips, ATimelinePlaysToItsStopAndThenLetsTheHostSleep) {
    const ClipPtr clip = place("Switch");
    // Removes the clip from inside its own frame step, which playback has to survive.
    clip->on_frame(scope, 3, [&] { clip->remove_from_parent(); });
    clip->play();
    wait(200ms);
    EXPECT_EQ(clip->frame(), 3);
    EXPECT_FALSE(clip->parent());
    EXPECT_FALSE(runtime.next_due());
}

TEST_F(Clips, HitsFollowTheDrawnShapeThroughMirrorsAndMasksWhateverTheAlpha) {
    const ClipPtr ring = place("Ring");
    // Stage x is 100 - 2 * local x: 45 is local 27.5, in a solid column, and 70 is local 15, in
    // the hole.
    ring->set_pose({.x = 100, .scale_x = -2, .alpha = 0});
    EXPECT_EQ(ring->stage_bounds(), (Rect{40, 0, 60, 10}));
    EXPECT_TRUE(ring->hit_test({45, 5}));
    EXPECT_FALSE(ring->hit_test({70, 5}));
    // The mask spans 60 to 160 and so cuts off 45. At 95 it lies above the ring, yet is not the
    // target itself.
    ring->set_mask(runtime.stage.root()->add(runtime.library.make_area({{60, 0, 100, 100}})));
    EXPECT_FALSE(ring->hit_test({45, 5}));
    EXPECT_EQ(runtime.stage.target_at({95, 5})->parent(), ring.get());
}

TEST_F(Clips, AClickNeedsPressAndReleaseOnTheButtonAndMayRemoveIt) {
    int clicks = 0;
    const int clips_before = runtime.library.clips_alive();
    {
        // Held in this block only, so that the final count shows whether the wiring keeps a
        // removed button alive.
        const ClipPtr button = place("Switch");
        wire_button(scope, button, {.on_click = [&] { ++clicks, runtime.stage.root()->remove_children(); }});
        drag({50, 30}, {500, 30});
        drag({500, 30}, {50, 30});
        EXPECT_EQ(button->frame(), Button::over_frame);
        EXPECT_TRUE(runtime.stage.hand_cursor());
    }
    EXPECT_EQ(clicks, 0);
    tap(Point{50, 30});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(runtime.library.clips_alive(), clips_before);
}

TEST_F(Clips, OnlyTheReleaseOfAPressThatTheStageSawIsHeard) {
    const ClipPtr button = place("Switch");
    Names heard;
    for (const ClipPtr& clip : {button, runtime.stage.root()}) {
        const std::string name = clip == button ? "button" : "stage";
        clip->on(scope, Pointer::up, [&heard, name] { heard.push_back(name + " up"); });
        clip->on(scope, Pointer::click, [&heard, name] { heard.push_back(name + " click"); });
    }
    runtime.stage.pointer_up({50, 30});
    EXPECT_TRUE(heard.empty()) << "a press outside the game, which the host keeps to itself";
    runtime.stage.pointer_cancel();
    EXPECT_TRUE(heard.empty());

    tap(Point{50, 30});
    runtime.stage.pointer_up({50, 30});
    runtime.stage.pointer_down({50, 30});
    runtime.stage.pointer_cancel();
    runtime.stage.pointer_cancel();
    // The tap gives up and then click, each from the button outwards to the stage. The cancelled
    // press gives only the stage an up; the stray release and the second cancel add nothing.
    EXPECT_EQ(heard, (Names{"button up", "stage up", "button click", "stage click", "stage up"}));
}

TEST_F(Clips, TextFollowsTheLanguageWrapsAndTellsWhenItCannotFit) {
    const TextFieldPtr field = place("Switch")->field("txt");
    runtime.set_language("de");
    EXPECT_EQ(field->text(), "Ja");
    // There is no wording for ru, so the English one is used.
    runtime.set_language("ru");
    EXPECT_EQ(field->text(), "Yes");
    // Breaks at its space into two lines, 50 high in a box of 60. The long word below has no space
    // to break at.
    field->set_text("travel journal");
    EXPECT_EQ(field->text_height(), 50);
    EXPECT_TRUE(field->fits());
    field->set_text("Weltumsegelungstagebuch");
    EXPECT_FALSE(field->fits());
}

TEST_F(Clips, BrokenSceneFilesAreRefused) {
    const auto scene = [](const std::string& json) {
        // The mark is followed by the JSON's length in four bytes, lowest first. Only that lowest
        // byte is filled here, so the JSON must stay under 256 bytes.
        return "VNTSCENE" + std::string{static_cast<char>(json.size()), 0, 0, 0} + json;
    };
    EXPECT_EQ(runtime.library.read_scene(scene(R"({"root": "A", "symbols": {"A": {}}})"))->name, "A");
    // In order: no mark, JSON cut short, an unknown root, a symbol containing itself, a picture
    // index without pictures, and picture data where no bytes follow the JSON.
    for (const std::string& bytes : {
             std::string("<html>"),
             scene(R"({"root": "A", "symbols": {"A": {}}})").substr(0, 20),
             scene(R"({"root": "B", "symbols": {"A": {}}})"),
             scene(R"({"root": "A", "symbols": {"A": {"children": [{"symbol": "A"}]}}})"),
             scene(R"({"root": "A", "symbols": {"A": {"children": [{"picture": 0}]}}})"),
             scene(R"({"root": "A", "symbols": {"A": {}}, "pictures": [{"data": [0, 9], "box": [0, 0, 1, 1]}]})"),
         }) {
        EXPECT_THROW(runtime.library.read_scene(bytes), std::runtime_error) << bytes;
    }
}

}  // namespace
}  // namespace vantrel::test
