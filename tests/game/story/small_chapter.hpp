#pragma once

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ml::test {

// A small chapter 2: a line that sets the backdrop, a line with the name, a
// three-way question (a and b move Chris's love and float a note, c changes
// nothing), a reply and a variant line for each option, a line where every
// option rejoins, the end and the exit.
inline const std::string small_chapter = R"(
chapter chapter_02
scene   myroom_chapter_02
number  2
next    myroom_chapter_03
label   "Chapter 02"
title   " Test"
music   bgm_calm_night
0 line    story bg 4 "Zero"
1 line    Chris      "One, {name}!"
2 choice  story      "Question?"
    a "Yes"   chris_love +1  note "Chris love +1"
    b "No"    chris_love -1  note "Chris love -1"
    c "Maybe"
3 reply   player
    a "Reply A"
    b "Reply B"
    c "Reply C"
4 variant
    a story                          "Var A"
    b Sophia bg 3                    "Var B"
    c story  music bgm_drama once    "Var C"
5 line    story      "Rejoin"
6 end
7 exit
)";

// The game in that chapter, at its title card.
struct small_chapter_fixture : ::testing::Test {
    std::unique_ptr<game_content> content = content_with({small_chapter});
    game_session g{*content};

    void SetUp() override { g.enter("myroom_chapter_02"); }
    // Taps until the chapter stands at this frame.
    void to_frame(int frame)
    {
        while (g.s().current_frame < frame) {
            g.tap_anywhere();
        }
    }
};

} // namespace ml::test
