/*
 * Decides which text a story line shows by testing fields of the store, and writes those
 * conditions out in script form. A line's cases are tried in order, a case asks each of its tests,
 * and a test reaches its store field through a member pointer found by name. The store is only
 * read and no result is kept, so the same line can give another text once the store changes.
 */
#include "game/story/echo.hpp"

#include "game/state/store.hpp"

#include <sstream>

namespace ml {

namespace {

template <class T> bool compare(const T& a, echo_test::compare op, const T& b)
{
    switch (op) {
    case echo_test::compare::equal: return a == b;
    case echo_test::compare::not_equal: return a != b;
    case echo_test::compare::less: return a < b;
    case echo_test::compare::less_equal: return a <= b;
    case echo_test::compare::greater: return a > b;
    case echo_test::compare::greater_equal: return a >= b;
    }
    return false;
}

} // namespace

bool echo_holds(const echo_test& test, const store& s)
{
    const store_field* f = find_store_field(test.field);
    if (f == nullptr) {
        return false;
    }
    if (const auto* m = std::get_if<double store::*>(&f->member)) {
        const auto* v = std::get_if<double>(&test.value);
        // Both sides must be numbers here. Strings are compared below by character code, so there
        // "10" is less than "9".
        return v != nullptr && compare(s.**m, test.op, *v);
    }
    const auto* m = std::get_if<std::string store::*>(&f->member);
    const auto* v = std::get_if<std::string>(&test.value);
    return m != nullptr && v != nullptr && compare(s.**m, test.op, *v);
}

bool echo_holds(const echo_case& c, const store& s)
{
    // The tests are joined by "and". A case without tests holds, and so hides the cases after it.
    for (const echo_test& t : c.tests) {
        if (!echo_holds(t, s)) {
            return false;
        }
    }
    return true;
}

const story_text& echo_text(const story_line& line, const store& s)
{
    // Order matters: a broad case placed first wins over a narrower one behind it. The reference
    // returned points into the line, which must outlive it.
    for (const echo_case& c : line.echoes) {
        if (echo_holds(c, s)) {
            return c.text;
        }
    }
    return line.text;
}

const char* compare_symbol(echo_test::compare op)
{
    switch (op) {
    case echo_test::compare::equal: return "==";
    case echo_test::compare::not_equal: return "!=";
    case echo_test::compare::less: return "<";
    case echo_test::compare::less_equal: return "<=";
    case echo_test::compare::greater: return ">";
    case echo_test::compare::greater_equal: return ">=";
    }
    return "?";
}

std::string describe(const echo_case& c)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < c.tests.size(); ++i) {
        const echo_test& t = c.tests[i];
        out << (i > 0 ? " and " : "");
        // A test that names a choice is written with its option, as in choice 2 == "Yes", instead
        // of a field and value.
        if (!t.choice.empty()) {
            out << "choice " << t.choice << ' ' << compare_symbol(t.op) << " \"" << t.option << '"';
            continue;
        }
        out << t.field << ' ' << compare_symbol(t.op) << ' ';
        if (const auto* d = std::get_if<double>(&t.value)) {
            out << *d;
        } else {
            out << '"' << std::get<std::string>(t.value) << '"';
        }
    }
    return out.str();
}

} // namespace ml
