#pragma once

// The calls into the page's scripts, which imports.js binds. Texts go out as C strings. Bytes come back as a
// parcel: the script keeps them, tells their size, and copies them out on `browser_take_parcel`.
// A call with a `ticket` is answered later, through `vantrel_answer`.

#include <cstddef>

extern "C" {

void browser_take_parcel(char* destination);
void browser_trace(const char* line);

// Pictures are known by number.
int browser_open_picture(const char* path);
int browser_adopt_picture(const char* bytes, std::size_t size);
/// Answers with the width and the height, which are 0 for bytes that are no picture.
void browser_measure_picture(int ticket, int picture);
void browser_release_picture(int picture);

void browser_place(double a, double b, double c, double d, double tx, double ty, double alpha);
void browser_draw_picture(int picture, double x, double y, double width, double height, double brightness);
void browser_fill_rect(double x, double y, double width, double height, int rgb);
void browser_draw_text(const char* line, double size, bool bold, double x, double y, int rgb);
void browser_clip(double x, double y, double width, double height);
double browser_measure_text(const char* line, double size, bool bold);

/// Answers when the sound is over. The ticket also names the voice.
void browser_play(int ticket, const char* location, bool loop, double volume);
void browser_set_voice_volume(int ticket, double volume);
void browser_stop(int ticket);
void browser_set_master_volume(double volume);

/// `body` is null for a GET. Answers with 1 for success, 0 for failure or 2 when no answer came within
/// `answer_time_ms` (0 for no limit), and with the size of a parcel that holds the body or the reason. A
/// `progress_ticket` other than 0 is answered with the bytes loaded and their total.
void browser_fetch(int ticket, int progress_ticket, const char* url, const char* body, std::size_t body_size,
                   const char* content_type, std::size_t max_bytes, bool keepalive, double answer_time_ms);

// These two return the size of a parcel, or -1 when there is none.
int browser_read_bundle(const char* path);
int browser_read_storage(const char* key);
void browser_write_storage(const char* key, const char* text, std::size_t size);
void browser_remove_storage(const char* key);

bool browser_is_full_screen();
void browser_set_full_screen(bool on);
double browser_screen_width();
double browser_screen_height();
void browser_open_address(const char* url);
void browser_js_call(const char* json);
}
