/*
 * Turns parsed chapter scripts into Graphviz DOT text: a flow chart of one chapter, or a map of
 * the whole game. For a chapter, a walk over the frames gathers plain lines as table rows, and a
 * choice, a run of variants, a change of scene or an ending first forces the gathered rows out as
 * one box. The nodes still waiting for a successor are kept as loose ends, so columns that split
 * at a choice meet again at the next node. Labels are HTML-like tables, so script text is
 * shortened first, escaped second and wrapped in markup last. The two kinds of map link to each
 * other by file name, game.svg and the chapter's object name plus .svg.
 */
#include "game/chapters/story_map.hpp"

#include "game/names.hpp"
#include "game/runtime/ini_document.hpp"
#include "game/runtime/utf8.hpp"
#include "game/story/echo.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace ml {

namespace {

// Sizes chosen so a page opened at 100% reads like body text.
constexpr std::size_t line_chars = 86;   // one row for a plain line
constexpr std::size_t branch_chars = 60; // reply, variant and echo texts wrap to rows of this

// Side by side, three options get narrower columns so the page stays within a screen.
std::size_t column_chars(std::size_t options)
{
    // 40 is also under the 50 where wrapped() allows a fourth row, so a narrow column still holds
    // up to 4 x 40 = 160 bytes, against 3 x 60 = 180 for a wide one.
    return options > 2 ? 40 : branch_chars;
}
constexpr const char* font = "sans-serif";

// The choice, option, echo and end colours serve both kinds of map, so changing one here keeps the
// two in step.
const char* const ink = "#222222";
const char* const choice_fill = "#fde9b5";
const char* const option_fill = "#fff7df";
const char* const echo_fill = "#ece3f7";
const char* const change_fill = "#dcebf7";
const char* const music_fill = "#dff2e1";
const char* const end_fill = "#e6e6e6";

// A text for an HTML-like label: escaped, "#" breaks shown as " / ".
std::string html(std::string_view s)
{
    std::string out;
    // Going byte by byte is fine for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and cannot match these ASCII cases. Call it once per text, since a second pass would
    // turn "&amp;" into "&amp;amp;".
    for (const char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '#': out += " / "; break;
        default: out += c;
        }
    }
    return out;
}

// Puts the name placeholder back as it stands in the script. The result is not escaped, so that
// cut() and wrapped() measure the text itself and not its entities.
std::string raw_text(const story_text& t)
{
    std::string out;
    for (const story_text::piece& p : t.pieces) {
        out += p.is_name ? "{name}" : p.fixed;
    }
    return out;
}

// Cuts at a blank before `limit` bytes (never inside a UTF-8 sequence) and marks the cut.
std::string cut(const std::string& s, std::size_t limit)
{
    if (s.size() <= limit) {
        return s;
    }
    // The text is longer than `limit` here, so index `limit` exists and a blank exactly there
    // still counts. A blank in the first half is refused because too much would be lost: with a
    // limit of 60, one at 25 is below 30 and the cut falls at a character start near 60 instead.
    // The mark comes on top of the limit.
    std::size_t at = s.rfind(' ', limit);
    if (at == std::string::npos || at < limit / 2) {
        at = utf8::char_start(s, limit);
    }
    return s.substr(0, at) + " …";
}

// Up to three rows of `width` (four when narrow), then cut; rows joined by left-aligned breaks.
std::string wrapped(std::string s, std::size_t width)
{
    std::string out;
    const int max_rows = width < 50 ? 4 : 3;
    // Counting starts at 1 because the return below adds the last row. With 200 bytes and a width
    // of 60, two passes take at most 61 bytes each, blank included; the 78 or more that remain are
    // then cut to the third row.
    for (int rows = 1; s.size() > width && rows < max_rows; ++rows) {
        const std::size_t at = s.rfind(' ', width);
        // A first word longer than the row offers no blank to break at, so the rest is left to
        // cut(), which can split inside a word.
        if (at == std::string::npos) {
            break;
        }
        // The piece is taken before escaping, so a break cannot land inside an entity such as
        // "&amp;". The blank at the break is dropped.
        out += html(s.substr(0, at)) + "<BR ALIGN=\"LEFT\"/>";
        s = s.substr(at + 1);
    }
    return out + html(cut(s, width));
}

