/*
 * Holds the two number parsers to the same answers and checks that the shortest text of a number
 * reads back as that exact number. Both tests walk a table of values, and the second relies on
 * `parse_number` to read back what the formatter wrote.
 */
#include "game/runtime/text_scan.hpp"

#include "game/runtime/ini_document.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ml {

// The strtod route stands in for from_chars where the C++ library lacks it
// (the browser build): it must take and refuse exactly what from_chars does.
TEST(text_scan, strtod_parse_agrees_with_from_chars)
{
    for (const char* text : {"0", "12", "-3", "+4", "3.5", ".5", "5.", "-0.25", "1e3", "1E-3", "2e+2", "-1.5e-7",
                             "", " 1", "1 ", "+", "-", "++1", "+-1", "1e", "e3", "0x10", "1p3", "1,5", "inf", "nan",
                             "1e999", "1..2", "--1", "1e+-2", "abc", "1-2"}) {
        const auto a = parse_number(text);
        const auto b = parse_number_strtod(text);
        // Stopping here on a disagreement also means that `b` holds a value whenever `a` does,
        // which the comparison below needs.
        ASSERT_EQ(a.has_value(), b.has_value()) << '"' << text << '"';
        if (a) {
            EXPECT_EQ(*a, *b) << '"' << text << '"';
        }
    }
}

TEST(text_scan, shortest_g_reads_back_equal_and_writes_whole_numbers_as_to_chars)
{
    for (const double v : {0.0, 1.0, -1.0, 37.0, 3.5, 0.1, 1.0 / 3, -2.0 / 7, 1e-7, 123456.789, 1e15, 1e21,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        const std::string text = format_number_shortest_g(v);
        const auto back = parse_number(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, v) << text;
        EXPECT_LE(text.size(), format_number(v).size() + 4) << text << " against " << format_number(v);
        // Whole numbers from 1e15 up, such as 1e21, may be spelled differently and only have to
        // read back equal and stay within the length limit.
        if (v == std::trunc(v) && std::fabs(v) < 1e15) {
            EXPECT_EQ(text, format_number(v));
        }
    }
    EXPECT_EQ(format_number_shortest_g(0.1), "0.1");
    EXPECT_EQ(format_number_shortest_g(3.5), "3.5");
    // A NaN is written as 0, so it cannot read back equal and stays out of the loop above.
    EXPECT_EQ(format_number_shortest_g(std::nan("")), "0");
}

} // namespace ml
