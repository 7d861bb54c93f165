#!/usr/bin/env python3
"""The program end to end in the window, run under xvfb-run on the demo machine with
a data folder of its own: the hook relatorio.js tests a disk and makes its report
from the test screen; here the written file and the request to open it are checked.
Usage: relatorio.py <kestrune binary> <checkout>."""
import os
import re
import subprocess
import sys
import tempfile
import time

PROGRAMA, RAIZ = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
AQUI = os.path.join(RAIZ, "testes", "janela")
# The tested disk's model as the report's file name writes it.
MODELO_NO_NOME = "Haldor-HLD1000K7"
VERIFICACOES_DO_GANCHO = ("disco listado", "tela de teste", "resultado", "dialogo com o teste",
                          "relatorio gerado", "um relatorio", "alemao sem novo teste")
falhas = []


def checar(nome, condicao, detalhe=""):
    print(("ok " if condicao else "FALHA ") + nome + ("" if condicao else ": " + str(detalhe)), flush=True)
    if not condicao:
        falhas.append(nome)


def escrever(caminho, texto, modo=0o644):
    with open(caminho, "w") as f:
        f.write(texto)
    os.chmod(caminho, modo)


def preparar(dados):
    """The hook (shared part first) and an xdg-open that writes down its arguments."""
    gancho = os.path.join(dados, "gancho.js")
    partes = []
    for parte in ("comum.js", "relatorio.js"):
        with open(os.path.join(AQUI, parte)) as p:
            partes.append(p.read())
    escrever(gancho, "\n".join(partes))
    bin_falso = os.path.join(dados, "bin")
    os.makedirs(bin_falso)
    pedidos = os.path.join(dados, "xdg-open.txt")
    escrever(os.path.join(bin_falso, "xdg-open"), f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{pedidos}'\n", 0o755)
    env = dict(os.environ, APPDATA=dados, KESTRUNE_TESTE_JS=gancho, KESTRUNE_IDIOMA="en",
               KESTRUNE_MAQUINA=os.path.join(RAIZ, "exemplos", "maquina-demo.json"),
               PATH=bin_falso + os.pathsep + os.environ["PATH"])
    return env, pedidos


def rodar(env, dados):
    try:
        p = subprocess.run([PROGRAMA], env=env, cwd=dados, capture_output=True, text=True, timeout=300)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired as e:
        texto = lambda b: b.decode(errors="replace") if isinstance(b, bytes) else (b or "")
        return "timeout", texto(e.stdout), texto(e.stderr)


def esperar_arquivo(caminho, prazo=10):
    fim = time.time() + prazo
    while time.time() < fim and not os.path.exists(caminho):
        time.sleep(0.1)
    time.sleep(0.2)
    if not os.path.exists(caminho):
        return None
    with open(caminho) as f:
        return f.read()


def main():
    with tempfile.TemporaryDirectory() as dados:
        env, pedidos = preparar(dados)
        inicio = int(time.time())
        codigo, saida, erros = rodar(env, dados)
        fim = int(time.time())
        linhas = saida.splitlines()
        for l in linhas:
            if l.startswith("falha "):
                checar("gancho: " + l[len("falha "):], False)
        relatados = {l[len("ok "):] for l in linhas if l.startswith("ok ")}
        for nome in VERIFICACOES_DO_GANCHO:
            checar("gancho: " + nome, nome in relatados, linhas)
        checar("sai com 0", codigo == 0, (codigo, erros[-2000:]))

        pasta = os.path.join(dados, "Talvenor", "Kestrune", "relatorios")
        arquivos = sorted(os.listdir(pasta)) if os.path.isdir(pasta) else []
        nome = re.compile(r"saude-" + re.escape(MODELO_NO_NOME) + r"-(\d+)\.html")
        certos = [a for a in arquivos if (m := nome.fullmatch(a)) and inicio <= int(m.group(1)) <= fim]
        checar("um relatorio saude-<modelo>-<segundos>.html", len(arquivos) == 1 and certos == arquivos,
               (arquivos, inicio, fim))
        if not certos:
            return 1
        caminho = os.path.join(pasta, certos[0])
        with open(caminho, encoding="utf-8") as f:
            html = f.read()
        checar("relatorio com o teste e o nome da loja", '<div class="mapa">' in html and "Oficina Sul" in html)
        # The core starts xdg-open without waiting for it.
        pedido = esperar_arquivo(pedidos)
        checar("xdg-open abriu exatamente esse arquivo", pedido == caminho + "\n", (pedido, caminho))
    print("falhas: " + ", ".join(falhas) if falhas else "todas as verificacoes passaram")
    return 1 if falhas else 0


sys.exit(main())