// A blank a drawn SVG keeps between two differently styled pieces.
constexpr const char* gap = "&#160;";

std::string speaker(const std::string& key)
{
    return "<B>" + html(key) + "</B>" + gap;
}

// Takes `cell` as finished markup and does not escape it; callers pass script text through html()
// first. A span of 2 is for the two-column chapter card.
std::string row(const std::string& cell, const char* fill = nullptr, int span = 1)
{
    std::string out = "<TR><TD ALIGN=\"LEFT\" BALIGN=\"LEFT\"";
    if (fill != nullptr) {
        out += std::string(" BGCOLOR=\"") + fill + "\"";
    }
    if (span > 1) {
        out += " COLSPAN=\"" + std::to_string(span) + "\"";
    }
    return out + ">" + cell + "</TD></TR>";
}

// The outer angle brackets make DOT read the label as markup instead of a quoted string, which is
// why node() writes labels without quotes. Graphviz rejects a table with no rows, so `rows` must
// not be empty.
std::string table(const std::string& rows)
{
    return "<<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"3\">" + rows + "</TABLE>>";
}

std::string frame_no(int f)
{
    return "<FONT COLOR=\"#777777\">" + std::to_string(f) + "</FONT>" + gap;
}

std::string effects_text(const choice_option& o)
{
    std::string out;
    for (const effect& e : o.effects) {
        // The plus is added for zero and above only. The list is plain text for the caller to
        // escape, and an empty one lets the caller print its own wording for an option without
        // effects.
        out += (out.empty() ? "" : ", ") + e.field + " " + (e.amount >= 0 ? "+" : "") + format_number(e.amount);
    }
    return out;
}

// The rows of a line's change of scene, if it has one.
std::string change_rows(const story_line& l, int span = 1)
{
    std::string out;
    // Tests whether a backdrop is set, not its value, so backdrop 0 gets its row too.
    if (l.backdrop) {
        out += row("<B>backdrop " + std::to_string(*l.backdrop) + "</B>", change_fill, span);
    }
    if (l.music) {
        out += row("<B>music " + html(l.music->track) + (l.music->loop ? " (loop)" : " (once)") + "</B>", music_fill,
                   span);
    }
    return out;
}

// Shows the cases in script order and the line's own text last, as the fallback. Meant for lines
// that have echoes; without them a lone "else" row would come out.
std::string echo_rows(const story_line& l, std::size_t width)
{
    std::string out;
    for (const echo_case& c : l.echoes) {
        out += row("<I>if " + html(describe(c)) + "</I><BR ALIGN=\"LEFT\"/>" + wrapped(raw_text(c.text), width),
                   echo_fill);
    }
    out += row("<I>else</I><BR ALIGN=\"LEFT\"/>" + wrapped(raw_text(l.text), width), echo_fill);
    return out;
}

std::string trimmed(const std::string& t)
{
    // Strips leading blanks only; a text of nothing but blanks becomes empty.
    const std::size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? "" : t.substr(a);
}

// Draws one chapter. The output, node numbers and loose ends pile up in the members, so an object
// is good for a single build(), and the script it refers to must outlive it. Nodes are written the
// moment they are made, which means gathered lines have to be flushed before another node is
// drawn.
class chapter_graph {
public:
    explicit chapter_graph(const chapter_script& s) : m_s(s) {}
    std::string build();

private:
    // Ids run n0, n1, n2 and so cannot clash with the fixed "back" node. `extra` lands inside the
    // attribute brackets right after the label, so it has to start with a comma.
    std::string node(const std::string& label, const std::string& extra = "")
    {
        const std::string id = "n" + std::to_string(m_nodes++);
        m_out << "  " << id << " [label=" << label << extra << "];\n";
        return id;
    }
    // Draws one arrow per loose end but leaves m_tails alone: the caller replaces it, and fork()
    // links several nodes from the same ends first. An invisible edge still takes part in the
    // layout, which is what keeps the back link on top.
    void link_from(const std::vector<std::string>& from, const std::string& to)
    {
        for (const std::string& f : from) {
            // The link back to the game page stands above the first node, joined by no arrow.
            m_out << "  " << f << " -> " << to << (m_back_link ? " [style=invis]" : "") << ";\n";
        }
        m_back_link = false;
    }
    void flush_lines();
    // A choice, its reply and the variant frames right after it: one column per option.
    int branch(int choice_frame);
    // Variant frames later on: a short fork on the latest choice.
    int fork(int first);

