#!/usr/bin/env python3
"""Quick clicks between disks with long histories, in the real window.

Run under a display, from the checkout:
  xvfb-run -a -s "-screen 0 1600x1000x24" python3 bench/cliques.py [build folder] [runs]
Gives demo disks 0, 1, 2 and 4 a 400-reading history, opens build/kestrune on the demo
machine (under openbox when it is installed) and clicks their rows with xdotool. First two
runs of 40 clicks through the four rows in turn, one click every 160 ms, then one every
250 ms (four a second, a person's quick pace): each timed from its last click to the last
painted change of the selection, of the panel and of the history's bars, which must all
rest on the row clicked last. Then, once the window is still, single clicks 1.5 s apart,
each timed from the click to the painted frame that first shows the clicked disk's panel,
and its history's bars (every disk has been shown by then). Three runs by default; prints
the medians and the worst. A click's time is the one its input event carries in the page,
so a click that waited behind earlier work counts that wait. The clicks of a run go to one
xdotool that reads them from a pipe, each sent at its time on a fixed schedule: the tool's
own start (about 90 ms a call) neither delays nor spaces them."""
import json
import os
import queue
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(RAIZ, "build")
RODADAS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
sys.path.insert(0, os.path.join(RAIZ, "testes", "janela"))
from historicos import historicos_longos  # noqa: E402

UM_CLIQUE, RAJADA, PASSOS = 12, 40, (0.160, 0.250)


def x(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout.strip()


def clicar(pontos, passo):
    """Clicks each point in turn, the i-th at i * `passo` s from the first by the clock,
    through one xdotool reading its commands from a pipe."""
    xdotool = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, text=True)
    inicio = time.time()
    for i, ponto in enumerate(pontos):
        time.sleep(max(inicio + i * passo - time.time(), 0))
        xdotool.stdin.write(f"mousemove {ponto[0]} {ponto[1]} click 1\n")
        xdotool.stdin.flush()
    xdotool.stdin.close()
    xdotool.wait()


def no_tempo_da_pagina(relato, nomes):
    """The page's frames, and each clicked row's name with the time the page stamped on
    its click (not when xdotool was asked, which adds the tool's own start)."""
    if len(relato["cliques"]) != len(nomes):
        raise SystemExit(f"the page saw {len(relato['cliques'])} clicks of {len(nomes)}")
    return relato["vistos"], list(zip(relato["cliques"], nomes))


class Programa:
    """build/kestrune on the demo machine with bench/cliques.js, its output read on a thread."""

    def __init__(self, dados):
        gancho = os.path.join(dados, "gancho.js")
        with open(gancho, "w") as f:
            for parte in (os.path.join(RAIZ, "testes", "janela", "comum.js"), os.path.join(RAIZ, "bench", "cliques.js")):
                with open(parte) as p:
                    f.write(p.read() + "\n")
        env = dict(os.environ, APPDATA=dados, KESTRUNE_TESTE_JS=gancho, KESTRUNE_IDIOMA="en",
                   KESTRUNE_MAQUINA=os.path.join(RAIZ, "exemplos", "maquina-demo.json"))
        self.p = subprocess.Popen([os.path.join(BUILD, "kestrune")], env=env, stdout=subprocess.PIPE, text=True)
        self.saida = queue.Queue()
        threading.Thread(target=lambda: [self.saida.put(l) for l in self.p.stdout], daemon=True).start()

    def relatado(self, comeco, prazo=60):
        fim = time.time() + prazo
        while time.time() < fim:
            try:
                l = self.saida.get(timeout=max(fim - time.time(), 0.01))
            except queue.Empty:
                break
            if l.startswith(comeco):
                return json.loads(l[len(comeco):])
        self.p.kill()
        raise SystemExit(f"no '{comeco.strip()}' line from the window")

    def janela(self):
        for _ in range(100):
            ids = x("xdotool", "search", "--pid", str(self.p.pid), "--name", "^Kestrune$").split()
            if ids:
                return ids[-1]
            time.sleep(0.1)
        raise SystemExit("the window did not appear")


def na_tela(janela, ponto, vista):
    g = dict(l.split("=") for l in x("xdotool", "getwindowgeometry", "--shell", janela).splitlines() if "=" in l)
    borda = (int(g["WIDTH"]) - vista[0]) // 2
    return str(int(g["X"]) + borda + ponto[0]), str(int(g["Y"]) + borda + ponto[1])


