#!/usr/bin/env python3
"""Models the test command's phases on an idle machine from what a run on a loaded one kept.

On a shared machine every step's wall time grows with the other load, but the CPU time of a
phase does not. The model takes each build step's time from ninja's log (each test's from the
run's JUnit file), scales them all by the phase's CPU time over their sum, so that they add up to
what an idle machine would spend, and replays them on JOBS slots: a build step starts when the
steps that make its inputs are done, in the order ninja started them; tests in CTest's order
(as listed, which is how a fresh folder runs them, or longest first once CTest knows their
times). It prints the sum, the longest chain and the replayed wall time.

    scripts/ci-model.py build  <.ninja_log> <graph.dot> [--cpu SECONDS] [--jobs N]
    scripts/ci-model.py tests  <run.xml> [--cpu SECONDS] [--jobs N]
    scripts/ci-model.py kept   <folder kept by scripts/ci-times.sh> [--jobs N]

The graph is `ninja -C <build> -t graph all`; scripts/ci-times.sh keeps it beside the log.
"""
import argparse
import heapq
import os
import re
import sys
import xml.etree.ElementTree as ET

NODE = re.compile(r'^"(0x[0-9a-f]+)" \[label="([^"]*)"(, shape=ellipse)?')
ARROW = re.compile(r'^"(0x[0-9a-f]+)" -> "(0x[0-9a-f]+)"')


def read_ninja_log(path):
    """Output path -> (start ms, end ms) of the last build that wrote it."""
    steps = {}
    with open(path) as f:
        for line in f:
            if line.startswith('#'):
                continue
            parts = line.rstrip('\n').split('\t')
            if len(parts) != 5:
                continue
            steps[parts[3]] = (int(parts[0]), int(parts[1]))
    return steps


def read_graph(path):
    """The build steps: a list of (outputs, inputs) with file paths."""
    label, is_step = {}, set()
    arrows = []
    with open(path) as f:
        for line in f:
            m = ARROW.match(line)
            if m:
                arrows.append((m.group(1), m.group(2)))
                continue
            m = NODE.match(line)
            if m:
                label[m.group(1)] = m.group(2)
                if m.group(3):
                    is_step.add(m.group(1))
    outs, ins = {}, {}
    # A step's outputs that nothing reads (byproducts) are drawn without a label.
    label = {**{n: n for a in arrows for n in a}, **label}
    for a, b in arrows:
        if a in is_step:
            outs.setdefault(a, []).append(label[b])
        elif b in is_step:
            ins.setdefault(b, []).append(label[a])
        else:
            # A step of one input and one output is drawn as a single arrow.
            key = 'direct:' + b
            outs.setdefault(key, [label[b]])
            ins.setdefault(key, []).append(label[a])
    return [(outs[s], ins.get(s, [])) for s in outs]


def replay(durations, deps, order, jobs):
    """Wall time of running the steps on `jobs` slots, each as soon as its dependencies are done
    and a slot is free, the ready ones taken by `order`."""
    n = len(durations)
    waiting = [len(d) for d in deps]
    users = [[] for _ in range(n)]
    for i, d in enumerate(deps):
        for j in d:
            users[j].append(i)
    ready = [(order[i], i) for i in range(n) if waiting[i] == 0]
    heapq.heapify(ready)
    running = []  # (end, step)
    now = 0.0
    free = jobs
    done = 0
    while done < n:
        while free and ready:
            _, i = heapq.heappop(ready)
            if durations[i] == 0:
                # Phony and unlogged steps take no slot.
                done += 1
                for u in users[i]:
                    waiting[u] -= 1
                    if waiting[u] == 0:
                        heapq.heappush(ready, (order[u], u))
                continue
            heapq.heappush(running, (now + durations[i], i))
            free -= 1
        if not running:
            if ready:
                continue
            break
        now, i = heapq.heappop(running)
        free += 1
        done += 1
        for u in users[i]:
            waiting[u] -= 1
            if waiting[u] == 0:
                heapq.heappush(ready, (order[u], u))
    return now


def longest_chain(durations, deps):
    n = len(durations)
    memo = [None] * n
    sys.setrecursionlimit(max(10000, 4 * n))

    def chain(i):
        if memo[i] is None:
            memo[i] = durations[i] + max((chain(j) for j in deps[i]), default=0.0)
        return memo[i]

    return max((chain(i) for i in range(n)), default=0.0)


def minutes(seconds):
    return f'{seconds / 60:6.1f} min'


