/*
 * Lets the player change sound, music, full screen and language. Sound, music and language are
 * written into the player record and then saved by key, while full screen is read from and set on
 * the display itself. The language window first hides the buttons of languages that are not
 * enabled, then spreads the rest over the column.
 */
#include "windows/settings.h"

#include <algorithm>
#include <array>

#include "core/data_manager.h"

namespace vantrel {
namespace {

/// In the authored order of their buttons, top to bottom.
constexpr std::array content_languages{"en", "ru", "fr", "es", "pt", "de"};

std::string button_of(const std::string& setting) {
    return "button_" + setting;
}

}  // namespace

void OptionsWindow::init(const WindowParams& /*params*/) {
    show_phrase("title_txt", "1");
    show_phrase("button_sound.txt", "2");
    show_phrase("button_music.txt", "3");
    show_phrase("button_full_screen.txt", "4");
    wire_close_button();
    wire_volume("sound", user_data().sound, AudioKind::sound);
    wire_volume("music", user_data().music, AudioKind::music);

    // Not the record's wish: a display may have refused the full screen that a standalone game starts with.
    show_switch("button_full_screen", runtime().host.display.full_screen());
    runtime().full_screen_changed.connect(scope, [this](bool on) { show_switch("button_full_screen", on); });
    // The click leaves the frame alone. The switch is redrawn when `full_screen_changed` reports
    // what the display really did.
    wire_switch("button_full_screen", [this] {
        runtime().host.display.set_full_screen(!runtime().host.display.full_screen());
        play_sound("button_click");
    });
}

// The handler keeps the reference to `volume` and the pointer `setting`, so both must outlive the
// window's buttons. The callers pass fields of the player record and string literals.
void OptionsWindow::wire_volume(const char* setting, int& volume, AudioKind kind) {
    show_switch(button_of(setting), volume != 0);
    wire_switch(button_of(setting), [this, setting, &volume, kind] {
        // Any volume other than 0 becomes 0, and 0 becomes 1, so an intermediate level is not
        // restored.
        volume = volume == 0 ? 1 : 0;
        send(SOUND_EVENT, {.mute = true, .audio_kind = kind});
        play_sound("button_click");
        show_switch(button_of(setting), volume != 0);
        game_data.data_manager->save_user_data({setting});
    });
}

void SelectLanguage::init(const WindowParams& /*params*/) {
    wire_close_button();
    const std::vector<std::string>& enabled = game_data.langs;
    std::vector<ClipPtr> shown;
    for (const char* language : content_languages) {
        const ClipPtr button = child(button_of(language));
        button->set_visible(std::find(enabled.begin(), enabled.end(), language) != enabled.end());
        if (button->visible()) shown.push_back(button);
        wire_switch(button->name(), [this, language] { select(language); });
    }
    mark_current();
    spread_over_column(shown);
    update_language();
}

void SelectLanguage::update_language() {
    show_phrase("title_txt", "1");
}

// Must run once per window: the pitch is measured from the English and Russian buttons, hidden or
// not, and a second run would measure them after they had moved.
void SelectLanguage::spread_over_column(const std::vector<ClipPtr>& buttons) {
    const double first_y = child("button_en")->y();
    const double authored_pitch = child("button_ru")->y() - first_y;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Each button stands in the middle of an equal share of the column.
        const double share = (static_cast<double>(i) + 0.5) / static_cast<double>(buttons.size());
        // With all six shown the buttons keep their authored places, 0 to 5 pitches down. With
        // two, the shares are 0.25 and 0.75, which puts them 1 and 4 pitches down.
        buttons[i]->set_y(first_y + (share * content_languages.size() - 0.5) * authored_pitch);
    }
}

void SelectLanguage::mark_current() {
    for (const char* language : content_languages)
        show_switch(button_of(language), language == game_data.shown_language());
}

void SelectLanguage::select(const std::string& language) {
    // A click on the current language ends here, with no sound and no save.
    if (language == user_data().lang) return;
    user_data().lang = language;
    mark_current();
    // The record already holds the new language, so a receiver that reads it gets the right one.
    send(UPDATE_LANGUAGE);
    play_sound("button_click");
    game_data.data_manager->save_user_data({"lang"});
}

}  // namespace vantrel