def primeiro(vistos, desde, campo, nome):
    """Ms from `desde` to the first frame whose `campo` shows `nome`; None if none did."""
    return next((v["t"] - desde for v in vistos if v["t"] >= desde and v[campo] == nome), None)


def ultima_mudanca(vistos, campo):
    anterior, quando = object(), None
    for v in vistos:
        if v[campo] != anterior:
            anterior, quando = v[campo], v["t"]
    return quando, anterior


def rajada(prog, linhas, passo):
    """40 clicks `passo` s apart: from the last click to the selection, the panel and the
    bars at rest, each None unless it rests on the row clicked last; and the clicks' spacing
    as the page stamped it."""
    clicar([linhas[i % 4][1] for i in range(RAJADA)], passo)
    time.sleep(0.3)
    x("xdotool", "key", "Pause")
    vistos, cliques = no_tempo_da_pagina(prog.relatado("vistos ", 120), [linhas[i % 4][0] for i in range(RAJADA)])
    ultimo = cliques[-1]
    espacos = [b[0] - a[0] for a, b in zip(cliques, cliques[1:])]
    resultado = {f"{passo} espaco": [min(espacos), statistics.median(espacos), max(espacos)]}
    for campo in ("sel", "painel", "barras"):
        quando, nome = ultima_mudanca(vistos, campo)
        # What already showed the last row when it was clicked rested at once.
        resultado[f"{passo} {campo}"] = max(quando - ultimo[0], 0) if nome == ultimo[1] else None
    return resultado


def rodada(dados):
    historicos_longos(BUILD, RAIZ, dados, {0, 1, 2, 4})
    prog = Programa(dados)
    info = prog.relatado("linhas ")
    janela = prog.janela()
    linhas = [(l["nome"], na_tela(janela, l["ponto"], info["vista"])) for l in info["linhas"]]
    if len(linhas) != 4:
        raise SystemExit(f"expected four rows with long histories, got {len(linhas)}")
    time.sleep(1.5)
    resultado = {}
    for passo in PASSOS:
        resultado.update(rajada(prog, linhas, passo))
    for i in range(UM_CLIQUE):
        clicar([linhas[(RAJADA + i) % 4][1]], 0)
        time.sleep(1.5)
    x("xdotool", "key", "Pause")
    vistos, unicos = no_tempo_da_pagina(prog.relatado("vistos ", 120),
                                        [linhas[(RAJADA + i) % 4][0] for i in range(UM_CLIQUE)])
    x("xdotool", "key", "Escape")
    prog.p.wait(timeout=30)
    resultado["painel"] = [primeiro(vistos, t, "painel", nome) for t, nome in unicos]
    resultado["barras"] = [primeiro(vistos, t, "barras", nome) for t, nome in unicos]
    return resultado


def ms(v):
    return "never" if v is None else f"{v:.0f} ms"


def main():
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) \
        if shutil.which("openbox") else None
    try:
        time.sleep(1)
        rodadas = []
        for _ in range(RODADAS):
            with tempfile.TemporaryDirectory() as dados:
                rodadas.append(rodada(dados))
                print("run:", json.dumps(rodadas[-1]), flush=True)
    finally:
        if wm:
            wm.terminate()
    for campo, texto in (("painel", "its panel"), ("barras", "its history's bars")):
        todos = [v for r in rodadas for v in r[campo]]
        validos = sorted(v for v in todos if v is not None)
        pior = None if len(validos) < len(todos) else validos[-1]
        print(f"one click to {texto}: median {ms(statistics.median(validos) if validos else None)}, "
              f"worst {ms(pior)} ({len(todos)} clicks)")
    for passo in PASSOS:
        espacos = [r[f"{passo} espaco"] for r in rodadas]
        print(f"{RAJADA} clicks every {passo * 1000:.0f} ms (spacing in the page {min(e[0] for e in espacos):.0f}"
              f" to {max(e[2] for e in espacos):.0f} ms):")
        for campo, texto in (("sel", "the selection"), ("painel", "the panel"), ("barras", "the history's bars")):
            vs = [r[f"{passo} {campo}"] for r in rodadas]
            validos = [v for v in vs if v is not None]
            print(f"  last click to {texto} at rest on the last row: "
                  f"median {ms(statistics.median(validos) if len(validos) == len(vs) else None)}, "
                  f"runs {', '.join(ms(v) for v in vs)}")


main()