    const chapter_script& m_s;
    std::ostringstream m_out;
    int m_nodes = 0;
    std::vector<std::string> m_tails; // nodes the next node follows
    std::string m_rows;               // plain lines not yet drawn
    // Counts frames, not table rows: a line with a new backdrop and music adds three rows to
    // m_rows but one here.
    int m_row_count = 0;
    // Frame of the latest choice branch() drew, from which fork() takes its option labels; -1
    // before the first.
    int m_last_choice = -1;
    bool m_back_link = false;
};

// With nothing gathered, m_tails stays as it is, so the columns of a choice remain open until a
// later node joins them. Otherwise the new box becomes the only loose end.
void chapter_graph::flush_lines()
{
    if (m_rows.empty()) {
        return;
    }
    const std::string id = node(table(m_rows), ", shape=box");
    link_from(m_tails, id);
    m_tails = {id};
    m_rows.clear();
    m_row_count = 0;
}

// Draws the question and its columns, and returns the first frame not yet drawn. The choice must
// exist at `choice_frame`, as build() has checked. The reply is looked up one frame later and
// variants from two frames later: a choice at 10 with variants at 12 and 13 returns 14, and
// without variants 12.
int chapter_graph::branch(int choice_frame)
{
    flush_lines();
    const choice_point& cp = *m_s.choice_at(choice_frame);
    m_last_choice = choice_frame;
    const std::string q = node(table(row(frame_no(choice_frame) + "<B>choice</B>" + gap + speaker(cp.speaker) +
                                         wrapped(raw_text(cp.question), line_chars))),
                               ", shape=box, style=\"rounded,filled\", fillcolor=\"" + std::string(choice_fill) + "\"");
    link_from(m_tails, q);
    m_tails.clear();
    const reply_frame* reply = m_s.reply_at(choice_frame + 1);
    // The variant frames that follow the reply at once belong to the branch path.
    int end = choice_frame + 2;
    while (const frame_entry* e = m_s.tap_at(end)) {
        if (e->type != frame_entry::kind::variant) {
            break;
        }
        ++end;
    }
    for (std::size_t k = 0; k < cp.options.size(); ++k) {
        const choice_option& o = cp.options[k];
        std::string rows = row("<B>" + std::string(1, static_cast<char>('a' + k)) + "  “" + html(o.label) + "”</B>");
        const std::string fx = effects_text(o);
        rows += row(fx.empty() ? "<I>no effect</I>" : html(fx));
        if (o.notification) {
            rows += row("<I>note “" + html(*o.notification) + "”</I>");
        }
        // Texts and variants are matched to options by position, and either list may be shorter
        // than the options; a missing entry simply leaves its row out.
        if (reply != nullptr && k < reply->texts.size()) {
            rows += row(frame_no(reply->frame) + "<B>reply</B>&#160;" + speaker(reply->speaker) + "<BR ALIGN=\"LEFT\"/>" +
                        wrapped(raw_text(reply->texts[k]), column_chars(cp.options.size())));
        }
        // The same frames are walked again for each option, taking the k-th variant. The pointer
        // needs no check, because the loop that found `end` saw an entry at each of these frames.
        for (int f = choice_frame + 2; f < end; ++f) {
            const frame_entry& e = *m_s.tap_at(f);
            if (k < e.variants.size()) {
                const story_line& l = e.variants[k];
                rows += change_rows(l);
                rows += row(frame_no(f) + speaker(l.speaker) + "<BR ALIGN=\"LEFT\"/>" +
                            wrapped(raw_text(l.text), column_chars(cp.options.size())));
            }
        }
        const std::string id = node(table(rows), ", shape=box, style=\"filled\", fillcolor=\"" +
                                                     std::string(option_fill) + "\"");
        m_out << "  " << q << " -> " << id << ";\n";
        // Each column becomes a loose end, so the node after a choice of three gets three arrows.
        m_tails.push_back(id);
    }
    return end;
}

