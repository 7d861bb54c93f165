#!/usr/bin/env python3
"""Window start-up and memory against a bare GTK + WebKitGTK window.

Run under a display, from the checkout: xvfb-run -a python3 bench/janela.py [build folder]
Runs build/kestrune on the demo machine and build/kestrune-janela-pura alternately, five
times each; prints the median time from process start to the first painted row (one line
of text for the bare page) and the median summed PSS of the program and its WebKit
processes once the list shows, and the ratios."""
import os
import statistics
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(RAIZ, "build")


def descendentes(pid):
    filhos = {}
    for p in os.listdir("/proc"):
        if p.isdigit():
            try:
                with open(f"/proc/{p}/stat") as f:
                    pai = int(f.read().rsplit(")", 1)[1].split()[1])
                filhos.setdefault(pai, []).append(int(p))
            except (OSError, IndexError, ValueError):
                pass
    todos, fila = [], [pid]
    while fila:
        p = fila.pop()
        todos.append(p)
        fila += filhos.get(p, [])
    return todos


def pss_kib(pids):
    total = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                total += sum(int(l.split()[1]) for l in f if l.startswith("Pss:"))
        except OSError:
            pass
    return total


def medir(comando, env):
    p = subprocess.Popen(comando, env=env, stdout=subprocess.PIPE, text=True)
    for linha in p.stdout:
        if linha.startswith("pintado "):
            ms = int(linha.split()[1])
            pss = pss_kib(descendentes(p.pid))
            p.wait(timeout=30)
            return ms, pss
    p.wait()
    raise SystemExit(f"{comando[0]} ended without painting")


def main():
    kestrune, kes, puro = [os.path.join(BUILD, "kestrune")], [], []
    for _ in range(5):
        with tempfile.TemporaryDirectory() as dados:
            env = dict(os.environ, APPDATA=dados,
                       KESTRUNE_MAQUINA=os.path.join(RAIZ, "exemplos", "maquina-demo.json"),
                       KESTRUNE_TESTE_JS=os.path.join(RAIZ, "bench", "janela.js"))
            kes.append(medir(kestrune, env))
        puro.append(medir([os.path.join(BUILD, "kestrune-janela-pura")], dict(os.environ)))
    t_k, t_p = statistics.median(m[0] for m in kes), statistics.median(m[0] for m in puro)
    m_k, m_p = statistics.median(m[1] for m in kes), statistics.median(m[1] for m in puro)
    print(f"first row painted: kestrune {t_k:.0f} ms, bare page {t_p:.0f} ms, ratio {t_k / t_p:.2f}")
    print(f"PSS once shown:    kestrune {m_k / 1024:.0f} MB, bare page {m_p / 1024:.0f} MB, "
          f"ratio {m_k / m_p:.2f}")


main()
