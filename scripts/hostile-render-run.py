#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
"""Runs vortane-render the way a hostile user would and counts what went wrong.

  fuzz   random command lines of the real options with hostile values (FIFOs, links, folders,
         huge numbers, '-', bad patterns); a run that outlives --timeout gets SIGTERM, and one
         that SIGTERM does not end within 3 s is a hang; an exit status other than 0, 1, 2 is
         a crash; a hidden temporary file left after any run is counted
  kill   stills, posters, films, videos and joins stopped by SIGKILL, SIGINT or SIGTERM at a
         random moment over older files: each output must hold its old or its complete new
         content, and a rerun of the same outputs must leave no temporary file
  fifo   outputs, parts and pictures that are FIFOs without a reader or with one that takes
         nothing, ended by a signal: the run must end at once and leave nothing

Usage: hostile-render-run.py BUILD/cli/vortane-render [fuzz|kill|fifo ...] [--lines N] [--seed S]
The work happens in a temporary folder that is removed at the end. Prints one line of figures
per part and exits with 1 when anything went wrong.
"""
import argparse, glob, os, random, shutil, signal, subprocess, sys, tempfile, time


def no_sigint_ignore():
    signal.signal(signal.SIGINT, signal.SIG_DFL)


def temporaries(folder='.'):
    return glob.glob(os.path.join(folder, '.vortane-*'))


def fuzz(render, lines, timeout):
    os.mkfifo('ff'); os.mkdir('dir.png'); os.symlink('target.png', 'link.png')
    os.symlink('loop1', 'loop2'); os.symlink('loop2', 'loop1'); os.symlink('/dev/null', 'null.bmp')
    subprocess.run([render, '--plane', 'z', '--size', '8x6', '--rows', '0:2', '--image', 'part.png'], check=True)
    options = ['--plane', '--degree', '--centre', '--half', '--half-y', '--square', '--size', '--param', '--limit',
               '--colors', '--channels', '--colouring', '--image', '--julia-image', '--counts', '--readouts', '--engine',
               '--format', '--rows', '--shard', '--join', '--view-from', '--frames', '--zoom-from', '--video', '--fps',
               '--manifest', '--resume', '--supersample', '--quiet', '--progress', '--help', '--version', '--']
    values = ['p', 'z', '2', '3', '0', '-1', '1e-9', '1e100', '1e-4940', '0.5,0.5', '-0.75,0.1', 'nan', 'inf', '', ' ',
              '8x6', '32x24', '2x2', '65535x2', '0x0', '5', '100001', '1', '16', '17', '0:3', '0:100', '2/3', '3/3',
              'log', 'png', 'bmp', '-', 'ff', 'dir.png', 'link.png', 'loop1', 'null.bmp', 'f%d.png', 'f%03d.png',
              'f1%d.png', 'c%d.bin', 'f%d%d.png', 'm.manifest', 'f001.png', 'v.mkv', 'v.mp4', 'nodir/x.png', 'x.png',
              'x.bmp', 'c.bin', '/dev/full', '/dev/stdout', '9' * 3000, '0.' + '3' * 3000, '\x1b[2J', 'a\nb.png',
              'part.png', '110', 'fast', 'reference', '%n%s%x.png']
    hangs = crashes = left = 0
    for i in range(lines):
        args = []
        if i % 2 == 0:
            args += ['--plane', random.choice(['p', 'z']), '--size', random.choice(['8x6', '16x12', '4x4'])]
        for _ in range(random.randint(0, 8)):
            option, value = random.choice(options), random.choice(values)
            form = random.randint(0, 2)
            args += [option] if form == 0 else [option, value] if form == 1 else [option + '=' + value]
        if random.random() < 0.3:
            args += ['--image', random.choice(['out.png', 'f%d.png', 'x.bmp', 'ff', 'link.png'])]
        process = subprocess.Popen([render] + args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=no_sigint_ignore)
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGTERM)
            try:
                status = process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                process.kill(); process.wait(); status = 0
                hangs += 1; print('hang:', args[:20], flush=True)
        if status not in (0, 1, 2, -signal.SIGTERM):
            crashes += 1; print('crash', status, ':', [a[:60] for a in args], flush=True)
        for name in temporaries():
            left += 1; print('temporary left:', name, args[:20], flush=True); os.unlink(name)
        for name in glob.glob('f*.png') + glob.glob('c*.bin'):
            if os.path.isfile(name):
                os.unlink(name)
    print(f'fuzz: {lines} command lines, {hangs} hangs, {crashes} crashes, {left} temporary files left')
    return hangs + crashes + left == 0


def content(name):
    try:
        data = open(name, 'rb').read()
    except OSError:
        return None
    if name.endswith('.mkv') and not data.startswith(b'old'):
        # A video's bytes differ between runs (the container's ids): compare its decoded frames.
        decoded = subprocess.run(['ffmpeg', '-v', 'error', '-i', name, '-f', 'md5', '-'], capture_output=True)
        return b'video ' + decoded.stdout if decoded.returncode == 0 else b'undecodable'
    return data