// Like branch(), but without a question node, and each column names the option it depends on.
// build() calls it on a variant frame, so the returned frame is beyond `first` and the walk moves
// on.
int chapter_graph::fork(int first)
{
    flush_lines();
    const auto it = m_s.choices.find(m_last_choice);
    int end = first;
    while (const frame_entry* e = m_s.tap_at(end)) {
        if (e->type != frame_entry::kind::variant) {
            break;
        }
        ++end;
    }
    const std::size_t options = it == m_s.choices.end() ? 0 : it->second.options.size();
    std::vector<std::string> ids;
    for (std::size_t k = 0; k < options; ++k) {
        std::string rows = row("<B>after " + std::string(1, static_cast<char>('a' + k)) + "  “" +
                               html(it->second.options[k].label) + "”</B> (frame " + std::to_string(m_last_choice) +
                               ")");
        for (int f = first; f < end; ++f) {
            const frame_entry& e = *m_s.tap_at(f);
            if (k < e.variants.size()) {
                rows += change_rows(e.variants[k]);
                rows += row(frame_no(f) + speaker(e.variants[k].speaker) + "<BR ALIGN=\"LEFT\"/>" +
                            wrapped(raw_text(e.variants[k].text), column_chars(options)));
            }
        }
        ids.push_back(node(table(rows), ", shape=box, style=\"filled\", fillcolor=\"" + std::string(option_fill) +
                                            "\""));
        link_from(m_tails, ids.back());
    }
    // Replaced only after the loop, because each column hangs from the same earlier ends.
    m_tails = ids;
    return end;
}

std::string chapter_graph::build()
{
    m_out << "digraph \"" << m_s.object_name << "\" {\n"
          << "  graph [fontname=\"" << font << "\", fontsize=16, labelloc=t, nodesep=0.3, ranksep=0.3, "
          << "label=<<B>" << html(m_s.chapter_number.empty() ? "Arcade chapter" : m_s.chapter_number) << " · "
          << html(trimmed(m_s.chapter_title)) << "</B><BR/><FONT POINT-SIZE=\"12\">"
          << html(std::filesystem::path(m_s.file).filename().string()) << ": " << html(m_s.object_name) << " in "
          << html(m_s.scene) << ", opening music " << html(m_s.opening_music) << " (loop)</FONT>>];\n"
          << "  node [fontname=\"" << font << "\", fontsize=12, color=\"" << ink << "\", fontcolor=\"" << ink
          << "\", margin=\"0.05,0.02\"];\n"
          << "  edge [color=\"#666666\", arrowsize=0.7];\n"
          << "  back [label=\"← the whole story\", URL=\"game.svg\", tooltip=\"the whole game's map\", "
             "shape=plaintext, fontcolor=\"#1a5fb4\"];\n";
    m_tails = {"back"};
    m_back_link = true;
    int f = 0;
    // The exit frame itself is included. Choices are looked up before taps, and branch() and
    // fork() return the next frame to visit, so those paths skip the increment. With plain lines
    // at 0 to 2, a choice at 3, its reply at 4 and a variant at 5, the walk draws one box, the
    // question and its columns, then goes on at 6.
    while (f <= m_s.exit_frame) {
        if (m_s.choice_at(f) != nullptr) {
            f = branch(f);
            continue;
        }
        const frame_entry* e = m_s.tap_at(f);
        // A frame without an entry adds nothing and does not break the current group.
        if (e == nullptr) {
            ++f;
            continue;
        }
        switch (e->type) {
        // Inside the switch, continue goes to the next turn of the while loop.
        case frame_entry::kind::variant: f = fork(f); continue;
        case frame_entry::kind::end:
        case frame_entry::kind::exit: {
            // Draws the gathered lines first, so they stand above the ending and their box is what
            // the arrow starts from.
            flush_lines();
            const std::string text =
                e->type == frame_entry::kind::end
                    ? frame_no(f) + "<B>end</B>: the end card; the chapter is complete and saved"
                    : frame_no(f) + "<B>exit</B>" + gap + "to " + html(m_s.next_scene);
            const std::string id =
                node(table(row(text)), ", shape=box, style=\"rounded,filled\", fillcolor=\"" + std::string(end_fill) + "\"");
            link_from(m_tails, id);
            m_tails = {id};
            ++f;
            continue;
        }
        default: break;
        }
        // A change of backdrop or music starts a new group.
        if ((e->line.backdrop || e->line.music) && m_row_count > 0) {
            flush_lines();
        }
        m_rows += change_rows(e->line);
        const char* kind = e->type == frame_entry::kind::look_chooser
                               ? "<B>look chooser</B>&#160;"
                               : (e->type == frame_entry::kind::name_prompt ? "<B>name prompt</B>&#160;" : "");
        if (e->line.echoes.empty()) {
            // A plain line is held to a single row to keep long groups compact, while echo texts
            // may wrap.
            m_rows += row(frame_no(f) + kind + speaker(e->line.speaker) + html(cut(raw_text(e->line.text), line_chars)));
        } else {
            m_rows += row(frame_no(f) + "<B>echo</B>&#160;" + speaker(e->line.speaker)) + echo_rows(e->line, line_chars);
        }
        ++m_row_count;
        ++f;
    }
    // Lines gathered since the last node would be lost without this.
    flush_lines();
    m_out << "}\n";
    return m_out.str();
}

