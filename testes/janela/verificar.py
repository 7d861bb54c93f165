#!/usr/bin/env python3
"""The program's log-on check without a display. Usage: verificar.py <kestrune> <checkout>."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAMA, RAIZ = sys.argv[1], sys.argv[2]
falhas = []


def ambiente(maquina, **variaveis):
    """The environment of a run without a display on the machine `maquina`."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(KESTRUNE_MAQUINA=os.path.join(RAIZ, maquina), **variaveis)
    return env


def pasta_nova():
    """A folder of its own inside this run's temporary folder, which goes with it."""
    return tempfile.mkdtemp(dir=TEMPORARIA)


def rodar(maquina, *args, programa=PROGRAMA):
    dados = pasta_nova()
    p = subprocess.run([programa, *args], env=ambiente(maquina, APPDATA=dados), capture_output=True, text=True,
                       timeout=60)
    historico = os.path.join(dados, "Talvenor", "Kestrune", "historico")
    arquivos = os.listdir(historico) if os.path.isdir(historico) else None
    return p.returncode, p.stdout, p.stderr, arquivos


def checar(nome, condicao, detalhe):
    print(("ok " if condicao else "FALHA ") + nome + ("" if condicao else ": " + repr(detalhe)))
    if not condicao:
        falhas.append(nome)


# The escapes of a desktop entry's string value.
ESCAPES = {"\\": "\\", "s": " ", "n": "\n", "t": "\t", "r": "\r"}
# One argument of an Exec line and the space after it: either whole in double quotes, where a
# backslash takes the next of " ` $ \ as it is, or bare, free of the characters that need quotes.
ARGUMENTO = re.compile(r'(?:"((?:[^"`$\\]|\\["`$\\])*)"|([^ \t\n"\'\\><~|&;$*?#()`]+))(?: |$)')


def argv_de_exec(valor):
    """The arguments a desktop session starts from an entry's Exec value: its escapes as a string
    undone, then its field codes (%% as %), then split into quoted or bare arguments. None if the
    value is malformed."""
    def escape(m):
        if m.group(1) not in ESCAPES:
            raise ValueError(m.group(0))
        return ESCAPES[m.group(1)]

    def codigo_de_campo(m):
        # The entry has no file or address to take: any code but %% is out of place.
        if m.group(1) != "%":
            raise ValueError(m.group(0))
        return "%"

    try:
        texto = re.sub(r"%(.)", codigo_de_campo, re.sub(r"\\(.)", escape, valor, flags=re.S), flags=re.S)
    except ValueError:
        return None
    argumentos, inicio = [], 0
    while inicio < len(texto):
        m = ARGUMENTO.match(texto, inicio)
        if not m:
            return None
        argumentos.append(re.sub(r"\\(.)", r"\1", m.group(1)) if m.group(1) is not None else m.group(2))
        inicio = m.end()
    return argumentos


def ligar(pasta_do_programa):
    """Turns the log-on on with the command-line tool in `pasta_do_programa`: its run and the path
    of the entry it writes."""
    config = pasta_nova()
    cmd = subprocess.run([os.path.join(pasta_do_programa, "kestrune-cmd"), "aviso_ao_ligar", '{"ligar":true}'],
                         env=ambiente(saudavel, APPDATA=pasta_nova(), XDG_CONFIG_HOME=config),
                         capture_output=True, text=True, timeout=60)
    return cmd, os.path.join(config, "autostart", "kestrune.desktop")


def historicos_em(dados, prazo):
    """The history files the check writes into `dados`, waiting up to `prazo` seconds for one."""
    historico = os.path.join(dados, "Talvenor", "Kestrune", "historico")
    fim = time.monotonic() + prazo
    while True:
        arquivos = [a for a in os.listdir(historico) if a.endswith(".json")] if os.path.isdir(historico) else []
        if arquivos or time.monotonic() > fim:
            return arquivos
        time.sleep(0.2)


