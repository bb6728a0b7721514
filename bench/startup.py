#!/usr/bin/env python3
"""Start-up of gw: median wall time and CPU of a command run many times, its peak resident memory
and the shared objects it loads. Usage: startup.py GW HOME."""
import os
import resource
import subprocess
import sys
import time

RUNS = 200


def measure(argv, stdin, env):
    walls, cpus = [], []
    for _ in range(RUNS):
        before = time.perf_counter()
        child = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=env)
        child.stdin.write(stdin)
        child.stdin.close()
        _, _, usage = os.wait4(child.pid, 0)
        walls.append(time.perf_counter() - before)
        cpus.append(usage.ru_utime + usage.ru_stime)
    walls.sort()
    cpus.sort()
    return walls[RUNS // 2], cpus[RUNS // 2]


def libraries(argv, stdin, env):
    """Shared objects the dynamic loader maps, the program's modules included."""
    probe = dict(env, LD_DEBUG="files")
    out = subprocess.run(argv, input=stdin, capture_output=True, env=probe).stderr.decode(errors="replace")
    return len({line.split("file=")[1].split()[0] for line in out.splitlines() if "generating link map" in line})


def peak_kib(argv, stdin, env):
    """Peak resident memory as /usr/bin/time sees it: a child forked from this interpreter would
    count the interpreter's pages until its exec."""
    out = subprocess.run(["/usr/bin/time", "-f", "%M", *argv], input=stdin, capture_output=True, env=env)
    return int(out.stderr.decode().strip().splitlines()[-1])


def main():
    gw, home = sys.argv[1], sys.argv[2]
    env = dict(os.environ, GW_HOME=home)
    subprocess.run([gw, "init"], env=env, capture_output=True, check=True)
    cases = [
        ("gw --version", [gw, "--version"], b""),
        ("gw cut (a text in a pipeline)", [gw, "cut", "<b>", "</b>"], b"<p><b>x</b></p>" * 50),
        ("gw rules (the store)", [gw, "rules"], b""),
    ]
    print(f"{'command':<32}{'wall ms':>9}{'cpu ms':>9}{'peak MiB':>10}{'libraries':>11}")
    for name, argv, stdin in cases:
        wall, cpu = measure(argv, stdin, env)
        peak = peak_kib(argv, stdin, env)
        print(f"{name:<32}{wall * 1000:>9.2f}{cpu * 1000:>9.2f}{peak / 1024:>10.1f}{libraries(argv, stdin, env):>11}")


if __name__ == "__main__":
    main()
