#!/usr/bin/env bash
# A dataset of several exported sessions checked by the community's own validator
# (bids-validator 1.x from npm, installed under the build folder on first use): two
# species, two sessions each, each recorded by two observers at once. It must pass with no errors and no
# warnings at all, and read back what it says it holds: each participant's species, when
# each run was recorded (acq_time), and the Authors.
# Usage: bids_validator_check.sh SKALVENTOR BUILD_DIR
set -euo pipefail
binary=$1
npm_dir=$2/npm
version=1.15.0
here=$(cd "$(dirname "$0")" && pwd)
validator=$npm_dir/node_modules/.bin/bids-validator

if [[ "$("$validator" --version 2>/dev/null || true)" != "$version" ]]; then
    command -v npm >/dev/null || { echo "npm is missing (Debian: npm)"; exit 1; }
    npm install --prefix "$npm_dir" --no-audit --no-fund --loglevel=error "bids-validator@$version" >/dev/null
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
session() {  # LOG SUBJECT OBSERVER
    "$binary" --headless --script "$here/../figure/session.script" --log "$1" --subject "$2" --observer "$3" \
        --note "first week" 2>/dev/null
}
# Each subject in both sessions, each session recorded by both observers at once.
rat=(--species "Rattus norvegicus" --strain "Long-Evans" --sex female --age 12 --age-unit week)
mouse=(--species "Mus musculus" --sex male --age-unit week)
for ses in pre post; do
    for observer in Kari "Bjørn"; do
        session "rat-$ses-$observer.csv" "rat 12" "$observer"
        session "mouse-$ses-$observer.csv" "Mäuschen 3" "$observer"
        authors=()
        [[ $ses == pre && $observer == Kari ]] && authors=(--author "Kari Nordmann" --author "Ola Nordmann")
        # The second gives one of the authors again: each is listed once.
        [[ $ses == post ]] && authors=(--author "Ola Nordmann")
        "$binary" export "rat-$ses-$observer.csv" --bids study --session $ses "${rat[@]}" "${authors[@]}" \
            >/dev/null 2>"rat-$ses-$observer.err"
        "$binary" export "mouse-$ses-$observer.csv" --bids study --session $ses "${mouse[@]}" \
            >/dev/null 2>"mouse-$ses-$observer.err"
    done
done
grep -q "the acquisition label is 'Bjorn' (from the observer 'Bjørn')" rat-pre-Bjørn.err ||
    { echo "FAIL: rat-pre-Bjørn.err:"; cat rat-pre-Bjørn.err; exit 1; }
grep -q "the participant label is 'Mauschen3' (from the subject 'Mäuschen 3')" mouse-pre-Kari.err ||
    { echo "FAIL: mouse-pre-Kari.err:"; cat mouse-pre-Kari.err; exit 1; }
# A run that is there already is refused, and the dataset stays valid.
if "$binary" export rat-pre-Kari.csv --bids study --session pre 2>/dev/null; then
    echo "FAIL: a second export of the same run was not refused"
    exit 1
fi

"$validator" --json study >report.json || true
/usr/bin/python3 - report.json rat-pre-Kari.csv <<'PY'
import csv, json, pathlib, sys
report = json.load(open(sys.argv[1]))
errors, warnings = report["issues"]["errors"], report["issues"]["warnings"]
for issue in errors + warnings:
    print("ISSUE:", issue.get("key"), issue.get("reason"))
    for f in issue.get("files", [])[:5]:
        print("   ", (f.get("file") or {}).get("relativePath"), f.get("evidence"))
print(f"bids-validator: {len(errors)} errors, {len(warnings)} warnings")
failed = bool(errors or warnings)
if sorted(report["summary"]["subjects"]) != ["Mauschen3", "rat12"]:
    print("FAIL: the validator sees the subjects", report["summary"]["subjects"])
    failed = True
if sorted(report["summary"]["sessions"]) != ["post", "pre"]:
    print("FAIL: the validator sees the sessions", report["summary"]["sessions"])
    failed = True

study = pathlib.Path("study")
def table(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))
species = {r["participant_id"]: (r["species"], r["sex"], r["age"], r["strain"]) for r in table(study / "participants.tsv")}
want = {"sub-rat12": ("Rattus norvegicus", "female", "12", "Long-Evans"), "sub-Mauschen3": ("Mus musculus", "male", "n/a", "n/a")}
if species != want:
    print("FAIL: participants.tsv says", species)
    failed = True
if json.load(open(study / "participants.json"))["age"].get("Units") != "week":
    print("FAIL: participants.json does not give ages in weeks")
    failed = True
authors = json.load(open(study / "dataset_description.json")).get("Authors")
if authors != ["Kari Nordmann", "Ola Nordmann"]:
    print("FAIL: Authors", authors)
    failed = True
# Both observers' files of one run side by side, told apart by acq-, each with its start.
start = list(csv.reader(open(sys.argv[2], encoding="utf-8")))[1][0]  # the start row's time
scans = {r["filename"]: r for r in table(study / "sub-rat12/ses-pre/sub-rat12_ses-pre_scans.tsv")}
for observer in ("Kari", "Bjorn"):
    name = f"beh/sub-rat12_ses-pre_task-observation_acq-{observer}_events.tsv"
    row = scans.get(name)
    if not row or not (study / "sub-rat12/ses-pre" / name).exists():
        print("FAIL: no", name, "in", sorted(scans))
        failed = True
        continue
    if row["acq_time"] != start[:23] or row["session_start"] != start or row["note"] != "first week":
        print("FAIL:", name, "has", row, "for the start", start)
        failed = True
if scans.get("beh/sub-rat12_ses-pre_task-observation_acq-Bjorn_events.tsv", {}).get("observer") != "Bjørn":
    print("FAIL: the observer's own name is not kept beside its label")
    failed = True
sys.exit(1 if failed else 0)
PY
