#include "game/runtime/text_layout.hpp"

#include <gtest/gtest.h>

namespace ml {

TEST(text_layout, stops_at_the_line_limit_without_reading_further)
{
    // Ten million lines: only the first few are ever laid out.
    const std::string tall(20000000, '#');
    std::size_t measured = 0;
    const auto width = [&](std::string_view s) {
        ++measured;
        return static_cast<double>(s.size());
    };
    EXPECT_EQ(layout_lines(tall, 0, width, 5).size(), 5u);
    EXPECT_EQ(layout_lines("one two three four five", 8, width, 2), (std::vector<std::string>{"one two", "three"}));
    EXPECT_LT(measured, 20u);
    EXPECT_EQ(layout_lines("a#b", 0, width), (std::vector<std::string>{"a", "b"}));
}

} // namespace ml
