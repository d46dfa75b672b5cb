#include "tests/test_support.hpp"
#include <gtest/gtest.h>
#include <iostream>
namespace ml {
TEST(splash, probe)
{
    test::game_session g;
    test::write_text(g.save_file(), "[save1]\ncurrent_chapter=2\n");
    for (auto& sc : make_scenes()) {
        if (sc.name.starts_with("myroom_chapter")) continue;
        g.enter(sc.name);
        std::cout << sc.name << "\n";
        for (auto* o : g.w().objects()) {
            auto a = o->press_area(g.w());
            if (a) std::printf("  %-26s %7.1f %7.1f %7.1f %7.1f\n", o->kind().c_str(), a->left, a->top, a->right, a->bottom);
            else std::printf("  %-26s none\n", o->kind().c_str());
        }
    }
}
}
