#!/usr/bin/env python3
"""Checks `skalventor plot` by its output, with tools of others: a headless session's
figure as PNG (its steps read back against the log's times with Pillow), as PDF (its text
through pdftotext, its fonts through pdffonts) and as SVG (parsed as XML, its words as
<text> elements), at three sizes."""
import csv
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from datetime import datetime

from PIL import Image

binary = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    result = subprocess.run([binary, "plot", *args], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"skalventor plot {' '.join(args)} failed ({result.returncode}): {result.stderr}")
    return result


def reddish(p):
    return p[0] > 150 and p[1] < 90 and p[2] < 90


def dark(p):
    return sum(p[:3]) < 3 * 110 and not reddish(p)


def runs(column):
    """(start, end) of each run of consecutive True values."""
    found, start = [], None
    for i, v in enumerate(column + [False]):
        if v and start is None:
            start = i
        elif not v and start is not None:
            found.append((start, i))
            start = None
    return found


def pdf_text(path, layout=True):
    return subprocess.run(["pdftotext", *(["-layout"] if layout else []), path, "-"], capture_output=True, text=True,
                          check=True).stdout


SVG = "{http://www.w3.org/2000/svg}"


def svg_words(path):
    """The SVG's <text> elements as (text, x, y), and how many glyph outlines it uses."""
    root = ET.parse(path).getroot()
    words = [(t.text or "", float(t.get("x")), float(t.get("y"))) for t in root.iter(SVG + "text")]
    return words, sum(1 for _ in root.iter(SVG + "use")), root


def ink(p):
    return dark(p) or reddish(p)


def plot_frame(img):
    """The plot's corners: the x axis is the topmost of the longest inked rows (the pause
    line below is as long), the y axis the column near its left end with the longest inked
    run up to it (the ticks stick out left)."""
    w, h = img.size
    px = img.load()

    def longest_run(y):
        return max(((e - s, s, e) for s, e in runs([ink(px[x, y]) for x in range(w)])), default=(0, 0, 0))

    rows = [longest_run(y) for y in range(h)]
    longest = max(r[0] for r in rows)
    axis = next(y for y, r in enumerate(rows) if r[0] >= 0.98 * longest)
    axis = max(range(axis, axis + 3), key=lambda y: rows[y][0])
    _, start, x1 = rows[axis]
    up = {}
    for x in range(start, start + 40):
        column = runs([ink(px[x, y]) for y in range(axis + 3)])
        up[x] = max((e - s for s, e in column if e >= axis - 2), default=0)
    tallest = max(up.values())
    axis_columns = [x for x, n in up.items() if n >= 0.9 * tallest]
    x0 = (axis_columns[0] + axis_columns[-1] + 1) / 2
    return x0, x1, axis + 1 - tallest, axis


def strokes(img, frame, colour):
    """The vertical strokes of one colour inside the plot: (centre x, length in px)."""
    x0, x1, top, axis = frame
    px = img.load()
    columns = []
    for x in range(int(x0) + 4, x1 - 1):
        col = [colour(px[x, y]) for y in range(top - 3, axis - 2)]
        longest = max((e - s for s, e in runs(col)), default=0)
        columns.append((x, longest))
    threshold = (axis - top) / 10
    found = []
    for x, length in columns:
        if length > threshold:
            if found and x - found[-1][-1][0] <= 1:
                found[-1].append((x, length))
            else:
                found.append([(x, length)])
    return [(sum(x for x, _ in g) / len(g), max(l for _, l in g)) for g in found]


