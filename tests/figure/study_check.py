#!/usr/bin/env python3
"""Checks `skalventor study` by its output, with tools of others: a multiple-baseline study of
three subjects recorded by the headless program (two phases each, staggered, a second observer
on some sessions, one subject's phases from a phase table, one log broken), its --csv table
(Python's csv module) against rates worked out by hand, and its graph read back: the SVG's
points, lines and phase lines parsed as XML, the PDF's labels placed through pdftotext -bbox,
and the PNG's size and resolution through Pillow."""
import csv
import io
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from PIL import Image

binary = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


# Every session records 36 s: `black` responses `gap` seconds apart, then `red` ones, then one
# gap more, so a rate is count * 60 / 36. "same": a second observer, Ben, records the same
# session from the same moment; "misses": Ben misses the last black response.
#        phase       black red gap  check     black/min red/min  median IRT s (black, red)
A = [("Baseline",    5, 0, 6,   None,     8.33,  0.00, "6.000", ""),
     ("Baseline",    8, 0, 4,   "misses", 13.33, 0.00, "4.000", ""),
     ("FR5",        20, 3, 1.5, None,     33.33, 5.00, "1.500", "1.500"),
     ("FR5",        24, 5, 1.2, None,     40.00, 8.33, "1.200", "1.200"),
     ("FR5",        30, 5, 1,   "same",   50.00, 8.33, "1.000", "1.000"),
     ("FR5",        27, 2, 1.2, None,     45.00, 3.33, "1.200", "1.200")]
B = [("Baseline",    3, 0, 9,   "same",   5.00,  0.00, "9.000", ""),
     ("Baseline",    5, 0, 6,   None,     8.33,  0.00, "6.000", ""),
     ("Baseline",    8, 0, 4,   None,     13.33, 0.00, "4.000", ""),
     ("FR5",        17, 0, 2,   "misses", 28.33, 0.00, "2.000", ""),
     ("FR5",        23, 0, 1.5, None,     38.33, 0.00, "1.500", ""),
     ("FR5",        35, 0, 1,   None,     58.33, 0.00, "1.000", "")]
C = [("Baseline",    2, 0, 12,  None,     3.33,  0.00, "12.000", ""),
     ("Baseline",    3, 0, 9,   None,     5.00,  0.00, "9.000", ""),
     ("Baseline",    5, 0, 6,   "same",   8.33,  0.00, "6.000", ""),
     ("Baseline",    2, 0, 12,  None,     3.33,  0.00, "12.000", ""),
     ("FR5",        11, 0, 3,   None,     18.33, 0.00, "3.000", ""),
     ("FR5",        17, 0, 2,   None,     28.33, 0.00, "2.000", "")]
SUBJECTS = {"rat A": ("a", A), "rat B": ("b", B), "rat C": ("c", C)}
# A check's agreement, black then red, exact count-per-interval and time-window, by hand:
# 10 s bins over 36 s are 4; a missed last response (at 32 s or 34 s) leaves the last bin
# unequal (3 of 4, 75.0 %) and one response unmatched (rat A: 7 of 8 matched, 87.5 %; rat B:
# 16 of 17, 94.1 %); a curve without responses has every bin equal and no time-window.
IOA = {("rat A", 2): {"black": ("75.0", "87.5"), "red": ("100.0", "")},
       ("rat A", 5): {"black": ("100.0", "100.0"), "red": ("100.0", "100.0")},
       ("rat B", 1): {"black": ("100.0", "100.0"), "red": ("100.0", "")},
       ("rat B", 4): {"black": ("75.0", "94.1"), "red": ("100.0", "")},
       ("rat C", 3): {"black": ("100.0", "100.0"), "red": ("100.0", "")}}


