/*
 * Encodes bitmaps as PNG and decodes them again, to check the halving of a picture and that
 * damaged or oversized input yields no picture.
 */
#include "host/desktop/bitmap.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

std::string png_of(const Bitmap& bitmap) {
    const std::vector<char> file = encode_png(bitmap);
    return {file.begin(), file.end()};
}

TEST(Bitmap, HalvingAveragesThinLinesAndKeepsAnOddEdge) {
    Bitmap stripes({3, 2});
    for (const int y : {0, 1}) stripes.row(y)[0] = stripes.row(y)[2 * Bitmap::channels] = 200;
    // Columns 0 and 1 average to (200 + 0) / 2 = 100. Column 2 has no neighbour and keeps 200, so
    // 3 by 2 becomes 2 by 1.
    EXPECT_EQ(decode_picture(png_of(stripes), 1).value().bytes,
              (std::vector<std::uint8_t>{100, 0, 0, 255, 200, 0, 0, 255}));
}

TEST(Bitmap, RefusesBrokenAndOversizedPictures) {
    const std::string whole = png_of(Bitmap({64, 64}));
    const std::string cases[] = {"", "RIFF....WEBP", "\xff\xd8\xff\xc0 broken", whole.substr(0, whole.size() - 40),
                                 png_of(Bitmap({longest_picture_side + 1, 1}))};
    for (const std::string& bytes : cases) EXPECT_FALSE(decode_picture(bytes, 0)) << bytes.size();
}

}  // namespace
}  // namespace vantrel::test
