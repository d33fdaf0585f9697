#!/usr/bin/env python3
"""Turns Google Benchmark JSON into "name: value" lines (time per iteration, and counters)."""
import json
import re
import sys

data = json.load(sys.stdin)
for b in data.get("benchmarks", []):
    if b.get("run_type") == "aggregate":
        continue
    # Options shown in the name ("/iterations:1", "/min_time:0.5") would put a second colon
    # on the line; the figure's name keeps its arguments only.
    name = re.sub(r"/[a-z_]+:[^/]*", "", b["name"]).replace("BM_", "").replace("/", "_")
    unit = b.get("time_unit", "ns")
    print(f"{name}_{unit}: {b['real_time']:.3f}")
    for key, value in b.items():
        if key in ("name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                   "iterations", "real_time", "cpu_time", "time_unit", "family_index",
                   "per_family_instance_index", "label", "aggregate_name", "aggregate_unit"):
            continue
        if isinstance(value, (int, float)):
            print(f"{name}_{key}: {value:.4g}")
