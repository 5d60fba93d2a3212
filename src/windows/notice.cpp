/*
 * Shows a title and a text, and closes on either button.
 */
#include "windows/notice.h"

namespace vantrel {

void NoticeWindow::init(const WindowParams& /*params*/) {
    show_title_and_info();
    wire_continue_and_close("3", [this] { close_with_click(); });
}

}  // namespace vantrel
