#!/usr/bin/env python3
"""The documents a reader follows: the README stays one screen, and every relative link in it
and in docs/ (a file, a picture, a heading in another page) leads somewhere.
   docs_check.py CHECKOUT"""
import pathlib
import re
import sys

README_LINES = 50
checkout = pathlib.Path(sys.argv[1])
pages = [checkout / "README.md", *sorted((checkout / "docs").glob("*.md"))]
problems = []


def anchors(page):
    """The anchors GitHub gives a page's headings."""
    found = set()
    for line in page.read_text(encoding="utf-8").splitlines():
        if line.startswith("#"):
            title = line.lstrip("#").strip().lower()
            found.add(re.sub(r"[^\w\- ]", "", title).replace(" ", "-"))
    return found


def without_code(text):
    return re.sub(r"```.*?```", "", text, flags=re.S)


lines = (checkout / "README.md").read_text(encoding="utf-8").count("\n")
if lines > README_LINES:
    problems.append(f"README.md: {lines} lines, more than a screen ({README_LINES})")

for page in pages:
    text = without_code(page.read_text(encoding="utf-8"))
    targets = re.findall(r"\]\(([^)\s]+)\)", text) + re.findall(r'<img[^>]*\bsrc="([^"]+)"', text)
    for target in targets:
        if re.match(r"[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        linked = (page.parent / path).resolve() if path else page
        name = page.relative_to(checkout)
        if not linked.exists():
            problems.append(f"{name}: {target} leads nowhere")
        elif anchor and linked.suffix == ".md" and anchor not in anchors(linked):
            problems.append(f"{name}: {target} names no heading of {linked.name}")

for problem in problems:
    print(problem)
print(f"docs check: {len(pages)} pages, {'problems above' if problems else 'every link leads somewhere'}")
sys.exit(1 if problems else 0)
