#!/usr/bin/env python3
"""The program's log-on check without a display. Usage: verificar.py <kestrune> <checkout>."""
import os
import subprocess
import sys
import tempfile

PROGRAMA, RAIZ = sys.argv[1], sys.argv[2]
falhas = []


def rodar(maquina, *args):
    dados = tempfile.mkdtemp()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(APPDATA=dados, KESTRUNE_MAQUINA=os.path.join(RAIZ, maquina))
    p = subprocess.run([PROGRAMA, *args], env=env, capture_output=True, text=True, timeout=60)
    historico = os.path.join(dados, "Talvenor", "Kestrune", "historico")
    arquivos = os.listdir(historico) if os.path.isdir(historico) else None
    return p.returncode, p.stdout, p.stderr, arquivos


def checar(nome, condicao, detalhe):
    print(("ok " if condicao else "FALHA ") + nome + ("" if condicao else ": " + repr(detalhe)))
    if not condicao:
        falhas.append(nome)


saudavel = "testes/fixtures/maquinas/saudavel.json"
demo = "exemplos/maquina-demo.json"
r = rodar(saudavel, "--verificar")
checar("saudavel: 0, nada escrito, historico gravado", r[:3] == (0, "", "") and r[3], r)
r = rodar(demo, "--verificar")
checar("demo: 101 e o erro do inicio", r[0] == 101 and r[2].startswith("erro ao iniciar o Kestrune: ")
       and r[2].count("\n") == 1 and r[3], r)
r = rodar(saudavel, "--Verificar")
checar("--Verificar: 101 sem historico", r[0] == 101 and r[3] is None, r)
sys.exit(1 if falhas else 0)
