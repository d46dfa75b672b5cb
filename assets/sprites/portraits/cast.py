"""Who looks like what. Clothing colours follow each name tag's colour."""

# Skin: base and its one shadow tone.
FAIR = ("#f7dcc8", "#e2b29c")
LIGHT = ("#f1c8a4", "#d89f7b")
OLIVE = ("#dcad80", "#bf8a5e")
TAN = ("#c48a5c", "#a26b42")
BROWN = ("#9c6442", "#7b4a2e")
DEEP = ("#714631", "#573323")

# Hair: base, shade, light.
BLACK = ("#30283a", "#221c2b", "#57496c")
DARK_BROWN = ("#5a3a2c", "#45291f", "#80573f")
BROWN_HAIR = ("#6e4630", "#553322", "#956446")
CHESTNUT = ("#8a4f32", "#6c3a24", "#b3744b")
AUBURN = ("#a4472e", "#803421", "#cc6c45")
HONEY = ("#c8904b", "#a57036", "#e9bb7a")
GOLDEN = ("#b98a45", "#97692f", "#dcb26e")
GINGER = ("#c9622e", "#a34b22", "#eb8c50")
WHITE = ("#e6e2dd", "#b9b5c4", "#f8f4ee")
SILVER = ("#babdc9", "#9095a8", "#dfe1e8")
ASH = ("#cbbb95", "#978660", "#e8dcb9")
ESPRESSO = ("#5e3226", "#47241b", "#8e5440")
PLUM_BLACK = ("#3b2a3e", "#2a1d2e", "#66476a")

CAST = {
    "sophia": dict(
        pose="point_up", drop=30,
        skin=LIGHT, hair=AUBURN, hair_style="ponytail", hair_accent="#e07aa8",
        eyes="almond", eye_colour="#4f7a46", nose="snub", lashes=True, mouth="wide", brow_tilt=-1.5, shoulders=74,
        outfit=dict(kind="sweater", main="#c2457a", collar="#f3e9d2")),
    "chris": dict(
        pose="talk", drop=4,
        skin=FAIR, hair=GOLDEN, hair_style="swept", eyes="almond", eye_colour="#3f6f9e", nose="straight", mouth="smirk", brow_raise=1,
        jaw=0.5, shoulders=90, blush=0.18,
        outfit=dict(kind="bomber", main="#3f7d58", inner="#f3e9d2")),
    "alyssa": dict(
        pose="takeaway", drop=22,
        skin=LIGHT, hair=BLACK, hair_style="bob", eyes="sharp", eye_colour="#4a2e22", nose="button", lashes=True, mouth="smile", shoulders=76,
        ear_pencil=True,
        outfit=dict(kind="apron", main="#3a9aa3", shirt="#f3e9d2", stripe="#9fcfe0")),
    "peter": dict(
        pose="controller", drop=16,
        skin=FAIR, hair=BROWN_HAIR, hair_style="spiky", eyes="bright", eye_colour="#7d6630", nose="snub", mouth="grin", freckles="#c98a6a",
        shoulders=96, headphones="#d9828f", brow_lift=2,
        outfit=dict(kind="hoodie", main="#c0443c", strings="#f3e9d2")),
    "jacob": dict(
        pose="clasped", drop=10,
        skin=OLIVE, hair=BLACK, hair_style="neat", eyes="soft", eye_colour="#3b2a20", nose="straight", mouth="small", brow_tilt=4, shoulders=80,
        blush=0.2,
        outfit=dict(kind="coat", main="#4a4d58", inner="#8b8e98", scarf="#5f6d8c")),
    "chandra": dict(
        pose="brush", drop=14,
        skin=DEEP, hair=BLACK, hair_style="braid", hair_accent="#e0a43c", eyes="knowing", eye_colour="#3b2418", nose="broad", lashes=True,
        mouth="smirk", brow_raise=-1, shoulders=80, smudge="#4fa3a5", earring=("hoop", "#f2b45a"),
        blush=0.25, blush_dx=29,
        outfit=dict(kind="dungarees", main="#8c4a86", shirt="#efe3c8")),
    "anna": dict(
        pose="perfume", drop=8,
        skin=LIGHT, hair=ESPRESSO, hair_style="waves", eyes="sharp", eye_colour="#7a5a2a", nose="aquiline", lashes=True, mouth="lips",
        shoulders=80, earring=("drop", "#f2b45a"),
        outfit=dict(kind="blouse", main="#e0aa3e", gold="#fff0b0")),
    "isaac": dict(
        pose="strap", drop=2,
        skin=BROWN, hair=BLACK, hair_style="beanie", hair_accent="#2f8f9a", eyes="soft", eye_colour="#3a2418", eye_tune=dict(h=4.8), nose="broad", look=-1.5,
        mouth="small", brow_tilt=2, shoulders=78, blush=0.25,
        outfit=dict(kind="denim", main="#4c90b3", inner="#2e3d6b", strap="#8a5a3a")),
    "lily": dict(
        pose="sketchbook", drop=36,
        skin=FAIR, hair=PLUM_BLACK, hair_style="buns", eyes="happy", nose="button", lashes=True, mouth="laugh",
        shoulders=72, brow_lift=3, blush=0.45,
        outfit=dict(kind="dots", main="#e07aa8", dots="#fbe6ef")),
    "cory": dict(
        pose="mug", drop=6,
        skin=TAN, hair=ASH, hair_style="hood_fringe", eyes="sleepy", eye_colour="#5a6a3a", eye_bags="#6b4a7a", nose="straight", mouth="flat", brow_colour="#7d6a4a",
        shoulders=84, blush=0.15,
        outfit=dict(kind="hood_up", main="#8a3f7a", strings="#d9828f", print="moon", print_col="#ffd89a")),
    "adam": dict(
        pose="crossed", drop=0,
        skin=LIGHT, hair=BROWN_HAIR, hair_style="buzz", eyes="narrow", eye_colour="#557385", nose="bump", mouth="smile", stubble="#553322", age=("weathered", "folds"),
        jaw=0.62, face_rx=48, shoulders=104, neck_w=19, brow_w=4.4, blush=0.12,
        outfit=dict(kind="workjacket", main="#5d7a4a", inner="#2e3d6b", band="#f2b45a")),
    "william": dict(
        pose="pen", drop=28, shoulder_y=246,
        skin=FAIR, hair=WHITE, hair_style="white_part", eyes="hooded", eye_colour="#5a7aa0", nose="long",
        age=("crows", "bags", "forehead", "folds", "jowls", "spots"), mouth="smile", mouth_dy=3, moustache=("#e6e2dd", "#b9b5c4"), glasses=("round", "#7a5a3a"),
        bushy=True, brow_colour="#d8d4d2", shoulders=84, blush=0.3,
        outfit=dict(kind="cardigan_tie", main="#b3423c", shirt="#f3e9d2", tie="#2e3d6b")),
    "beth": dict(
        pose="clipboard", drop=18,
        skin=OLIVE, hair=DARK_BROWN, hair_style="top_bun", hair_streak="#a79a9e", hair_accent="#c23a3a",
        eyes="sharp", eye_colour="#4a3a2a", eye_tune=dict(h=4.4, tilt=1.2), nose="aquiline", age=("folds",), lashes=True, mouth="flat", brow_tilt=-3, shoulders=88, glasses=("half", "#5a2a30"),
        blush=0.2,
        outfit=dict(kind="blazer", main="#a8323a", inner="#f3e9d2", lanyard="#4fa3a5")),
    "professor_langley": dict(
        pose="book", drop=16,
        skin=LIGHT, hair=SILVER, hair_style="silver_bob", eyes="hooded", eye_colour="#6a7888", nose="aquiline", lashes=True,
        age=("crows", "bags", "folds", "forehead"), mouth="smile", glasses=("rect", "#6b2a30"), brow_colour="#8f93a6", shoulders=82,
        blush=0.2,
        outfit=dict(kind="turtle_tweed", main="#7c5f4c", inner="#b23a3a", brooch="#f2b45a")),
    "sid": dict(
        pose="envelope", drop=22, shoulder_y=248,
        skin=TAN, hair=WHITE, hair_style="bald_tufts", face_ry=57, eyes="hooded", eye_colour="#5a5640", eye_tune=dict(h=4.4),
        age=("crows", "bags", "forehead", "folds", "spots"), mouth="grave", mouth_dy=9, brow_tilt=7, look=-2, beard=("#e6e2dd", "#b9b5c4"),
        moustache=("#e6e2dd", "#b9b5c4"), bushy=True,
        brow_colour="#ece8e2", brow_w=5, glasses=("half", "#3a2a2a"), nose="long", shoulders=84, neck_lines=True,
        ear_pencil=True, blush=0.1,
        outfit=dict(kind="vest", main="#c8643c", shirt="#eadfc6", bow="#8c2f2f")),
}

