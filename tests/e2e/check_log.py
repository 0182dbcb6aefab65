#!/usr/bin/python3
"""Loads a session log as a researcher would, with pandas' defaults, and checks it.

  check_log.py LOG.csv RESPONSES END    RESPONSES response rows; END the end row's cause,
                                        or "none" when the run was killed
"""
import sys

import pandas


def main(path, responses, end):
    log = pandas.read_csv(path)
    expected = ["time", "recording_s", "sweep", "event", "curve", "count", "detail", "clock", "pen_x",
                "prev_pen_x", "black_y", "red_y", "session_ms"]
    if list(log.columns) != expected:
        sys.exit(f"{path}: columns {list(log.columns)}")
    kinds = {"recording_s": "f", "sweep": "i", "count": "f", "clock": "f", "pen_x": "i", "prev_pen_x": "i",
             "black_y": "f", "red_y": "f", "session_ms": "i", "event": "O", "time": "O"}
    for column, kind in kinds.items():
        if log[column].dtype.kind not in (kind, "i" if kind == "f" else kind):
            sys.exit(f"{path}: {column} read as {log[column].dtype}")
    pandas.to_datetime(log["time"])
    if log["event"].iloc[0] != "start":
        sys.exit(f"{path}: begins with {log['event'].iloc[0]}")
    found = int((log["event"] == "response").sum())
    if found != responses:
        sys.exit(f"{path}: {found} responses, expected {responses}")
    last = log.iloc[-1]
    if end == "none":
        if last["event"] == "end":
            sys.exit(f"{path}: an end row after a kill")
    elif last["event"] != "end" or last["detail"] != end:
        sys.exit(f"{path}: ends with {last['event']} {last['detail']}, expected end {end}")
    if not log["recording_s"].is_monotonic_increasing:
        sys.exit(f"{path}: recording_s goes back")
    if not log["session_ms"].is_monotonic_increasing:
        sys.exit(f"{path}: session_ms goes back")
    if not pandas.to_datetime(log["time"]).is_monotonic_increasing:
        sys.exit(f"{path}: the time goes back")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