def entrada_de_inicio(pasta_do_programa, nome):
    """Turns the log-on on from `pasta_do_programa` and runs the check as the session would start it
    from the entry written; checked as `nome`."""
    cmd, caminho = ligar(pasta_do_programa)
    checar(nome + ": aviso_ao_ligar liga", (cmd.returncode, cmd.stdout) == (0, "ok true\n"),
           (cmd.returncode, cmd.stdout, cmd.stderr))
    texto = open(caminho, encoding="utf-8").read() if os.path.exists(caminho) else ""
    execs = [l[len("Exec="):] for l in texto.splitlines() if l.startswith("Exec=")]
    argv = argv_de_exec(execs[0]) if len(execs) == 1 else None
    # The entry names the program beside the tool, by the path the tool was really started from.
    programa = os.path.join(os.path.dirname(os.path.realpath(os.path.join(pasta_do_programa, "kestrune-cmd"))),
                            "kestrune")
    checar(nome + ": Exec inicia kestrune --verificar", argv is not None and argv[0] == programa and
           os.path.samefile(argv[0], PROGRAMA) and argv[1:] == ["--verificar"], (texto, argv))
    if argv and os.path.exists(argv[0]):
        r = rodar(saudavel, *argv[1:], programa=argv[0])
        checar(nome + ": a verificacao da entrada roda e grava o historico",
               r[:3] == (0, "", "") and any(a.endswith(".json") for a in r[3] or []), r)
    # GLib, and so GNOME's session, reads the entry by rules of its own: it loads no entry whose
    # program it cannot find.
    if not shutil.which("gio"):
        print("skip " + nome + ": GLib inicia a entrada: gio (libglib2.0-bin) is not installed")
        return
    dados = pasta_nova()
    gio = subprocess.run(["gio", "launch", caminho], env=ambiente(saudavel, APPDATA=dados),
                         capture_output=True, text=True, timeout=60)
    checar(nome + ": GLib inicia a entrada e a verificacao grava o historico",
           gio.returncode == 0 and historicos_em(dados, 30), (gio.returncode, gio.stderr))


def entrada_recusada(pasta_do_programa, nome):
    """From a folder whose path no session could start the program from, switching on is refused
    with the reason, and no entry is written."""
    cmd, caminho = ligar(pasta_do_programa)
    checar(nome + ": aviso_ao_ligar recusa e diz por que",
           cmd.returncode != 0 and cmd.stdout.startswith('err "') and "'%'" in cmd.stdout,
           (cmd.returncode, cmd.stdout, cmd.stderr))
    checar(nome + ": nenhuma entrada escrita", not os.path.exists(os.path.dirname(caminho)), caminho)


def programas_em(prefixo):
    """A new folder named from `prefixo` beside the program, where the programs are linked, so that
    they are the same files."""
    pasta = tempfile.mkdtemp(prefix=prefixo, dir=os.path.dirname(PROGRAMA))
    for nome in ("kestrune", "kestrune-cmd"):
        os.link(os.path.join(os.path.dirname(PROGRAMA), nome), os.path.join(pasta, nome))
    return pasta


saudavel = "testes/fixtures/maquinas/saudavel.json"
demo = "exemplos/maquina-demo.json"
# Every folder the runs write in is made inside this one, removed at the end whatever happens.
with tempfile.TemporaryDirectory(prefix="kestrune-verificar-") as TEMPORARIA:
    r = rodar(saudavel, "--verificar")
    checar("saudavel: 0, nada escrito, historico gravado", r[:3] == (0, "", "") and r[3], r)
    r = rodar(demo, "--verificar")
    checar("demo: 101 e o erro do inicio", r[0] == 101 and r[2].startswith("erro ao iniciar o Kestrune: ")
           and r[2].count("\n") == 1 and r[3], r)
    r = rodar(saudavel, "--Verificar")
    checar("--Verificar: 101 sem historico", r[0] == 101 and r[3] is None, r)

    entrada_de_inicio(os.path.dirname(PROGRAMA), "entrada de inicio")
    # The same from a folder whose name holds every character the entry must quote or escape.
    estranha = programas_em('inicio "a" `b` $c \\d ')
    try:
        entrada_de_inicio(estranha, "entrada de inicio com aspas, $, ` e \\")
    finally:
        shutil.rmtree(estranha)
    com_por_cento = programas_em("prog 100%x ")
    try:
        entrada_recusada(com_por_cento, "entrada de inicio com %")
    finally:
        shutil.rmtree(com_por_cento)
sys.exit(1 if falhas else 0)
