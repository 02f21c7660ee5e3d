#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Mutation runs: plants each one-line fault of tools/mutants.table in a copy
of the tree, builds it, runs the chosen ctest labels and writes which faults
the tests missed.

    tools/mutate.py [--labels golden,unit] [--workers 3] [--jobs 2]
                    [--only TEXT] [--again survived,...] [--out tests/mutants.txt]
                    [--scratch DIR]
    tools/mutate.py --check

A row whose line is not in its file exactly once is stale: the run names
those rows before it starts (and records them so), and --check only names
them, failing when there is one. --out keeps the outcome of every row: a
run of some rows (--only, --again) writes theirs over the last run's.

Each worker has its own copy of the tree (the files git knows, as they stand
in the working tree) and its own build directory, so a worker's build only
recompiles the file its fault is in. The labels run in the order given and
the first that fails kills the fault: put the quick, sharp ones first.
Workers times jobs is the number of cores used (6 by default)."""
import argparse
import concurrent.futures
import filecmp
import os
import pathlib
import queue
import shutil
import subprocess
import sys
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def read_table(path):
    """Rows of file, line as it stands, line mutated, what it breaks, and
    why it is unobservable when the tests are known to miss it."""
    rows = []
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        if not raw.strip() or raw.startswith('#'):
            continue
        fields = raw.split('\t')
        if len(fields) not in (4, 5):
            sys.exit(f'{path}:{number}: wants 4 or 5 fields separated by tabs, has {len(fields)}')
        fields += [''] * (5 - len(fields))
        rows.append({'line': number, 'file': fields[0], 'old': fields[1], 'new': fields[2],
                     'what': fields[3], 'why': fields[4]})
    return rows


def plant(tree, row):
    """The file's text with the fault planted, or None when the line is not
    in the file exactly once (the table has gone stale)."""
    path = tree / row['file']
    if not path.is_file():
        return '', None
    text = path.read_text()
    lines = text.split('\n')
    found = [i for i, l in enumerate(lines) if l.strip() == row['old']]
    if len(found) != 1:
        return text, None
    i = found[0]
    indent = lines[i][:len(lines[i]) - len(lines[i].lstrip())]
    lines[i] = indent + row['new']
    return text, '\n'.join(lines)


def run(cmd, cwd, timeout):
    try:
        done = subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=timeout)
        return done.returncode
    except subprocess.TimeoutExpired:
        return 'timeout'


def make_worker(source, scratch, number, jobs):
    # A tree kept from an earlier run is brought up to date and rebuilt
    # where it changed, which spares its first build.
    tree = scratch / f'tree{number}'
    tree.mkdir(parents=True, exist_ok=True)
    files = subprocess.run(['git', 'ls-files', '-z'], cwd=source, check=True,
                           stdout=subprocess.PIPE).stdout.split(b'\0')
    for name in files:
        if not name:
            continue
        known = source / os.fsdecode(name)
        if not known.is_file():
            continue
        target = tree / os.fsdecode(name)
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or not filecmp.cmp(known, target, shallow=False):
            shutil.copy2(known, target)
    build = tree / 'build'
    if not (build / 'build.ninja').exists():
        subprocess.run(['cmake', '-G', 'Ninja', '-S', str(tree), '-B', str(build), '-DZAMBRELO_TESTS=ON'],
                       check=True, stdout=subprocess.DEVNULL)
    if run(['ninja', '-C', str(build), f'-j{jobs}'], tree, 3600) != 0:
        sys.exit(f'mutate: the unmutated tree does not build in {tree}')
    return tree


def try_mutant(tree, row, labels, jobs, targets):
    path = tree / row['file']
    original, mutated = plant(tree, row)
    if mutated is None:
        return 'stale'
    path.write_text(mutated)
    try:
        build = tree / 'build'
        if run(['ninja', '-C', str(build), f'-j{jobs}'] + targets, tree, 900) != 0:
            return 'no build'
        for label in labels:
            status = run(['ctest', '--test-dir', str(build), '-L', label, f'-j{jobs}', '--timeout', '300',
                          '--stop-on-failure'], tree, 1800)
            if status != 0:
                return f'killed by {label}'
        return 'survived'
    finally:
        path.write_text(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--table', default=str(ROOT / 'tools' / 'mutants.table'))
    parser.add_argument('--labels', default='golden,unit', help='ctest labels, in the order they run')
    parser.add_argument('--workers', type=int, default=3)
    parser.add_argument('--jobs', type=int, default=2, help='cores for each worker')
    parser.add_argument('--only', default='', help='only the rows whose file or description holds this')
    parser.add_argument('--out', default=str(ROOT / 'tests' / 'mutants.txt'))
    parser.add_argument('--scratch', default='/tmp/zambrelo-mutants')
    parser.add_argument('--source', default=str(ROOT), help='the git tree to copy')
    parser.add_argument('--targets', default='zambrelo zambrelo_tests',
                        help='what each fault rebuilds (the labels\' tests must need no more)')
    parser.add_argument('--again', default='',
                        help='only the rows whose last outcome (in --out) is one of these, e.g. survived,stale')
    parser.add_argument('--check', action='store_true',
                        help='run nothing: name the stale rows, and fail if there is one')
    parser.add_argument('--explain', action='store_true',
                        help='run nothing: write --out again from its own outcomes, with the table\'s reasons')
    args = parser.parse_args()

    table = read_table(pathlib.Path(args.table))
    out = pathlib.Path(args.out)
    # The outcomes of rows not run this time are kept from the last run.
    results, earlier_labels = read_results(out, table) if out.exists() else ({}, [])
    again = [k for k in args.again.split(',') if k]
    rows = [r for r in table if (args.only in r['file'] or args.only in r['what']) and
            (not again or results.get(r['line'], 'not run').split(' by ')[0] in again)]
    labels = [l for l in args.labels.split(',') if l]
    if args.explain:
        write_results(out, table, results, earlier_labels)
        return
    stale = [r for r in rows if plant(pathlib.Path(args.source), r)[1] is None]
    for row in stale:
        print(f"{os.path.relpath(args.table)}:{row['line']}: stale: not once in {row['file']}: {row['old']}", flush=True)
    if args.check:
        sys.exit(1 if stale else 0)
    scratch = pathlib.Path(args.scratch)
    started = time.monotonic()
    print(f'mutate: {len(rows)} faults, {args.workers} workers of {args.jobs} cores, labels {labels}',
          flush=True)

    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        trees = list(pool.map(lambda n: make_worker(pathlib.Path(args.source), scratch, n, args.jobs),
                              range(args.workers)))
    print(f'mutate: trees built in {minutes(started)}', flush=True)
    free = queue.Queue()
    for tree in trees:
        free.put(tree)
    for row in stale:
        results[row['line']] = 'stale'
    done = [len(stale)]
    lock = threading.Lock()

    def one(row):
        tree = free.get()
        try:
            outcome = try_mutant(tree, row, labels, args.jobs, args.targets.split())
        finally:
            free.put(tree)
        with lock:
            results[row['line']] = outcome
            done[0] += 1
            print(f"mutate: {done[0]}/{len(rows)} {row['file']}: {row['what']}: {outcome}", flush=True)
            # Written after every fault, so that a run cut short leaves what it found.
            write_results(out, table, results, labels)

    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        list(pool.map(one, spread([r for r in rows if r not in stale])))
    counts = write_results(out, table, results, labels)
    print(f'mutate: {len(rows)} faults in {minutes(started)}; {args.out}: ' +
          ', '.join(f'{n} {k}' for k, n in sorted(counts.items())))


def minutes(started):
    return f'{(time.monotonic() - started) / 60:.1f} min'


def read_results(out, rows):
    """The outcomes an earlier run wrote, by table row, and its labels."""
    row_of = {(r['file'], r['old'], r['new']): r['line'] for r in rows}
    results, labels = {}, []
    for text in out.read_text().splitlines():
        if text.startswith('# (labels '):
            labels = text[len('# (labels '):].split(')')[0].split(', ')
        if not text or text[0] in '#\t':
            continue
        outcome, file, _, change = text.split('\t')
        old, new = change.split('  =>  ')
        if (file, old, new) in row_of:
            results[row_of[(file, old, new)]] = outcome
    return results, labels


def spread(rows):
    """The rows in turn from each folder, so a run cut short has tried them all."""
    by_folder = {}
    for row in rows:
        by_folder.setdefault(str(pathlib.Path(row['file']).parent), []).append(row)
    order = []
    while any(by_folder.values()):
        for folder in sorted(by_folder):
            if by_folder[folder]:
                order.append(by_folder[folder].pop(0))
    return order


def write_results(out, rows, results, labels):
    counts = {}
    for row in rows:
        kind = results.get(row['line'], 'not run').split(' by ')[0]
        counts[kind] = counts.get(kind, 0) + 1
    with out.open('w') as f:
        f.write('# The faults of tools/mutants.table, planted one at a time by tools/mutate.py\n')
        f.write(f"# (labels {', '.join(labels)}): {len(rows)} faults, " +
                ', '.join(f'{n} {k}' for k, n in sorted(counts.items())) + '.\n')
        f.write('# A survivor is a fault no test sees; each one carries why it cannot be seen.\n')
        for row in rows:
            outcome = results.get(row['line'], 'not run')
            f.write(f"{outcome}\t{row['file']}\t{row['what']}\t{row['old']}  =>  {row['new']}\n")
            if outcome == 'survived':
                f.write(f"\t\twhy: {row['why'] or 'NOT EXPLAINED'}\n")
    return counts


if __name__ == '__main__':
    main()