def script(clock, black, red, gap, black_keys=None):
    lines = [f"clock {clock}", "key enter", "key space", "type 1", "key enter", "type 0", "key enter",
             "wait 0.01", "key enter"]
    keys = ["s"] * (black if black_keys is None else black_keys) + ["x"] * red
    for key in keys:
        lines += [f"wait {gap}", f"type {key}"]
    # A missed response is a longer wait: the session still ends at the same moment.
    missed = black - (black if black_keys is None else black_keys)
    lines += [f"wait {gap * (1 + missed)}", "key esc"]
    return "\n".join(lines) + "\n"


def record(name, text, *options):
    with open(name + ".script", "w") as f:
        f.write(text)
    subprocess.run([binary, "--headless", "--script", name + ".script", "--log", f"logs/{name}.csv", *options],
                   check=True, capture_output=True)


def study(*args, code=0):
    result = subprocess.run([binary, "study", *args], capture_output=True, text=True)
    check(result.returncode == code, f"study {' '.join(args)}: exit status {result.returncode}, expected {code}: "
                                     f"{result.stderr}")
    return result


def path_points(d):
    """The points of an SVG path's d, and whether it has curves."""
    numbers = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?(?:e-?\d+)?", d)]
    return list(zip(numbers[::2], numbers[1::2])), "C" in d


def svg_paths(name):
    paths = []
    for element in ET.parse(name).iter("{http://www.w3.org/2000/svg}path"):
        style = dict(part.split(":", 1) for part in element.get("style", "").split(";") if ":" in part)
        if "stroke-width" not in style:
            continue  # a glyph
        points, curved = path_points(element.get("d", ""))
        paths.append({"style": style, "points": points, "curved": curved, "d": element.get("d", "")})
    return paths