with tempfile.TemporaryDirectory() as tmp:
    os.chdir(tmp)
    note = "after 2 mg/kg saline <i.p.> & 22 h food deprivation, 85 % of free-feeding weight, lever B retracted"
    subprocess.run([binary, "--headless", "--script", os.path.join(here, "session.script"), "--log", "s.csv",
                    "--subject", "rat 12", "--observer", "Bjørn Ås", "--note", note], check=True, capture_output=True)
    rows = list(csv.DictReader(open("s.csv", newline="")))
    end = float(rows[-1]["recording_s"])
    times = {c: [float(r["recording_s"]) for r in rows if r["event"] == "response" and r["curve"] == c]
             for c in ("black", "red")}
    pause = next(r for r in rows if r["event"] == "pause" and r["detail"] == "p")
    resume = next(r for r in rows[rows.index(pause):] if r["event"] == "resume")

    # PNG: the steps where the log puts the responses, at 300 dpi.
    run("s.csv", "--out", "s.png")
    img = Image.open("s.png").convert("RGB")
    dpi = Image.open("s.png").info.get("dpi", (0, 0))
    check(img.size == (1890, 1063), f"160 x 90 mm at 300 dpi is 1890 x 1063 pixels, not {img.size}")
    check(round(dpi[0]) == 300 and round(dpi[1]) == 300, f"the PNG says {dpi} dpi")
    frame = plot_frame(img)
    x0, x1, top, axis = frame
    # The recording ends at 32 s; the time axis runs on to its tick at 0.6 min.
    axis_end = 36.0
    check(30 < end < axis_end, f"the session's recording ends at {end} s, not about 32 s")
    for curve, colour in (("black", dark), ("red", reddish)):
        found = [x for x, _ in strokes(img, frame, colour)]
        expected = [x0 + t / axis_end * (x1 - x0) for t in times[curve]]
        check(len(found) == len(expected), f"{curve}: {len(found)} steps in the PNG, {len(expected)} in the log")
        for f, e, t in zip(found, expected, times[curve]):
            check(abs(f - e) <= 2.5, f"{curve} step of {t} s at x {f:.1f}, expected {e:.1f}")
    # The black marker: a pip running down and to the right from the curve at its time and
    # count (the count axis runs to the largest count, 4).
    marker = next(r for r in rows if r["event"] == "marker")
    mx = x0 + float(marker["recording_s"]) / axis_end * (x1 - x0)
    my = axis - int(marker["count"]) / 4 * (axis - top)
    px = img.load()
    pip = [(dx, dy) for dx in range(6, 12) for dy in range(-3, 4) if dark(px[int(mx + dx), int(my + dx + dy)])]
    check(len(pip) >= 6, f"no pip down and right of ({mx:.0f}, {my:.0f}) for the marker at {marker['recording_s']} s")
    # With --reset 2 the pen reaches 2 (the axis's top) and stays there until the third
    # response, which drops it to the baseline and steps it to 1: that stroke runs the
    # plot's whole height, the others half of it, and a tread runs along the top.
    run("s.csv", "--out", "r.png", "--reset", "2")
    img = Image.open("r.png").convert("RGB")
    frame = plot_frame(img)
    height = frame[3] - frame[2]
    found = strokes(img, frame, dark)
    lengths = [l for _, l in found]
    check(len(lengths) == 4, f"--reset 2: {len(lengths)} black strokes")
    for i, l in enumerate(lengths):
        want = height if i == 2 else height / 2
        check(abs(l - want) < height * 0.06, f"--reset 2: black stroke {i + 1} is {l} px long, expected {want:.0f}")
    if len(found) == 4:
        px = img.load()
        tread = max(sum(dark(px[x, y]) for x in range(int(found[1][0]) + 3, int(found[2][0]) - 2))
                    for y in range(frame[2] - 2, frame[2] + 3))
        gap = found[2][0] - found[1][0] - 5
        check(tread >= 0.9 * gap, f"--reset 2: the pen's tread at 2 is {tread} px of {gap:.0f}")
    # --mono: no colour at all; the red curve is the dashed one, and so is its legend's line.
    run("s.csv", "--out", "m.png", "--mono")
    img = Image.open("m.png").convert("RGB")
    check(not any(reddish(p) for p in img.getdata()), "--mono: red pixels in the figure")
    frame = plot_frame(img)
    px = img.load()
    legend = [y for y in range(frame[2] - 10, frame[2] + 120)
              if sum(dark(px[x, y]) for x in range(frame[1] + 40, frame[1] + 110)) > 40]
    lines = [(s, e) for s, e in runs([y in legend for y in range(img.size[1])])]
    check(len(lines) == 2, f"--mono: {len(lines)} legend lines")
    if len(lines) == 2:
        def pieces(y):
            return len(runs([dark(px[x, y]) for x in range(frame[1] + 40, frame[1] + 115)]))
        solid, dashed = (max(pieces(y) for y in range(s, e)) for s, e in lines)
        check(solid == 1 and dashed >= 3, f"--mono legend: the black line in {solid} pieces, the red in {dashed}")

    # PDF: the caption, the labels and the pause's length as text, all fonts embedded.
    run("s.csv", "--out", "s.pdf", "--title", "Session of rat 12")
    text = pdf_text("s.pdf")
    start = rows[0]["time"]
    pause_s = (datetime.fromisoformat(resume["time"]) - datetime.fromisoformat(pause["time"])).total_seconds()
    for wanted in ("Session of rat 12", "Subject: rat 12", f"{start[:10]} {start[11:19]}", "Sweep 1 min", "Y step 0",
                   "Recording time (min, pauses excluded)", "Cumulative responses", "responses/min", "Pauses",
                   f"{pause_s:.1f} s", "black", "red"):
        check(wanted in text, f"PDF text has no '{wanted}'")
    for label in ("10", "30", "100"):
        check(any(word == label for word in text.split()), f"PDF has no rate key label {label}")
    fonts = subprocess.run(["pdffonts", "s.pdf"], capture_output=True, text=True, check=True).stdout.splitlines()[2:]
    check(len(fonts) >= 1 and all("DejaVuSans" in f for f in fonts), f"PDF fonts: {fonts}")
    check(all(f.split()[-5] == "yes" for f in fonts), f"PDF fonts not embedded: {fonts}")

    # SVG: well-formed, its size in millimetres (two panels of 90 mm), the red curve in colour.
    run("s.csv", "s.csv", "--out", "s.svg")
    words, glyphs, root = svg_words("s.svg")
    check(root.tag == SVG + "svg", f"SVG root is {root.tag}")
    check((root.get("width"), root.get("height")) == ("160mm", "180mm"),
          f"SVG size {root.get('width')} x {root.get('height')}")
    styles = " ".join(e.get("style", "") for e in root.iter())
    check("stroke:rgb(80%,5%,5%)" in styles, "SVG has no red stroke")
    run("s.csv", "--out", "m.svg", "--mono")
    styles = " ".join(e.get("style", "") for e in ET.parse("m.svg").getroot().iter())
    check("stroke-dasharray" in styles and "80%,5%,5%" not in styles, "--mono SVG: not black dashed")

    # Legend names: the labels given, in every format; with --mono and none given, no colour's name.
    labels = ["--label", "black=Lever A", "--label", "red=Lever B (food)"]
    run("s.csv", "--out", "l.pdf", *labels)
    words_of = pdf_text("l.pdf").split()
    check("Lever" in words_of and "(food)" in words_of and "black" not in words_of and "red" not in words_of,
          f"--label: the PDF's words {words_of}")
    run("s.csv", "--out", "m.pdf", "--mono")
    mono = pdf_text("m.pdf")
    check("s (solid)" in mono and "x (dashed)" in mono and "red" not in mono.split(), "--mono legend names")

    # Captions: the full one with the observer and the note, the short one, none; at
    # 120 x 60 mm the full one is whole (wrapped or smaller), never cut.
    for kind, present, absent in (
            ("full", ["Subject: rat 12", "Observer: Bjørn Ås", "Sweep 1 min", "Note: " + note], []),
            ("short", ["Subject: rat 12", f"{start[:10]} {start[11:19]}"], ["Observer", "Sweep", "Note"]),
            ("none", [], ["Subject", "Observer", "Sweep", "Note", start[:10]])):
        for size in ("160x90", "120x60", "300x100"):
            run("s.csv", "--out", "c.pdf", "--caption", kind, "--size", size)
            flowing = " ".join(pdf_text("c.pdf", layout=False).split())
            for wanted in present:
                check(wanted in flowing, f"--caption {kind} at {size}: no '{wanted}' in {flowing[:300]!r}")
            for unwanted in absent:
                check(unwanted not in flowing, f"--caption {kind} at {size}: '{unwanted}' in it")
            check("\u2026" not in flowing, f"--caption {kind} at {size}: text cut with an ellipsis")

    # The time axis ends on a labelled tick at or past the recording's end (0.53 min), and
    # stacked panels carry letters: at three sizes, read back from the SVG's own words.
    for size, last_tick in (("160x90", "0.6"), ("120x60", "0.6"), ("300x100", "0.55")):
        panel_mm = float(size.split("x")[1])
        run("s.csv", "s.csv", "--out", "t.svg", "--size", size, *labels)
        words, glyphs, root = svg_words("t.svg")
        texts = [w for w, _, _ in words]
        check(glyphs == 0 and len(words) > 20, f"{size}: {len(words)} <text> elements and {glyphs} glyph outlines")
        check(texts.count(last_tick) == 2, f"{size}: the time axis's last tick {last_tick} not in both panels: {texts}")
        letters = [(w, y) for w, _, y in words if w in ("A", "B")]
        check([w for w, _ in letters] == ["A", "B"] and letters[0][1] < panel_mm < letters[1][1] < 2 * panel_mm,
              f"{size}: panel letters {letters}")
        check(texts.count("Lever A") == 2 and texts.count("Lever B (food)") == 2, f"{size}: legend names {texts}")
        check(any("Observer: Bjørn Ås" in t for t in texts), f"{size}: the caption's words")
        elements = list(root.iter(SVG + "text"))
        smallest = min(float(t.get("font-size")) for t in elements)
        check(smallest >= 1.5, f"{size}: a <text> of font size {smallest} mm")
        turned = [t.text for t in elements if (t.get("transform") or "").startswith("rotate(-90 ")]
        check(turned == ["Cumulative responses"] * 2, f"{size}: the text turned up the count axis is {turned}")
        check(float(root.get("width")[:-2]) == float(size.split("x")[0]), f"{size}: SVG width {root.get('width')}")
        run("s.csv", "--out", "o.svg", "--size", size)
        check(not any(w in ("A", "B") for w, _, _ in svg_words("o.svg")[0]), f"{size}: a lone panel has a letter")

    # Without DejaVu Sans (fontconfig shown no fonts at all) there is no figure in a stand-in
    # font, but an error that names the package.
    with open("nofonts.conf", "w") as conf:
        conf.write('<?xml version="1.0"?><fontconfig><dir>/nonexistent</dir>'
                   f'<cachedir>{tmp}/fontcache</cachedir></fontconfig>\n')
    result = subprocess.run([binary, "plot", "s.csv", "--out", "f.pdf"], capture_output=True, text=True,
                            env=dict(os.environ, FONTCONFIG_FILE=os.path.abspath("nofonts.conf")))
    check(result.returncode == 1 and "fonts-dejavu-core" in result.stderr and not os.path.exists("f.pdf"),
          f"without the font: status {result.returncode}, {result.stderr.strip()!r}")

print("figure checks:", "failed" if failures else "passed")
sys.exit(1 if failures else 0)
