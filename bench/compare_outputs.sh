#!/usr/bin/env bash
# Runs every script of SCRIPT_DIR headless on two builds of skalventor and compares what
# each run leaves: screenshots, the speaker's WAV, saved charts, standard output and error,
# the exit status and the session log (its wall-clock column aside, which is the real
# time of the run). Both run in the same folder; a listing's free space may still differ.
# Prints one line per script that differs and a count at the end.
#   bench/compare_outputs.sh SKALVENTOR_A SKALVENTOR_B SCRIPT_DIR [WORK_DIR]
set -euo pipefail
a=$(realpath "$1") b=$(realpath "$2") scripts=$(realpath "$3")
work=${4:-$(mktemp -d)}
mkdir -p "$work"
strip_time() { [[ -f $1 ]] && cut -d, -f2- "$1" || true; }
same=0 differ=0
for script in "$scripts"/*.txt; do
    name=$(basename "$script" .txt)
    # Both in the same folder, which a listing names.
    for side in a b; do
        dir="$work/run/$name"
        rm -rf "$dir" "$work/$side/$name" && mkdir -p "$dir" "$work/$side"
        (cd "$dir" && timeout 120 "${!side}" --headless --script "$script" --wav sound.wav --log log.csv \
            >stdout.txt 2>stderr.txt; echo $? >status.txt) || true
        mv "$dir" "$work/$side/$name"
    done
    da="$work/a/$name" db="$work/b/$name" bad=""
    [[ $(cd "$da" && ls) == $(cd "$db" && ls) ]] || bad+=" files"
    for file in $(cd "$da" && ls); do
        [[ $file == log.csv ]] && continue
        cmp -s "$da/$file" "$db/$file" || bad+=" $file"
    done
    cmp -s <(strip_time "$da/log.csv") <(strip_time "$db/log.csv") || bad+=" log.csv"
    if [[ -n $bad ]]; then
        echo "$name:$bad"
        differ=$((differ + 1))
    else
        same=$((same + 1))
    fi
done
echo "$same scripts gave the same outputs, $differ differ ($work)"
