#!/usr/bin/env bash
# A dataset of several exported sessions checked by the community's own validator
# (bids-validator 1.x from npm, installed under the build folder on first use, npm's cache
# and logs beside it rather than in the home folder): two
# participants, two runs each, in one session label. It must pass with no errors and no
# warnings but the missing Authors, which are the researcher's to give.
# Usage: bids_validator_check.sh SKALVENTOR BUILD_DIR
set -euo pipefail
binary=$1
npm_dir=$2/npm
version=1.15.0
here=$(cd "$(dirname "$0")" && pwd)
validator=$npm_dir/node_modules/.bin/bids-validator

if [[ "$("$validator" --version 2>/dev/null || true)" != "$version" ]]; then
    command -v npm >/dev/null || { echo "npm is missing (Debian: npm)"; exit 1; }
    npm_config_cache="$npm_dir/cache" npm_config_update_notifier=false \
        npm install --prefix "$npm_dir" --no-audit --no-fund --loglevel=error "bids-validator@$version" >/dev/null
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
for subject in "rat 12" "rat 13"; do
    "$binary" --headless --script "$here/../figure/session.script" --log "${subject// /}.csv" --subject "$subject" 2>/dev/null
done
for run in 1 2; do
    "$binary" export rat12.csv --bids study --session pre --run "$run" >/dev/null
    "$binary" export rat13.csv --bids study --session pre --run "$run" --task observation >/dev/null
done
# A run that is there already is refused, and the dataset stays valid.
if "$binary" export rat12.csv --bids study --session pre --run 1 2>/dev/null; then
    echo "FAIL: a second export of run 1 was not refused"
    exit 1
fi

"$validator" --json study >report.json || true
/usr/bin/python3 - report.json <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
errors, warnings = report["issues"]["errors"], report["issues"]["warnings"]
for issue in errors:
    print("ERROR:", issue.get("key"), issue.get("reason"))
    for f in issue.get("files", [])[:5]:
        print("   ", (f.get("file") or {}).get("relativePath"), f.get("evidence"))
print(f"bids-validator: {len(errors)} errors, {len(warnings)} warnings:", ", ".join(w.get("key") for w in warnings))
# Authors are the researcher's to give; any other warning is ours (a column left undescribed,
# a file the standard does not know).
ours = [w.get("key") for w in warnings if w.get("key") != "NO_AUTHORS"]
if ours:
    print("FAIL: warnings of ours:", ours)
    sys.exit(1)
subjects = report["summary"]["subjects"]
if subjects != ["rat12", "rat13"] and sorted(subjects) != ["rat12", "rat13"]:
    print("FAIL: the validator sees the subjects", subjects)
    sys.exit(1)
sys.exit(1 if errors else 0)
PY
