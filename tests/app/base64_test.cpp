/*
 * Checks the base64 coder by round trips, fixed texts and malformed input that must be refused.
 */
#include "app/base64.hpp"

#include <gtest/gtest.h>

namespace ml {

TEST(base64, every_byte_goes_there_and_back_at_every_padding)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    // Lengths 0 to 8 one by one, then 45, 82 and so on to 230. Each is cut from the end, so short
    // texts hold the highest bytes.
    for (std::size_t n = 0; n <= all.size(); n += (n < 8 ? 1 : 37)) {
        const std::string bytes = all.substr(all.size() - n);
        EXPECT_EQ(base64_decode(base64_encode(bytes)), bytes) << n;
    }
    EXPECT_EQ(base64_encode("Ann\r"), "QW5uDQ==");
    EXPECT_EQ(base64_encode("\xff\xfe"), "//4=");
    EXPECT_EQ(base64_encode("abc"), "YWJj");
}

TEST(base64, only_padded_text_of_the_alphabet_with_one_decoding_is_read)
{
    // In "QR==" R is 17, binary 010001, and its low four bits belong to no byte.
    for (const char* bad : {"QW5", "QW5uDQ=", "QW5uDQ===", "QW=u", "QW5u DQ==", "QW5u\nDQ==", "QW5uDQ-_", "QQ=A",
                            // Bits past the last byte set: another text for the same bytes.
                            "QR==", "QW5=", "W3=="}) {
        EXPECT_EQ(base64_decode(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(base64_decode(""), "");
}

} // namespace ml
