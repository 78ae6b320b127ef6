"""The Python module's speed: molecules streamed per second, and the
module's own cost on a single question (Python's answer() and its
example's SMILES against the same work in C++, build/bench/module_engine_bench).

    PYTHONPATH=build/python python3 bench/python_bench.py build/bench/module_engine_bench
"""

import itertools
import json
import subprocess
import sys
import time
import timeit

import thornring

# The same lines as module_engine_bench.cpp's.
QUESTIONS = {
    "edge_index": "edge-index --index zagreb --vertices 5 --value 23 --thorns methyl",
    "edge_types": "edge-types --m13 2 --m23 4 --m22 2 --thorns methyl",
    "vertex_degree": "vertex-degree --vertices 20 --zagreb-m1 90 --thorns all",
    "range": "range --index sombor --vertices 20 --min 60 --max 61 --thorns all",
    "no_with_reasons": "edge-types --m22 3 --m23 2 --m13 2 --thorns methyl",
}


def answered(q):
    a = thornring.answer(q)
    return a.example.smiles if a.example else None


def streamed_per_second(q, fmt, n=20000):
    started = time.perf_counter()
    listed = sum(1 for _ in itertools.islice(thornring.molecules(q, format=fmt), n))
    return listed / (time.perf_counter() - started)


def best_microseconds(call, repeats=5, number=2000):
    return min(timeit.repeat(call, repeat=repeats, number=number)) / number * 1e6


def engine_microseconds(bench):
    run = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=false"], capture_output=True, text=True, check=True)
    times = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            name = b["name"].removeprefix("BM_Answer/").split("/")[0]
            times[name] = min(times.get(name, float("inf")), b["real_time"])
    return times


def main():
    print("molecules() per second, every thorn kind, first 20,000 of each size")
    print("vertices  SMILES/s  graph6/s")
    for v in (12, 16, 20, 30, 60):
        q = thornring.vertex_degree(vertices=v, thorns="all")
        print(f"{v:8}  {streamed_per_second(q, 'smiles'):8.0f}  {streamed_per_second(q, 'graph6'):8.0f}")
    if len(sys.argv) > 1:
        engine = engine_microseconds(sys.argv[1])
        print("\nanswer() in µs:  Python      C++  module")
        for name, line in QUESTIONS.items():
            q = thornring.Question.parse(line)
            python = best_microseconds(lambda: answered(q))
            print(f"{name:14} {python:8.1f} {engine[name]:8.1f} {python - engine[name]:8.1f}")


if __name__ == "__main__":
    main()
