#include "tests/test_support.hpp"
#include <gtest/gtest.h>
#include <iostream>
namespace ml {
TEST(splash, probe)
{
    test::game_session g;
    test::write_text(g.save_file(), "[save1]\ncurrent_chapter=2\n");
    g.enter("myroom_mainmenu");
    auto* e = g.w().find_first("easteregg_orbisk");
    auto* b = g.w().find_first("button_newgame");
    std::cout << (e ? "egg" : "none") << "\n";
    for (int t = 1; t <= 601; ++t) {
        g.tick();
        if (t==49||t==50||t==51|| t==499 || t==500 || t==501 || t==599 || t==600) {
            std::printf("%d egg %.17g btn %.17g\n", t, e->opacity, b->opacity);
            for (auto& c : g.backend().frame.calls()) if (c.name=="spr_easteregg_orbisk"||c.name=="spr_button_newgame") std::printf("   draw %s %.17g\n", c.name.c_str(), c.opacity);
        }
    }
    auto* t = g.w().find_first("menu_title");
    for (int i=0;i<2000;++i){ g.tick(); }
    std::printf("menu title %.17g\n", t->scale_x);
}
}
