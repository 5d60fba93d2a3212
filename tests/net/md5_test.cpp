/*
 * Compares md5 with fixed lower-case hexadecimal digests, from an empty text to one outside ASCII.
 */
#include "net/md5.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(Md5, MatchesKnownDigests) {
    EXPECT_EQ(md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(md5(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218")
        << "the padding spills into a second block";
    // The letter gives 2 bytes and the emoji 2 x 3, so 8 bytes are digested where plain UTF-8
    // would have 6.
    EXPECT_EQ(md5("я😀"), "793b13eed9639f574856880d754f71fd") << "the emoji counts as two three-byte halves";
}

}  // namespace
}  // namespace vantrel
