#pragma once

#include <string>
#include <string_view>

namespace vantrel {

/// Builds the body of a file upload.
class MultipartData {
public:
    static constexpr std::string_view BOUNDARY = "----------cH2gL6ei4Ef1gL6GI3Ij5Ef1Ef1Ef1";

    static std::string content_type() { return "multipart/form-data; boundary=" + std::string(BOUNDARY); }

    /// Refuses a field or file name with a line break, which could forge the part's headers.
    [[nodiscard]] bool addFile(std::string_view bytes, std::string_view field, std::string_view filename = "name.jpg");
    /// The parts so far, and the closing boundary.
    std::string data() const;

private:
    std::string parts_;
};

}  // namespace vantrel