// Fields an echo reads, across the chapter.
std::set<std::string> echo_fields(const chapter_script& s)
{
    // A set lists a field once however many echoes test it, and in name order, which keeps the
    // card's text stable.
    std::set<std::string> out;
    auto add = [&out](const story_line& l) {
        for (const echo_case& c : l.echoes) {
            for (const echo_test& t : c.tests) {
                out.insert(t.field);
            }
        }
    };
    for (const auto& [f, e] : s.taps) {
        add(e.line);
        for (const story_line& l : e.variants) {
            add(l);
        }
    }
    return out;
}

std::string chapter_card(const chapter_script& s)
{
    std::string rows = row("<B>" + html(s.chapter_number.empty() ? "Arcade chapter" : s.chapter_number) + " · " +
                               html(trimmed(s.chapter_title)) + "</B>",
                           nullptr, 2);
    for (const auto& [frame, cp] : s.choices) {
        rows += row("<I>frame " + std::to_string(frame) + ": " + html(cut(raw_text(cp.question), 60)) + "</I>",
                    choice_fill, 2);
        for (const choice_option& o : cp.options) {
            const std::string fx = effects_text(o);
            // Written by hand because row() makes a single cell, and an option needs two: its
            // label and what it sets.
            rows += "<TR><TD ALIGN=\"LEFT\" BGCOLOR=\"" + std::string(option_fill) + "\">“" + html(o.label) +
                    "”</TD><TD ALIGN=\"LEFT\" BGCOLOR=\"" + option_fill + "\">" +
                    (fx.empty() ? "<I>nothing</I>" : html(fx)) + "</TD></TR>";
        }
    }
    const auto fields = echo_fields(s);
    if (!fields.empty()) {
        // temp_choice is this chapter's own latest option; any other field comes from earlier on.
        std::string list = fields.count("temp_choice") != 0 ? "this chapter's choice" : "";
        // temp_choice was already worded above. With the fields "a" and "temp_choice" the list
        // reads "this chapter's choice, a".
        for (const std::string& f : fields) {
            if (f != "temp_choice") {
                list += (list.empty() ? "" : ", ") + f;
            }
        }
        rows += row("<I>echoes answer " + html(list) + "</I>", echo_fill, 2);
    }
    if (s.choices.empty() && fields.empty()) {
        rows += row("<I>no choice</I>", nullptr, 2);
    }
    return table(rows);
}

} // namespace

std::string chapter_map_dot(const chapter_script& script)
{
    return chapter_graph(script).build();
}