with tempfile.TemporaryDirectory() as tmp:
    os.chdir(tmp)
    os.mkdir("logs")
    for subject, (stem, sessions) in SUBJECTS.items():
        for n, (phase, black, red, gap, second, *_) in enumerate(sessions, 1):
            clock = f"{8 + n:02d}:00:00.00"
            # rat C was recorded without --phase: its phases come from the table.
            phase_option = ["--phase", phase] if stem != "c" else []
            record(f"{stem}{n}", script(clock, black, red, gap), "--subject", subject, "--observer", "Ann", *phase_option)
            if second:
                keys = black - 1 if second == "misses" else black
                record(f"{stem}{n}-ben", script(clock, black, red, gap, keys), "--subject", subject, "--observer", "Ben")
    today = next(csv.DictReader(open("logs/a1.csv", newline="")))["time"][:10]
    # From 12:00 rat C is on FR5 by the date, but its session at 12:00 is named by hand.
    with open("phases.csv", "w") as f:
        f.write(f"# rat C: the phases by time of day\n{today}T08:00,Baseline,rat C\n{today}T12:00,FR5,rat C\n"
                "c4.csv,Baseline\n")
    # A broken copy of a log: its seventh line's event is no event.
    lines = open("logs/b2.csv", newline="").read().split("\r\n")
    lines[6] = lines[6].replace(",response,", ",respons,")
    with open("logs/broken.csv", "w", newline="") as f:
        f.write("\r\n".join(lines))

    # The table, against the hand computation.
    result = study("logs", "--phases", "phases.csv", "--csv", code=4)
    check("logs/broken.csv: line 7: " in result.stderr and "left out of the study" in result.stderr,
          f"the broken log is not named with its line: {result.stderr}")
    check("warning: rat C, FR5: 0 of 2 checked (0.0 %), under one in five" in result.stderr,
          f"rat C's unchecked FR5 phase is not named: {result.stderr}")
    check(result.stderr.count("under one in five") == 2, f"only rat C's FR5 is under one in five: {result.stderr}")
    rows = list(csv.DictReader(io.StringIO(result.stdout)))
    expected = []
    for subject, (stem, sessions) in SUBJECTS.items():
        for n, (phase, black, red, gap, second, black_rate, red_rate, black_irt, red_irt) in enumerate(sessions, 1):
            for curve, count, rate, irt in (("black", black, black_rate, black_irt), ("red", red, red_rate, red_irt)):
                ioa = IOA.get((subject, n))
                expected.append({"subject": subject, "session": str(n), "date": today, "time": f"{8 + n:02d}:00:00",
                                 "phase": phase, "observer": "Ann", "recording_min": "0.600", "curve": curve,
                                 "count": str(count), "rate_per_min": f"{rate:.2f}", "median_irt_s": irt,
                                 "pauses": "0", "ended": "Esc", "log": f"logs/{stem}{n}.csv",
                                 "second_observer": "Ben" if second else "",
                                 "second_log": f"logs/{stem}{n}-ben.csv" if second else "",
                                 "ioa_exact_count_per_interval": ioa[curve][0] if ioa else "",
                                 "ioa_time_window": ioa[curve][1] if ioa else ""})
    check(len(rows) == len(expected), f"{len(rows)} rows in the table, expected {len(expected)}")
    for got, want in zip(rows, expected):
        check(got == want, f"row {want['subject']} {want['session']} {want['curve']}: {got}, expected {want}")

    # The graph: panels of rat A, B and C from the top (their phases change in that order).
    study("logs", "--phases", "phases.csv", "--out", "study.svg", code=4)
    study("logs", "--phases", "phases.csv", "--out", "study.pdf", "--label", "black=Requests", code=4)
    paths = svg_paths("study.svg")
    axes = []
    for p in paths:
        pts = p["points"]
        if p["style"]["stroke-width"] == "0.5" and "stroke-dasharray" not in p["style"] and len(pts) >= 3 \
                and pts[0][0] == pts[1][0] and pts[1][1] == pts[2][1] and pts[2][0] > pts[1][0] + 100:
            axes.append((pts[0][0], pts[2][0], pts[0][1], pts[1][1]))
    axes.sort(key=lambda a: a[2])
    check(len(axes) == 3, f"{len(axes)} panels, expected 3")
    sessions_shown, y_top = 6, 60  # the longest subject's sessions; the first round tick above 58.33
    black_ink, red_ink, white = "rgb(0%,0%,0%)", "rgb(80%,5%,5%)", "rgb(100%,100%,100%)"
    points = [p for p in paths if p["style"].get("fill", "none") != "none" and p["style"]["stroke-width"] == "0.75"]
    lines = [p for p in paths if p["style"].get("fill") == "none" and p["style"]["stroke-width"] == "0.75"
             and "stroke-dasharray" not in p["style"]]
    dashed = [p for p in paths if "stroke-dasharray" in p["style"]]

    for (subject, (stem, sessions)), (x0, x1, top, bottom) in zip(SUBJECTS.items(), axes):
        def x(n):
            return x0 + (n - 0.5) / sessions_shown * (x1 - x0)

        def y(rate):
            return bottom - rate / y_top * (bottom - top)

        def inside(px, py):
            return x0 < px < x1 and top - 5 < py < bottom + 1

        for curve, ink, curved in (("black", black_ink, True), ("red", red_ink, False)):
            found = []
            for p in points:
                xs, ys = [q[0] for q in p["points"]], [q[1] for q in p["points"]]
                cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
                if inside(cx, cy) and p["curved"] == curved and p["style"]["stroke"] == ink:
                    found.append((cx, cy, p["style"]["fill"] == white))
            found.sort()
            check(len(found) == len(sessions), f"{subject} {curve}: {len(found)} points, expected {len(sessions)}")
            counts = [s[1] if curve == "black" else s[2] for s in sessions]
            for n, ((cx, cy, open_), count, s) in enumerate(zip(found, counts, sessions), 1):
                rate = count * 60 / 36
                check(abs(cx - x(n)) < 0.05 and abs(cy - y(rate)) < 0.05,
                      f"{subject} {curve} session {n}: point at ({cx:.2f}, {cy:.2f}), expected ({x(n):.2f}, {y(rate):.2f})")
                check(open_ == bool(s[4]), f"{subject} {curve} session {n}: {'open' if open_ else 'filled'} point")
            # Lines join neighbours within a phase, and nothing across a phase change.
            centres = {n: (x(n), y((s[1] if curve == "black" else s[2]) * 60 / 36)) for n, s in enumerate(sessions, 1)}
            joined = set()
            for p in lines:
                if p["style"]["stroke"] != ink:
                    continue
                for a, b in zip(p["points"][::2], p["points"][1::2]):
                    if not inside(*a):
                        continue
                    ends = [n for n, c in centres.items() for e in (a, b) if abs(c[0] - e[0]) < 0.05 and abs(c[1] - e[1]) < 0.05]
                    check(len(ends) == 2, f"{subject} {curve}: a line from {a} to {b} does not join two sessions' points")
                    joined.add(tuple(sorted(ends)))
            within = {(n, n + 1) for n in range(1, len(sessions)) if sessions[n - 1][0] == sessions[n][0]}
            check(joined == within, f"{subject} {curve}: lines join {sorted(joined)}, expected {sorted(within)}")
        change = next(n for n in range(1, len(sessions)) if sessions[n - 1][0] != sessions[n][0])
        lines_here = [p for p in dashed if top - 20 < p["points"][0][1] and p["points"][1][1] <= bottom + 0.01
                      and x0 < p["points"][0][0] < x1]
        check(len(lines_here) == 1 and abs(lines_here[0]["points"][0][0] - (x(change) + x(change + 1)) / 2) < 0.05,
              f"{subject}: phase lines {[p['points'] for p in lines_here]}, expected one after session {change}")

    # The labels, from the PDF: each phase's name centred over its sessions above the panel,
    # the subject beside it, the session axis's title under the last panel only.
    bbox = subprocess.run(["pdftotext", "-bbox", "study.pdf", "-"], capture_output=True, text=True, check=True).stdout
    words = [(m.group(5), float(m.group(1)), float(m.group(2)), float(m.group(3)), float(m.group(4)))
             for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                                  bbox)]
    for (subject, (stem, sessions)), (x0, x1, top, bottom) in zip(SUBJECTS.items(), axes):
        def x(n):
            return x0 + (n - 0.5) / sessions_shown * (x1 - x0)
        change = next(n for n in range(1, len(sessions)) if sessions[n - 1][0] != sessions[n][0])
        for phase, first, last in (("Baseline", 1, change), ("FR5", change + 1, len(sessions))):
            centre = (x(first - 0.5) + x(last + 0.5)) / 2
            found = [w for w in words if w[0] == phase and top - 20 < w[4] <= top + 1]
            check(len(found) == 1 and abs((found[0][1] + found[0][3]) / 2 - centre) < 1.5,
                  f"{subject}: the label {phase} at {found}, expected centred at x {centre:.1f} above y {top:.1f}")
        letter = subject.split()[1]
        check(any(w[0] == letter and w[1] > x1 and top - 3 < w[2] < top + 10 for w in words),
              f"{subject}: its name is not beside its panel")
    check([w[0] for w in words].count("Requests") == 1 and "black" not in [w[0] for w in words],
          "the legend does not name the black curve by its --label")
    titles = [w for w in words if w[0] == "Sessions"]
    check(len(titles) == 1 and titles[0][2] > axes[-1][3], f"the session axis's title: {titles}")

    # The PNG: 160 mm by three 55 mm panels at 300 dpi; --mono has no colour at all.
    study("logs", "--phases", "phases.csv", "--out", "study.png", code=4)
    img = Image.open("study.png")
    check(img.size == (1890, 1949), f"160 x 165 mm at 300 dpi is 1890 x 1949 pixels, not {img.size}")
    check(tuple(round(v) for v in img.info.get("dpi", (0, 0))) == (300, 300), f"the PNG says {img.info.get('dpi')} dpi")
    study("logs", "--phases", "phases.csv", "--out", "mono.png", "--mono", code=4)
    mono = Image.open("mono.png").convert("RGB")
    check(not any(p[0] > 150 and p[1] < 90 and p[2] < 90 for p in mono.getdata()), "--mono: red pixels in the study")

if failures:
    sys.exit(f"{len(failures)} checks failed")
print("study: all checks passed")
