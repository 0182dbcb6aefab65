#!/usr/bin/env bash
# scripts/start.sh as a user runs it from a folder of their own: the program runs there,
# so a relative --script is found and the log lands there, not in the checkout.
#   start_check.sh CHECKOUT BUILD_DIR
set -euo pipefail
checkout=$(realpath "$1")
build=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "start check: $*" >&2; exit 1; }

cd "$work"
printf '%s\n' "key enter" "key space" "type 1" "key enter" "key enter" "wait 0.1" "key enter" \
    "wait 1" "type s" "key esc" >run.txt
SKALVENTOR_BUILD_DIR="$build" bash "$checkout/scripts/start.sh" --headless --script run.txt --log session.csv \
    >"$work/start.log" 2>&1 || { cat "$work/start.log"; fail "start.sh failed"; }
[[ -f "$work/session.csv" ]] || fail "no session log in the folder it was started from"
[[ ! -e "$checkout/session.csv" ]] || fail "the session log went into the checkout"
echo "start check passed: the program ran in $work"
