#!/usr/bin/env python3
"""Rewrites chapter scripts with their frames numbered by order.

    python3 tools/chapter_format.py game/chapters/chapter_02.txt ...   # in place
    python3 tools/chapter_format.py --stdout FILE                      # print only

A frame line loses its written number (the loader numbers frames in the order
they stand); the frames keep exactly the numbers they had. Option, reply,
variant and echo lines under a frame are indented by four blanks. The shipped
chapters' choices get their labels (the table below), and an echo condition
`temp_choice == N` under a labelled choice becomes `choice LABEL == "OPTION"`,
so a choice added before it can no longer re-target it.

Nothing else changes: texts, comments and the header are copied as they are.
The result is the same whichever version of the format the file is in, so the
tool can be run again over a file written or edited by hand. A file whose
written numbers do not run 0, 1, 2 ... in order is refused, with its line,
and left untouched: its numbering is the writer's to fix first.
"""

import re
import sys

KINDS = {"line", "looks", "name", "choice", "reply", "variant", "end", "exit"}

# The choices of the shipped chapters, by chapter object and frame number.
CHOICE_LABELS = {
    "chapter_02": {23: "harbour"},
    "chapter_03": {19: "help_peter"},
    "chapter_04": {6: "revision", 20: "winter_ball"},
    "chapter_06": {10: "present"},
    "chapter_07": {24: "isaac_song"},
    "chapter_08": {11: "midnight_call"},
}

SUB_INDENT = "    "

FRAME = re.compile(r"^(\s*)(\d+)(\s+)(.*)$")
LABEL = re.compile(r"^@[A-Za-z][A-Za-z0-9_]*$")
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
TEMP_CHOICE = re.compile(r"temp_choice\s*(==|!=)\s*(\d+)")


class FormatError(Exception):
    pass


def first_word(text):
    stripped = text.strip()
    return stripped.split()[0] if stripped else ""


def convert(text, name="script"):
    lines = text.split("\n")
    out = []
    chapter = None
    next_frame = 0
    in_frames = False
    pending_labels = []
    latest_choice = None  # (label or None, [option labels])
    echo_block = []  # the if and else lines under an echo, realigned together

    def flush_echo():
        out.extend(aligned(echo_block))
        echo_block.clear()

    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if echo_block and not (stripped.startswith("if ") or stripped.startswith("else ")):
            flush_echo()
        if not stripped or stripped.startswith("#"):
            out.append(line)
            continue
        words = stripped.split()
        if not in_frames and words[0] == "chapter" and len(words) >= 2:
            chapter = words[1]
        match = FRAME.match(line)
        head = words[0]
        is_frame = match is not None or head in KINDS or LABEL.match(head)
        if not is_frame:
            if in_frames:
                # An option, reply, variant or echo line.
                if head in ("if", "else"):
                    named = named_choice(stripped, latest_choice) if head == "if" and latest_choice else stripped
                    echo_block.append((named, named != stripped))
                    continue
                if latest_choice is not None and re.match(r"^[abc]$", head) and latest_choice[2]:
                    found = QUOTED.search(stripped)
                    if found:
                        latest_choice[1].append(found.group(1))
                out.append(SUB_INDENT + stripped)
            else:
                out.append(line)
            continue
        in_frames = True
        if match is not None:
            written = int(match.group(2))
            if written != next_frame:
                raise FormatError(f"{name}:{number}: frame {written} where frame {next_frame} was due; "
                                  "fix the numbers first")
            rest = match.group(4)
        else:
            rest = stripped
        rest_words = rest.split()
        labels_here = [w for w in rest_words if LABEL.match(w)]
        kind_words = [w for w in rest_words if not LABEL.match(w)]
        if not kind_words:
            # Labels alone on their line name the frame below.
            pending_labels.extend(labels_here)
            out.append(rest.strip())
            continue
        frame = next_frame
        next_frame += 1
        if latest_choice is not None:
            latest_choice[2] = False
        if kind_words[0] == "choice":
            label = (labels_here + pending_labels + [None])[0]
            label = label[1:] if label else None
            known = CHOICE_LABELS.get(chapter, {}).get(frame)
            if label is None and known is not None:
                out.append("@" + known)
                label = known
            latest_choice = [label, [], True]
        pending_labels = []
        out.append(rest)
    flush_echo()
    return "\n".join(out)


def aligned(block):
    """The echo's lines, their texts in one column again if a condition changed length."""
    if not any(changed for _, changed in block):
        return [SUB_INDENT + line for line, _ in block]
    parts = []
    for line, _ in block:
        match = IF_LINE.match(line)
        if match is None:
            return [SUB_INDENT + line for line, _ in block]
        parts.append((match.group(1), match.group(3) + match.group(4)))
    column = max(len(head) for head, _ in parts) + 2
    return [SUB_INDENT + head.ljust(column) + text for head, text in parts]


IF_LINE = re.compile(r'^(.*?)(\s+)("(?:[^"\\]|\\.)*")(\s*)$')


def named_choice(stripped, latest_choice):
    label, options, _ = latest_choice
    if not label:
        return stripped
    match = IF_LINE.match(stripped)
    if match is None:
        return stripped

    def replace(m):
        index = int(m.group(2))
        if index >= len(options):
            return m.group(0)
        return f'choice {label} {m.group(1)} "{options[index]}"'

    condition, gap, text, end = match.groups()
    named = TEMP_CHOICE.sub(replace, condition)
    return stripped if named == condition else named + gap + text + end


def main(argv):
    to_stdout = "--stdout" in argv
    files = [a for a in argv if a != "--stdout"]
    if not files:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = False
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            result = convert(text, path)
        except FormatError as e:
            print(e, file=sys.stderr)
            failed = True
            continue
        if to_stdout:
            sys.stdout.write(result)
        elif result != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(result)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