def model_build(log_path, graph_path, cpu, jobs, name='build'):
    logged = read_ninja_log(log_path)
    steps = read_graph(graph_path)
    producer = {}
    for i, (outs, _) in enumerate(steps):
        for o in outs:
            producer[o] = i
    durations, order, deps = [], [], []
    for outs, ins in steps:
        times = [logged[o] for o in outs if o in logged]
        if times:
            start, end = times[0]
            durations.append((end - start) / 1000.0)
            order.append(start)
        else:
            durations.append(0.0)
            order.append(-1)
        deps.append(sorted({producer[x] for x in ins if x in producer}))
    total = sum(durations)
    scale = cpu / total if cpu and total else 1.0
    scaled = [d * scale for d in durations]
    chain = longest_chain(scaled, deps)
    wall = replay(scaled, deps, order, jobs)
    ran = sum(1 for d in durations if d > 0)
    print(f'{name}: {ran} steps, logged {minutes(total)}, CPU {minutes(cpu or total)} '
          f'(scale {scale:.2f}); longest chain {minutes(chain)}; on {jobs} slots {minutes(wall)}')
    slowest = sorted(((d, steps[i][0][0]) for i, d in enumerate(scaled)), reverse=True)[:5]
    for d, out in slowest:
        print(f'    {d:7.1f} s  {out}')
    return wall


def read_junit(path):
    cases = []
    for case in ET.parse(path).getroot().iter('testcase'):
        cases.append((case.get('name'), float(case.get('time') or 0)))
    return cases


def model_tests(xml_path, cpu, jobs, name='tests'):
    cases = read_junit(xml_path)
    durations = [t for _, t in cases]
    total = sum(durations)
    scale = cpu / total if cpu and total else 1.0
    scaled = [d * scale for d in durations]
    no_deps = [[] for _ in scaled]
    listed = replay(scaled, no_deps, list(range(len(scaled))), jobs)
    longest_first = replay(scaled, no_deps, [-d for d in scaled], jobs)
    print(f'{name}: {len(cases)} tests, logged {minutes(total)}, CPU {minutes(cpu or total)} '
          f'(scale {scale:.2f}); on {jobs} slots as listed {minutes(listed)}, '
          f'longest first {minutes(longest_first)}; longest test {max(scaled, default=0):.1f} s')
    slowest = sorted(zip(scaled, (n for n, _ in cases)), reverse=True)[:5]
    for d, n in slowest:
        print(f'    {d:7.1f} s  {n}')
    return listed, longest_first


def model_kept(folder, jobs):
    cpu = {}
    phases = os.path.join(folder, 'phases.tsv')
    if os.path.exists(phases):
        for line in open(phases):
            parts = line.rstrip('\n').split('\t')
            if len(parts) >= 3:
                cpu[parts[0]] = float(parts[2])
    total = 0.0
    for phase, log, graph in (('normal build', 'build.ninja_log', 'build.graph.dot'),
                              ('sanitizer build', 'build-asan.ninja_log', 'build-asan.graph.dot')):
        if os.path.exists(os.path.join(folder, log)):
            total += model_build(os.path.join(folder, log), os.path.join(folder, graph),
                                 cpu.get(phase), jobs, phase)
    for phase, xml in (('normal tests', 'normal-tests.xml'),
                       ('server engine tests', 'server-tests.xml'),
                       ('sanitizer tests', 'sanitizer-tests.xml')):
        if os.path.exists(os.path.join(folder, xml)):
            listed, _ = model_tests(os.path.join(folder, xml), cpu.get(phase), jobs, phase)
            total += listed
    rest = sum(v for k, v in cpu.items() if k not in (
        'normal build', 'sanitizer build', 'normal tests', 'server engine tests', 'sanitizer tests'))
    print(f'modelled on {jobs} idle cores: {minutes(total)} for the builds and tests '
          f'(the other phases took {minutes(rest)} of CPU)')


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('what', choices=['build', 'tests', 'kept'])
    p.add_argument('paths', nargs='+')
    p.add_argument('--cpu', type=float, default=None, help="the phase's CPU seconds")
    p.add_argument('--jobs', type=int, default=8)
    a = p.parse_args()
    if a.what == 'build':
        model_build(a.paths[0], a.paths[1], a.cpu, a.jobs)
    elif a.what == 'tests':
        model_tests(a.paths[0], a.cpu, a.jobs)
    else:
        model_kept(a.paths[0], a.jobs)


if __name__ == '__main__':
    main()
