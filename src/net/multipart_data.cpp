/*
 * Collects files as parts of one multipart body, each ended by a line break so that the next
 * boundary starts a line.
 */
#include "net/multipart_data.h"

namespace vantrel {
namespace {

bool has_line_break(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool MultipartData::addFile(std::string_view bytes, std::string_view field, std::string_view filename) {
    // Checked before anything is appended, so a refused file leaves the body unchanged.
    if (has_line_break(field) || has_line_break(filename)) return false;
    parts_.append("--").append(BOUNDARY).append("\r\n");
    parts_.append("Content-Disposition: form-data; name=").append(field);
    parts_.append("; filename=").append(filename).append("\r\n");
    parts_.append("Content-Type: application/octet-stream\r\n\r\n");
    parts_.append(bytes).append("\r\n");
    return true;
}

std::string MultipartData::data() const {
    // The closing boundary is not kept, so more files can follow.
    return parts_ + "--" + std::string(BOUNDARY) + "--";
}

}  // namespace vantrel