// Chapters with a number form the story line, in that order; the rest hang off the main menu with
// dashed lines. It keeps pointers into `scripts` while it works.
std::string game_map_dot(const std::vector<chapter_script>& scripts)
{
    std::ostringstream out;
    out << "digraph game {\n"
        << "  graph [fontname=\"" << font << "\", fontsize=18, labelloc=t, nodesep=0.4, ranksep=0.35, "
        << "label=<<B>Midnight Letters: the story</B><BR/><FONT POINT-SIZE=\"12\">Each chapter links to its own "
           "map. Rows: each choice, then what each option sets.</FONT>>];\n"
        << "  node [fontname=\"" << font << "\", fontsize=12, shape=box, color=\"" << ink
        << "\", fontcolor=\"" << ink << "\", margin=\"0.04,0.02\"];\n"
        << "  edge [color=\"#666666\", arrowsize=0.7, fontname=\"" << font << "\", fontsize=11];\n";
    // Filled for all scripts before an arrow is drawn, so a chapter may lead to one that comes
    // later in the list. If two scripts share a scene, the later one is the target.
    std::map<std::string, std::string> by_scene;
    std::vector<const chapter_script*> story;
    std::vector<const chapter_script*> optional;
    for (const chapter_script& s : scripts) {
        by_scene[s.scene] = s.object_name;
        (s.number ? story : optional).push_back(&s);
    }
    // Only scripts with a number are in this list, so the comparison can read it unchecked. Equal
    // numbers keep their order in `scripts`.
    std::stable_sort(story.begin(), story.end(),
                     [](const chapter_script* a, const chapter_script* b) { return *a->number < *b->number; });
    std::set<std::string> other_scenes;
    // Gives the node id an arrow should point to: the chapter that plays in the scene, or the
    // scene's own name. In the second case it also records the scene, so the boxes for such scenes
    // can only be written after all arrows.
    auto target = [&](const std::string& scene) {
        const auto it = by_scene.find(scene);
        if (it != by_scene.end()) {
            return it->second;
        }
        other_scenes.insert(scene);
        return scene;
    };
    out << "  myroom_mainmenu [label=<<B>main menu</B><BR/>new game, continue>, style=\"rounded,filled\", "
           "fillcolor=\""
        << end_fill << "\"];\n";
    other_scenes.insert(std::string(scenes::main_menu));
    if (!story.empty()) {
        out << "  myroom_mainmenu -> " << story.front()->object_name << " [label=\" new game\"];\n";
    }
    for (const chapter_script* s : story) {
        out << "  " << s->object_name << " [label=" << chapter_card(*s) << ", URL=\"" << s->object_name
            << ".svg\", tooltip=\"" << s->object_name << ": open its map\"];\n";
        out << "  " << s->object_name << " -> " << target(s->next_scene) << ";\n";
    }
    // Sharing a rank puts these chapters beside the main menu instead of below it.
    if (!optional.empty()) {
        out << "  { rank=same; myroom_mainmenu;";
        for (const chapter_script* s : optional) {
            out << " " << s->object_name << ";";
        }
        out << " }\n";
    }
    for (const chapter_script* s : optional) {
        out << "  " << s->object_name << " [label=" << chapter_card(*s) << ", URL=\"" << s->object_name
            << ".svg\", tooltip=\"" << s->object_name << ": open its map\", style=\"dashed\"];\n";
        out << "  myroom_mainmenu -> " << s->object_name
            << " [style=dashed, label=\" hidden trigger (chapter 2 on) \"];\n";
        // constraint=false keeps this arrow out of the ranking, so a side chapter's way back does
        // not shift the story column.
        out << "  " << s->object_name << " -> " << target(s->next_scene) << " [style=dashed, constraint=false];\n";
    }
    for (const std::string& scene : other_scenes) {
        // The main menu got its box at the top. The other names are quoted here and bare in the
        // arrows, which DOT takes as the same node.
        if (scene != scenes::main_menu) {
            out << "  \"" << scene << "\" [label=<<B>" << html(scene) << "</B>>, style=\"rounded,filled\", fillcolor=\""
                << end_fill << "\"];\n";
        }
    }
    out << "}\n";
    return out.str();
}

} // namespace ml
