#!/usr/bin/env python3
"""The Speed Test page must not steal from the measurement.

Inside a network namespace whose loopback tbf holds to 1 Gbit/s, against the loopback HTTPS
test server (bench_shaped_link serve), each round runs one test from the window (Korvane
started with --server under its own Xvfb display, the test started as Ctrl+R does, through
`korvane --command runTest`) and then one with `korvane speedtest` in the same namespace, and
prints both results and their ratio. While the window's test runs it samples the CPU time of the
window process and of its transfer threads ("speed test", "latency probe").

Needs root, ip, tc and Xvfb; without them it says so and skips.

    window_speed_test.py <korvane> <bench_shaped_link> [rounds]
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
SECONDS = 10


def cpu_of(path):
    """utime + stime of a /proc stat file, in seconds."""
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def transfer_threads(pid):
    """CPU seconds of the process's transfer threads, by thread id."""
    found = {}
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/comm") as f:
                    name = f.read().strip()
                if name in ("speed test", "latency probe"):
                    found[tid] = cpu_of(f"/proc/{pid}/task/{tid}/stat")
            except OSError:
                pass  # the thread ended between listing and reading
    except OSError:
        pass
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    korvane, shaped = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    if os.geteuid() != 0 or not all(shutil.which(t) for t in ("ip", "tc", "Xvfb")):
        print("Window speed test: skipped (needs root, ip, tc and Xvfb)")
        return 0
    ns = f"korvane-window-{os.getpid()}"
    peer = f"kvw{os.getpid() % 100000}"
    home = tempfile.mkdtemp(prefix="korvane-window-")
    os.chmod(home, 0o700)
    display = f":{70 + os.getpid() % 20}"
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=f"{home}/data", XDG_CONFIG_HOME=f"{home}/config",
               XDG_RUNTIME_DIR=home, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent", QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    processes = []

    def in_ns(*command):
        return ["ip", "netns", "exec", ns, *command]

    def run(*command, **kwargs):
        return subprocess.run(in_ns(*command), env=env, capture_output=True, text=True, **kwargs)

    def history():
        out = run(korvane, "history", "--json", timeout=30)
        return json.loads(out.stdout) if out.returncode == 0 and out.stdout.strip() else []

    try:
        subprocess.run(["ip", "netns", "add", ns], check=True)
        subprocess.run(in_ns("ip", "link", "set", "lo", "mtu", "1500", "up"), check=True)
        # A default route through one end of a veth pair: without one Korvane is offline and
        # will not test. The test's traffic stays on the shaped loopback.
        subprocess.run(["ip", "link", "add", peer, "type", "veth", "peer", "name", "eth1", "netns", ns], check=True)
        subprocess.run(in_ns("ip", "link", "set", "eth1", "up"), check=True)
        subprocess.run(in_ns("ip", "route", "add", "default", "dev", "eth1"), check=True)
        subprocess.run(in_ns("tc", "qdisc", "replace", "dev", "lo", "root", "tbf", "rate", "1gbit", "burst", "512kb",
                             "latency", "50ms"), check=True)
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(xvfb)
        server = subprocess.Popen(in_ns(shaped, "serve"), stdout=subprocess.PIPE, text=True)
        processes.append(server)
        port, ca = server.stdout.readline().split()
        address = f"https://localhost:{port}"
        time.sleep(1)
        window = subprocess.Popen(in_ns(korvane, "--server", address, "--ca-file", ca), env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(window)
        time.sleep(4)
        pid = window.pid  # `ip netns exec` enters the namespace and execs Korvane in place
        print(f"Window speed test (tbf 1 Gbit/s on a namespace's loopback, {SECONDS} s phases, software renderer)")
        rows = []
        for n in range(rounds):
            before = len(history())
            process_start = cpu_of(f"/proc/{pid}/stat")
            threads = {}
            began = time.monotonic()
            run(korvane, "--command", "runTest", timeout=30)
            while time.monotonic() - began < 3 * SECONDS + 30:
                threads.update({tid: max(cpu, threads.get(tid, 0)) for tid, cpu in transfer_threads(pid).items()})
                if len(history()) > before:
                    break
                time.sleep(0.25)
            else:
                print(f"  round {n + 1}: the window's test did not finish")
                continue
            elapsed = time.monotonic() - began
            process_cpu = cpu_of(f"/proc/{pid}/stat") - process_start
            worker_cpu = sum(threads.values())
            newest = history()[0]
            cli = run(korvane, "speedtest", "--server", address, "--ca-file", ca, "--seconds", str(SECONDS), "--json",
                      timeout=120)
            if cli.returncode != 0:
                print(f"  round {n + 1}: korvane speedtest failed: {cli.stderr.strip()}")
                continue
            reference = json.loads(cli.stdout)
            row = dict(down=newest["download"], up=newest["upload"], cli_down=reference["download"],
                       cli_up=reference["upload"], process=process_cpu, worker=worker_cpu, seconds=elapsed)
            rows.append(row)
            print(f"  round {n + 1}: window down {row['down']:.1f} up {row['up']:.1f} Mbit/s; "
                  f"korvane speedtest down {row['cli_down']:.1f} up {row['cli_up']:.1f}; "
                  f"window process {process_cpu:.2f} s CPU over {elapsed:.1f} s, of which transfer threads "
                  f"{worker_cpu:.2f} s")
        if not rows:
            return 1
        med = {k: statistics.median(r[k] for r in rows) for k in rows[0]}
        print(f"  medians of {len(rows)} rounds: download {med['down']:.1f} vs {med['cli_down']:.1f} Mbit/s "
              f"({100 * (med['down'] / med['cli_down'] - 1):+.2f} %), upload {med['up']:.1f} vs {med['cli_up']:.1f} "
              f"({100 * (med['up'] / med['cli_up'] - 1):+.2f} %) (goal within 2 %)")
        print(f"  window process CPU during a test {med['process']:.2f} s: transfer threads {med['worker']:.2f} s, "
              f"the rest (UI thread, drawing, meter) {med['process'] - med['worker']:.2f} s")
        return 0
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        subprocess.run(["pkill", "-f", f"{korvane} --server"], capture_output=True)
        subprocess.run(["ip", "link", "delete", peer], capture_output=True)
        subprocess.run(["ip", "netns", "delete", ns], capture_output=True)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