# The player's six looks: a mix of genders, skin tones, hair and clothes.
LOOKS = [
    dict(pose="letter", drop=20, skin=LIGHT, hair=CHESTNUT, hair_style="side_sweep", eyes="almond", eye_colour="#6a4a2a", nose="button", lashes=True, mouth="smile",
         shoulders=80,
         outfit=dict(kind="cardigan_open", main="#6f8f52", inner="#f3e9d2", pen="#2e3d6b")),
    dict(pose="hello", drop=0, skin=DEEP, hair=BLACK, hair_style="coily_short", eyes="soft", eye_colour="#3a2218", nose="broad", mouth="smile", shoulders=90,
         blush=0.22, blush_dx=29,
         outfit=dict(kind="shirt", main="#3f8f8f")),
    dict(pose="pen", drop=12, skin=OLIVE, hair=BLACK, hair_style="long_straight", eyes="sharp", eye_colour="#3a2a1e", nose="straight", lashes=True, mouth="smile",
         shoulders=78,
         outfit=dict(kind="turtleneck", main="#6b4a7a", pendant="#f2b45a")),
    dict(pose="mug", drop=6, skin=FAIR, hair=GINGER, hair_style="ginger_curls", eyes="bright", eye_colour="#4f8058", nose="snub", mouth="wide", freckles="#d08a62",
         shoulders=88, blush=0.25,
         outfit=dict(kind="hoodie", main="#34477a", strings="#f2b45a", print="stripe", print_col="#f2b45a")),
    dict(pose="takeaway", drop=16, skin=BROWN, hair=BLACK, hair_style="afro", hair_accent="#d9828f", eyes="almond", eye_colour="#3a2218", nose="broad", lashes=True,
         mouth="wide", shoulders=80, earring=("hoop", "#f2b45a"), blush=0.28,
         outfit=dict(kind="jacket_tee", main="#d29a3a", inner="#d9828f", badge="#4fa3a5", pin="#7a9a5a")),
    dict(pose="book", drop=4, skin=TAN, hair=ASH, hair_style="undercut", eyes="knowing", eye_colour="#5e7278", nose="aquiline", mouth="smile", shoulders=84,
         brow_colour="#7d6a4a",
         earring=("stud", "#4fa3a5"), blush=0.2,
         outfit=dict(kind="oversize", main="#8e7bb0", shirt="#f3e9d2", stitch="#ffd89a")),
]
