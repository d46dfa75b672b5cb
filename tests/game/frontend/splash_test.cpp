#include "tests/test_support.hpp"
#include <gtest/gtest.h>
#include <iostream>
namespace ml {
TEST(splash, probe)
{
    test::game_session g;
    for (int t = 1; t <= 16; ++t) {
        g.tick();
        std::cout << t << " " << g.w().scene() << ":";
        for (auto& p : g.backend().sound.now_playing()) std::cout << " " << p.name << "/" << p.remaining_ticks;
        std::cout << "\n";
    }
    std::cout << g.backend().sound.length_ticks("bgm_vantor") << "\n";
    for (auto* o : g.w().objects()) std::cout << o->kind() << " ";
    std::cout << "\n";
}
}