def kill(render, runs):
    view = ['--plane', 'p', '--centre=-0.743643887037151,0.131825904205330', '--half', '1e-9', '--limit', '3000',
            '--quiet']
    big = view + ['--size', '400x300']
    small = view + ['--size', '64x48']
    subprocess.run([render] + big + ['--rows', '0:149', '--image', 'pa.png'], check=True)
    subprocess.run([render] + big + ['--rows', '150:299', '--image', 'pb.png'], check=True)
    jobs = {
        'still': (big + ['--image', 'poster.png', '--counts', 'poster.counts'], ['poster.png', 'poster.counts']),
        'bmp': (big + ['--image', 'poster.bmp'], ['poster.bmp']),
        'supersampled': (big + ['--supersample', '2', '--image', 's.png'], ['s.png']),
        'film': (small + ['--frames', '12', '--image', 'f%02d.png', '--counts', 'c%02d.bin'],
                 [f'f{k:02d}.png' for k in range(12)] + [f'c{k:02d}.bin' for k in range(12)]),
        'video': (small + ['--frames', '12', '--video', 'v.mkv'], ['v.mkv']),
        'join': (['--join', 'joined.png', 'pa.png', 'pb.png', '--quiet'], ['joined.png']),
    }
    expected = {}
    for name, (args, outputs) in jobs.items():
        subprocess.run([render] + args, check=True)
        expected[name] = {output: content(output) for output in outputs}
    lost = left = rerun_wrong = 0
    for _ in range(runs):
        name = random.choice(list(jobs))
        args, outputs = jobs[name]
        for output in outputs:
            open(output, 'wb').write(b'old ' + output.encode())
        sent = random.choice([signal.SIGKILL, signal.SIGKILL, signal.SIGINT, signal.SIGTERM])
        process = subprocess.Popen([render] + args, stderr=subprocess.DEVNULL, preexec_fn=no_sigint_ignore)
        time.sleep(random.uniform(0, 1.2))
        process.send_signal(sent)
        process.wait()
        for output in outputs:
            if content(output) not in (b'old ' + output.encode(), expected[name][output]):
                lost += 1; print('lost:', name, output, sent.name, flush=True)
        if sent != signal.SIGKILL:
            time.sleep(0.5)  # an ffmpeg that was ended a moment ago
            for leftover in temporaries():
                left += 1; print('temporary left after', sent.name, ':', leftover, flush=True)
        rerun = subprocess.run([render] + args + (['--resume'] if name == 'film' else []), stderr=subprocess.DEVNULL)
        time.sleep(0.3)
        for leftover in temporaries():
            left += 1; print('temporary left after a rerun:', name, leftover, flush=True); os.unlink(leftover)
        if rerun.returncode != 0 or any(content(o) != expected[name][o] for o in outputs):
            rerun_wrong += 1; print('rerun wrong:', name, rerun.returncode, flush=True)
    print(f'kill: {runs} runs stopped at random moments, {lost} files lost, {left} temporary files left, '
          f'{rerun_wrong} reruns wrong')
    return lost + left + rerun_wrong == 0


def fifo(render, runs):
    os.mkfifo('ff')
    base = ['--plane', 'p', '--size', '200x150', '--limit', '20']
    kinds = [base + ['--image', 'ff', '--format', 'png'], base + ['--counts', 'ff'],
             base + ['--image', 'ff', '--counts', 'c.bin'], ['--join', 'out.png', 'ff'],
             base + ['--view-from', 'ff', '--image', 'x.png'], base + ['--frames', '3', '--image', 'f%d.png', '--manifest', 'ff'],
             base + ['--frames', '3', '--image', 'g%d.png', '--manifest', 'g.manifest', '--counts', 'ff%d'],
             base + ['--image', '-', '--format', 'png']]
    os.mkfifo('ff0')
    hangs = left = 0
    for _ in range(runs):
        kind = random.randrange(len(kinds))
        reader = os.open('ff', os.O_RDONLY | os.O_NONBLOCK) if random.random() < 0.4 else None
        process = subprocess.Popen([render] + kinds[kind], stderr=subprocess.DEVNULL, preexec_fn=no_sigint_ignore,
                                   stdout=subprocess.PIPE if kind == len(kinds) - 1 else subprocess.DEVNULL)
        time.sleep(random.uniform(0, 0.6))
        process.send_signal(random.choice([signal.SIGINT, signal.SIGTERM, signal.SIGHUP]))
        try:
            status = process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            hangs += 1; print('hang:', kinds[kind], flush=True); process.kill(); status = process.wait()
        if reader is not None:
            os.close(reader)
        made = temporaries() + [n for n in glob.glob('*') if n not in ('ff', 'ff0')]
        if status != 0 and made:
            left += len(made); print('left by a stopped run:', kinds[kind], made, flush=True)
        for name in made:
            os.unlink(name)
    print(f'fifo: {runs} runs ended by a signal, {hangs} hangs, {left} files left')
    return hangs + left == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('render')
    parser.add_argument('parts', nargs='*', default=['fuzz', 'kill', 'fifo'])
    parser.add_argument('--lines', type=int, default=1000)
    parser.add_argument('--runs', type=int, default=60)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--timeout', type=float, default=8)
    options = parser.parse_args()
    render = os.path.abspath(options.render)
    random.seed(options.seed)
    fine = True
    for part in options.parts:
        folder = tempfile.mkdtemp(prefix='vortane-hostile-')
        os.chdir(folder)
        try:
            if part == 'fuzz':
                fine &= fuzz(render, options.lines, options.timeout)
            elif part == 'kill':
                fine &= kill(render, options.runs)
            elif part == 'fifo':
                fine &= fifo(render, options.runs)
            else:
                sys.exit(f'unknown part {part}')
        finally:
            os.chdir('/')
            shutil.rmtree(folder, ignore_errors=True)
    sys.exit(0 if fine else 1)


if __name__ == '__main__':
    main()
