/*
 * Computes an MD5 digest in one pass. The text is first rewritten with surrogate halves and padded
 * to whole blocks; each block is then folded into a state of four words, in order, and the state
 * is printed as hexadecimal. Even an empty text is padded to one block.
 */
#include "net/md5.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace vantrel {
namespace {

constexpr std::size_t block_size = 64;
using State = std::array<std::uint32_t, 4>;

std::uint32_t byte_at(std::string_view bytes, std::size_t index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

/// Rewrites each four-byte character as its two UTF-16 halves.
std::string with_surrogates(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Lead bytes below 0xF0 begin shorter characters, which are copied as they are. So is a
        // four-byte character cut off by the end of the text.
        if (byte_at(text, i) < 0xF0 || i + 3 >= text.size()) {
            out += text[i];
            continue;
        }
        std::uint32_t code = byte_at(text, i) & 0x07;
        for (int rest = 0; rest < 3; ++rest) code = code << 6 | (byte_at(text, ++i) & 0x3F);
        code -= 0x10000;
        // U+1F600 leaves 0xF600 here, which gives the halves 0xD83D and 0xDE00, written as ED A0
        // BD and ED B8 80.
        for (const std::uint32_t half : {0xD800 + (code >> 10), 0xDC00 + (code & 0x3FF)}) {
            out += {static_cast<char>(0xE0 | half >> 12), static_cast<char>(0x80 | (half >> 6 & 0x3F)),
                    static_cast<char>(0x80 | (half & 0x3F))};
        }
    }
    return out;
}

std::string padded(std::string message) {
    // Counted before the padding makes the message longer. A message of 55 bytes just fits one
    // block with its marker and length; one of 56 needs two.
    const std::uint64_t bits = std::uint64_t{message.size()} * 8;
    message += '\x80';
    while (message.size() % block_size != block_size - sizeof bits) message += '\0';
    // The length goes in with its lowest byte first.
    for (std::size_t i = 0; i < sizeof bits; ++i) message += static_cast<char>(bits >> (8 * i));
    return message;
}

void digest_block(State& state, std::string_view block) {
    constexpr int rotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    auto [a, b, c, d] = state;
    for (std::size_t step = 0; step < 64; ++step) {
        const std::size_t round = step / 16;
        const std::uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
        const std::size_t words[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
        // Step 17 is in round 1: 5 * 17 + 1 = 86, which is word 6, at byte 24.
        const std::size_t at = words[round] % 16 * 4;
        const std::uint32_t word = byte_at(block, at) | byte_at(block, at + 1) << 8 | byte_at(block, at + 2) << 16 |
                                   byte_at(block, at + 3) << 24;
        // The step's constant is the whole part of |sin(step + 1)| times 2^32, in radians.
        const auto sine = static_cast<std::uint32_t>(std::ldexp(std::abs(std::sin(static_cast<double>(step + 1))), 32));
        const std::uint32_t turned = std::rotl(a + mixes[round] + sine + word, rotations[round][step % 4]);
        // The words change places, and the order matters: each is read before it is overwritten.
        a = d;
        d = c;
        c = b;
        b += turned;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

}  // namespace

std::string md5(std::string_view text) {
    const std::string message = padded(with_surrogates(text));
    State state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (std::size_t at = 0; at < message.size(); at += block_size) {
        digest_block(state, std::string_view(message).substr(at, block_size));
    }

    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    for (const std::uint32_t word : state) {
        // Bytes go out lowest first, but each with its high digit first: 0x67452301 prints as
        // "01234567".
        for (int shift = 0; shift < 32; shift += 8)
            hex += {digits[word >> (shift + 4) & 0xF], digits[word >> shift & 0xF]};
    }
    return hex;
}

}  // namespace vantrel
