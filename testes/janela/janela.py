#!/usr/bin/env python3
"""End-to-end tests of the window, run under xvfb-run: starts openbox, runs the
program with a test hook, drives it with xdotool and reads the window state
with xprop. Usage: janela.py <kestrune binary> <checkout>."""
import fcntl
import json
import os
import pwd
import queue
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import termios
import threading
import time

from historicos import historicos_longos

PROGRAMA, RAIZ = sys.argv[1], sys.argv[2]
AQUI = os.path.join(RAIZ, "testes", "janela")
falhas = []


def checar(nome, condicao, detalhe=""):
    print(("ok " if condicao else "FALHA ") + nome + ("" if condicao else ": " + str(detalhe)), flush=True)
    if not condicao:
        falhas.append(nome)


def x(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout.strip()


def gancho(pasta, nome):
    caminho = os.path.join(pasta, nome)
    with open(caminho, "w") as f:
        for parte in ("comum.js", nome):
            with open(os.path.join(AQUI, parte)) as p:
                f.write(p.read() + "\n")
    return caminho


class Execucao:
    """One run of the program on the demo machine with a hook. The stand-in
    xdg-open writes each request's arguments, one a line, into `pedidos`. With
    `terminal`, the program is started from a terminal of its own, as from a
    shell: it controls it, reads it and writes its errors there; what reaches
    the terminal is kept in `do_terminal`."""

    def __init__(self, dados, gancho_js, maquina=os.path.join(RAIZ, "exemplos", "maquina-demo.json"),
                 ambiente=None, terminal=False):
        bin_falso = os.path.join(dados, "bin")
        os.makedirs(bin_falso, exist_ok=True)
        self.pedidos = os.path.join(dados, "xdg-open.txt")
        with open(os.path.join(bin_falso, "xdg-open"), "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> {shlex.quote(self.pedidos)}\n")
        os.chmod(os.path.join(bin_falso, "xdg-open"), 0o755)
        dono = os.stat(dados)
        for item in (bin_falso, os.path.join(bin_falso, "xdg-open")):
            os.chown(item, dono.st_uid, dono.st_gid)
        env = dict(os.environ, APPDATA=dados, KESTRUNE_TESTE_JS=gancho_js, KESTRUNE_MAQUINA=maquina,
                   PATH=bin_falso + ":" + os.environ["PATH"], KESTRUNE_IDIOMA="en")
        env.update(ambiente or {})
        env = {k: v for k, v in env.items() if v is not None}
        opcoes, self.terminal, self.lendo_o_terminal = {}, None, None
        if terminal:
            mestre, escravo = os.openpty()
            self.terminal, self.dispositivo = os.ttyname(escravo), os.fstat(escravo).st_rdev
            # The hook's lines stay on the pipe.
            opcoes = dict(stdin=escravo, stderr=escravo, start_new_session=True,
                          preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        self.p = subprocess.Popen([PROGRAMA], env=env, stdout=subprocess.PIPE, text=True, cwd=dados, **opcoes)
        if terminal:
            os.close(escravo)
            self.do_terminal = bytearray()
            # Read all along, so that the terminal never fills and holds the program up.
            self.lendo_o_terminal = threading.Thread(target=self._ler_o_terminal, args=(mestre,), daemon=True)
            self.lendo_o_terminal.start()
        self.linhas = []
        # Read on a thread of its own, so that waiting for a line can give up.
        self.saida = queue.Queue()
        threading.Thread(target=self._ler, daemon=True).start()
        self.lida = False

    def _ler(self):
        for l in self.p.stdout:
            self.saida.put(l.rstrip("\n"))
        self.saida.put(None)

    def _ler_o_terminal(self, mestre):
        # Until nobody holds the far end any more (EIO).
        try:
            while bloco := os.read(mestre, 4096):
                self.do_terminal += bloco
        except OSError:
            pass
        os.close(mestre)

    def _proxima(self, prazo):
        """The next line of output; None at its end or after `prazo` seconds."""
        if self.lida:
            return None
        try:
            l = self.saida.get(timeout=max(prazo, 0))
        except queue.Empty:
            return None
        if l is None:
            self.lida = True
        else:
            self.linhas.append(l)
        return l

    def linha(self, comeco, prazo=60):
        fim = time.time() + prazo
        while (l := self._proxima(fim - time.time())) is not None:
            if l.startswith(comeco) or l.startswith("falha hook"):
                return l
        return None

    def fim(self, prazo=30):
        try:
            self.p.wait(timeout=prazo)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
        while self._proxima(10) is not None:
            pass
        if self.lendo_o_terminal:
            self.lendo_o_terminal.join(10)
        return self.p.returncode


def pagina(pasta, dados):
    js = gancho(pasta, "pagina.js")
    e = Execucao(dados, js)
    codigo = e.fim(120)
    for l in e.linhas:
        if l.startswith("ok ") or l.startswith("falha "):
            checar("pagina " + l.split(":")[0][len("ok "):] if l.startswith("ok") else "pagina " + l, l.startswith("ok "), l)
    checar("pagina sai com 0", codigo == 0, codigo)
    nomes = [l.split(" ")[1].rstrip(":") for l in e.linhas if l.startswith(("ok ", "falha "))]
    for esperado in ("protocolo", "seguro", "titulo", "raiz", "primeiros", "linhas", "chave", "gancho-1", "gancho-5",
                     "chave-guardada", "politica", "progresso", "permissoes", "window.open", "navegacao"):
        checar("pagina checou " + esperado, esperado in nomes, e.linhas)
    escolhido = [l for l in e.linhas if l.startswith("tema-escolhido ")]
    # The theme chosen in this run is in effect in the next (persistent profile).
    e2 = Execucao(dados, js)
    e2.fim(120)
    inicial = [l for l in e2.linhas if l.startswith("tema ")]
    checar("tema persiste", escolhido and inicial and
           inicial[0].split()[1:] == escolhido[0].split()[1:], (escolhido, inicial))


def ler_quando_houver(caminho, prazo=10):
    """The text of a file that another process writes without being waited for."""
    fim = time.time() + prazo
    while time.time() < fim and not os.path.exists(caminho):
        time.sleep(0.1)
    time.sleep(0.2)
    if not os.path.exists(caminho):
        return None
    with open(caminho, encoding="utf-8") as f:
        return f.read()


def relatorio(pasta, dados):
    """The whole program: a quick test on a demo disk, its report made from the
    test screen, then the result's texts in German without a new test."""
    inicio = int(time.time())
    e = Execucao(dados, gancho(pasta, "relatorio.js"))
    codigo = e.fim(300)
    fim = int(time.time())
    for l in e.linhas:
        if l.startswith("falha "):
            checar("relatorio " + l, False)
    relatados = {l[len("ok "):] for l in e.linhas if l.startswith("ok ")}
    for esperado in ("disco listado", "tela de teste", "resultado", "dialogo com o teste",
                     "relatorio gerado", "um relatorio", "alemao sem novo teste"):
        checar("relatorio checou " + esperado, esperado in relatados, e.linhas)
    checar("relatorio sai com 0", codigo == 0, codigo)

    relatorios = os.path.join(dados, "Talvenor", "Kestrune", "relatorios")
    arquivos = sorted(os.listdir(relatorios)) if os.path.isdir(relatorios) else []
    # The tested disk is "Haldor HLD1000K7"; the name keeps the time of writing in seconds.
    nome = re.compile(r"saude-Haldor-HLD1000K7-(\d+)\.html")
    certos = [a for a in arquivos if (m := nome.fullmatch(a)) and inicio <= int(m.group(1)) <= fim]
    checar("relatorio saude-<modelo>-<segundos>.html", len(certos) == 1 and certos == arquivos,
           (arquivos, inicio, fim))
    if certos:
        caminho = os.path.join(relatorios, certos[0])
        with open(caminho, encoding="utf-8") as f:
            html = f.read()
        checar("relatorio com o teste e a loja", '<div class="mapa">' in html and "Oficina Sul" in html)
        pedidos = ler_quando_houver(e.pedidos)
        checar("xdg-open pediu so esse arquivo", pedidos == caminho + "\n", (pedidos, caminho))
    png = os.path.join(dados, "teste.png")
    if os.path.exists(png):
        shutil.copy(png, "janela-teste.png")
        print("screenshot: " + os.path.abspath("janela-teste.png"))


def linhas_do_gancho(e, nome):
    """Every check the hook reported, under `nome`."""
    for l in e.linhas:
        if l.startswith(("ok ", "falha ")):
            checar(nome + " " + l[l.index(" ") + 1:], l.startswith("ok "), l)


def com_historico_longo(pasta, dados, nome, verificacoes):
    """Runs the hook `<nome>.js` with disk 0's history 400 readings long; it
    must report `verificacoes` checks, all passed, and end with 0."""
    historicos_longos(os.path.dirname(PROGRAMA), RAIZ, dados, {0})
    e = Execucao(dados, gancho(pasta, nome + ".js"))
    codigo = e.fim(300)
    linhas_do_gancho(e, nome)
    checar(nome + " checou tudo", sum(l.startswith("ok ") for l in e.linhas) == verificacoes, e.linhas)
    checar(nome + " sai com 0", codigo == 0, codigo)


def estresse(pasta, dados):
    """Large replies in a row: the window must stay up through them all."""
    com_historico_longo(pasta, dados, "estresse", 3)


def contexto(pasta, dados):
    """Replies held back past the time WebKit keeps its script context unused,
    around the shell's one-second limit, and hundreds of equal ones in a row."""
    com_historico_longo(pasta, dados, "contexto", 3)


def campos_de_stat(pid):
    """The fields of /proc/<pid>/stat from the state on (field 3), read after the
    name, which may hold spaces and parentheses."""
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()


def uids(pid):
    """The real, effective, saved and filesystem user ids of a process."""
    with open(f"/proc/{pid}/status") as f:
        return next((l.split()[1:] for l in f if l.startswith("Uid:")), [])


def processos(filtro):
    """The pids of the processes alive now for which `filtro(pid)` holds; those that end
    while looked at are left out."""
    vistos = []
    for nome in os.listdir("/proc"):
        try:
            if nome.isdigit() and filtro(int(nome)):
                vistos.append(int(nome))
        except OSError:
            pass
    return vistos


def pid_da_janela(pid):
    """The process that holds the window of the program started as `pid`. Root's
    run for someone else splits: the window is then root's child, running as the
    person; otherwise it is `pid` itself."""
    try:
        dono = uids(pid)[0]
    except OSError:
        return pid
    filhos = processos(lambda p: campos_de_stat(p)[1] == str(pid) and uids(p)[0] != dono)
    return filhos[0] if filhos else pid


def janela_id(pid):
    for _ in range(100):
        ids = x("xdotool", "search", "--pid", str(pid_da_janela(pid)), "--name", "^Kestrune$").split()
        if ids:
            return ids[-1]
        time.sleep(0.1)
    return None


def geometria(w):
    g = dict(l.split("=") for l in x("xdotool", "getwindowgeometry", "--shell", w).splitlines() if "=" in l)
    return {k: int(v) for k, v in g.items() if k in ("X", "Y", "WIDTH", "HEIGHT")}


def estado(w):
    return x("xprop", "-id", w, "_NET_WM_STATE")


def esperar(f, prazo=10):
    fim = time.time() + prazo
    while time.time() < fim:
        if f():
            return True
        time.sleep(0.1)
    return False


def relatado(e, comeco, nome):
    """The JSON that the hook reports in its line `comeco <json>`, checked as
    `nome`; None, the program killed, when the line does not come."""
    l = e.linha(comeco)
    checar(nome, l and l.startswith(comeco), e.linhas)
    if not l or not l.startswith(comeco):
        e.p.kill()
        return None
    return json.loads(l[len(comeco):])


def gerente(pasta, dados):
    e = Execucao(dados, gancho(pasta, "gerente.js"))
    pontos = relatado(e, "pontos ", "gerente pontos")
    if pontos is None:
        return
    w = janela_id(e.p.pid)
    g = geometria(w)
    tela = [int(v) for v in x("xdotool", "getdisplaygeometry").split()]
    # Without a compositor the resize edges are a plain border around the page.
    borda = (g["WIDTH"] - pontos["vista"][0]) // 2
    checar("abre 1280x800", pontos["vista"] == [1280, 800] and g["HEIGHT"] - 2 * borda == 800, (g, pontos))
    checar("abre centrada", abs(g["X"] + g["WIDTH"] // 2 - tela[0] // 2) <= 2 and
           abs(g["Y"] + g["HEIGHT"] // 2 - tela[1] // 2) <= 2, (g, tela))

    def clicar(ponto, vezes=1, da_direita=False):
        # Apart from the last click by more than the double-click time.
        time.sleep(0.8)
        gg = geometria(w)
        b = 0 if "MAXIMIZED_VERT" in estado(w) else borda
        px = gg["WIDTH"] - b - (pontos["vista"][0] - ponto[0]) if da_direita else b + ponto[0]
        x("xdotool", "mousemove", str(gg["X"] + px), str(gg["Y"] + b + ponto[1]))
        time.sleep(0.2)
        x("xdotool", "click", "--repeat", str(vezes), "--delay", "120", "1")

    maximizada = lambda: "MAXIMIZED_VERT" in estado(w)
    clicar(pontos["maximizar"], da_direita=True)
    checar("toggle_maximize maximiza", esperar(maximizada), estado(w))
    clicar(pontos["maximizar"], da_direita=True)
    checar("toggle_maximize restaura", esperar(lambda: not maximizada()), estado(w))
    clicar(pontos["vazio"], 2)
    checar("duplo clique na barra maximiza", esperar(maximizada), estado(w))
    clicar(pontos["vazio"], 2)
    checar("duplo clique na barra restaura", esperar(lambda: not maximizada()), estado(w))
    clicar(pontos["marca"], 2)
    checar("duplo clique na marca nada faz", not esperar(maximizada, 1.5), estado(w))

    antes = geometria(w)
    x("xdotool", "mousemove", str(antes["X"] + borda + pontos["vazio"][0]),
      str(antes["Y"] + borda + pontos["vazio"][1]))
    time.sleep(0.2)
    x("xdotool", "mousedown", "1")
    # The press reaches the window shell through the web process before the move.
    time.sleep(2)
    for passo in range(1, 11):
        x("xdotool", "mousemove_relative", "--", "-8", "6")
        time.sleep(0.05)
    x("xdotool", "mouseup", "1")
    checar("arrastar move", esperar(lambda: geometria(w)["X"] < antes["X"] - 40 and geometria(w)["Y"] > antes["Y"] + 30),
           (antes, geometria(w)))

    x("xdotool", "windowsize", w, "800", "400")
    time.sleep(1)
    g = geometria(w)
    checar("minimo 1024x560", g["WIDTH"] >= 1024 and g["HEIGHT"] >= 560, g)

    clicar(pontos["minimizar"], da_direita=True)
    checar("minimize", esperar(lambda: "HIDDEN" in estado(w)), estado(w))
    x("xdotool", "windowactivate", w)
    esperar(lambda: "HIDDEN" not in estado(w))
    time.sleep(0.5)
    clicar(pontos["fechar"], da_direita=True)
    checar("close sai com 0", e.fim(15) == 0, e.p.returncode)


def ponto_na_tela(w, ponto, vista):
    """Where a point of the page is on the screen; the window is not maximised and
    its resize edges are a plain border around the page."""
    g = geometria(w)
    borda = (g["WIDTH"] - vista[0]) // 2
    return str(g["X"] + borda + ponto[0]), str(g["Y"] + borda + ponto[1])


CLIQUES = 200


def cliques(pasta, dados):
    """A few hundred real clicks between two disks with long histories."""
    historicos_longos(os.path.dirname(PROGRAMA), RAIZ, dados, {0, 4})
    e = Execucao(dados, gancho(pasta, "cliques.js"))
    pontos = relatado(e, "linhas ", "cliques linhas")
    if pontos is None:
        return
    w = janela_id(e.p.pid)
    checar("cliques duas linhas", len(pontos["linhas"]) == 2, pontos)
    telas = [ponto_na_tela(w, p, pontos["vista"]) for p in pontos["linhas"]]
    # Each click waits until the panel shows its disk, as a person sees the screen
    # change; a click the window never passed on is made again.
    perdidos = 0
    for i in range(CLIQUES):
        if e.p.poll() is not None:
            break
        x("xdotool", "mousemove", *telas[i % 2], "click", "1")
        while e.linha("clique ", 3) is None and perdidos < 10:
            perdidos += 1
            x("xdotool", "mousemove", *telas[i % 2], "click", "1")
    checar("cliques todos vistos", perdidos < 10, perdidos)
    x("xdotool", "key", "Pause")
    l = e.linha("carregados ", 10)
    # Every click changes the disk, and so loads its history, but for the few made again.
    carregados = int(l.split()[1]) if l and l.startswith("carregados ") else 0
    checar("cliques carregam historicos", carregados >= CLIQUES - perdidos, (carregados, perdidos))
    codigo = e.fim(60)
    linhas_do_gancho(e, "cliques")
    checar("cliques sai com 0", codigo == 0, (codigo, e.linhas[-5:]))


def parar(pasta, dados):
    """Stop, clicked for real, ends a running complete test of a demo disk."""
    e = Execucao(dados, gancho(pasta, "parar.js"))
    pontos = relatado(e, "parar ", "parar botao")
    if pontos is not None:
        x("xdotool", "mousemove", *ponto_na_tela(janela_id(e.p.pid), pontos["ponto"], pontos["vista"]),
          "click", "1")
    codigo = e.fim(60)
    linhas_do_gancho(e, "parar")
    checar("parar checou tudo", sum(l.startswith("ok ") for l in e.linhas) == 2, e.linhas)
    checar("parar sai com 0", codigo == 0, codigo)
    png = os.path.join(dados, "parado.png")
    if os.path.exists(png):
        shutil.copy(png, "janela-parado.png")
        print("screenshot: " + os.path.abspath("janela-parado.png"))


class UsuarioDescartavel:
    """A user made for one test and removed after it, whatever happens."""

    def __init__(self):
        self.nome = "kestrune-j%d" % os.getpid()
        subprocess.run(["useradd", "-M", "-s", "/usr/sbin/nologin", self.nome], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        entrada = pwd.getpwnam(self.nome)
        self.uid, self.gid = entrada.pw_uid, entrada.pw_gid

    def __enter__(self):
        return self

    def __exit__(self, *_):
        subprocess.run(["userdel", self.nome], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def foto(pasta, dados):
    """testes/janela/foto.js: the disk screen in janela.png, kept for a person to look at.
    As root, the data folder's base is a throwaway user's, as with `sudo -E` from their session:
    the window becomes that person for good and works, whatever they put in their base; here
    their Talvenor links into a folder of root's and they hold a lock on the base while the
    window starts. Nothing lands in root's folder, and nothing in their home is root's. The run is
    started from a terminal of root's, which none of the person's processes may hold."""
    if os.geteuid() != 0:
        print("skipped: the window run for someone else needs root and a throwaway user")
        foto_da_janela(dados)
        return
    with UsuarioDescartavel() as pessoa:
        os.chmod(pasta, 0o711)  # the person may pass through to their base, as to a home
        os.chown(dados, pessoa.uid, pessoa.gid)
        do_root = tempfile.mkdtemp(dir=pasta)
        os.chmod(do_root, 0o700)
        talvenor = os.path.join(dados, "Talvenor")
        os.symlink(do_root, talvenor)
        os.lchown(talvenor, pessoa.uid, pessoa.gid)
        trava = os.open(dados, os.O_RDONLY | os.O_DIRECTORY)
        fcntl.flock(trava, fcntl.LOCK_EX)
        try:
            e = foto_da_janela(dados, aberta=lambda e: terminais(e, pessoa.uid), terminal=True,
                               **legivel_pela_pessoa(pasta, dados, pessoa))
        finally:
            os.close(trava)
        checar("a janela roda como a pessoa", e.ids == [str(pessoa.uid)] * 4, e.ids)
        tty_do_root, da_pessoa = e.aberta or (None, {})
        # That root's process holds the terminal and that the window and WebKit's processes were
        # looked at is what gives the two checks after these their meaning.
        checar("o processo do root tem o terminal", tty_do_root == e.dispositivo, (tty_do_root, e.dispositivo))
        checar("vistos a janela e os processos do WebKit da pessoa", e.janela in da_pessoa and
               DO_WEBKIT <= {nome for nome, _, _ in da_pessoa.values()}, da_pessoa)
        com_terminal = {pid: visto for pid, visto in da_pessoa.items() if visto[1] != 0}
        checar("nenhum processo da pessoa tem o terminal do root", com_terminal == {}, com_terminal)
        abrem = {pid: visto for pid, visto in da_pessoa.items() if visto[2]}
        checar("nenhum processo da pessoa abre o terminal do root", abrem == {}, abrem)
        checar("nenhum ESC chega ao terminal", b"\x1b" not in e.do_terminal, bytes(e.do_terminal))
        checar("nada escrito pelo link em Talvenor", os.listdir(do_root) == [], os.listdir(do_root))
        checar("o link em Talvenor fica onde estava", os.path.islink(talvenor), os.listdir(dados))
        do_root_na_casa = [c for c in itens(dados) if os.lstat(c).st_uid != pessoa.uid]
        checar("nada do root na casa da pessoa", do_root_na_casa == [], do_root_na_casa)
        print("na casa da pessoa: " + " ".join(sorted(os.listdir(dados))))


def itens(pasta):
    """Every item below `pasta`, links unfollowed."""
    for raiz, pastas, arquivos in os.walk(pasta):
        for nome in pastas + arquivos:
            yield os.path.join(raiz, nome)


def legivel_pela_pessoa(pasta, dados, pessoa):
    """What the window reads as the person, where they may read it: the demo machine and the hook
    in a folder anyone may read, and the display's key in their home. Their home is the base, and
    the run has no runtime folder, so that GTK makes its cache in their home."""
    comum = tempfile.mkdtemp(dir=pasta)
    os.chmod(comum, 0o755)
    copias = {}
    for origem in (os.path.join(RAIZ, "exemplos", "maquina-demo.json"), os.path.join(AQUI, "foto.js")):
        copias[os.path.basename(origem)] = shutil.copy(origem, comum)
        os.chmod(copias[os.path.basename(origem)], 0o644)
    ambiente = {"HOME": dados, "XDG_RUNTIME_DIR": None, "XDG_CACHE_HOME": None, "XDG_CONFIG_HOME": None}
    if os.environ.get("XAUTHORITY"):
        chave = shutil.copy(os.environ["XAUTHORITY"], os.path.join(dados, ".Xauthority"))
        os.chown(chave, pessoa.uid, pessoa.gid)
        ambiente["XAUTHORITY"] = chave
    return {"gancho_js": copias["foto.js"], "maquina": copias["maquina-demo.json"], "ambiente": ambiente}


# The names of WebKit's processes, as the kernel keeps them (15 characters).
DO_WEBKIT = {"WebKitWebProcess"[:15], "WebKitNetworkProcess"[:15]}


def descritores_em(pid, caminho):
    """The descriptors of process `pid` open on the file at `caminho`."""
    fds = []
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            if os.readlink(f"/proc/{pid}/fd/{fd}") == caminho:
                fds.append(int(fd))
        except OSError:
            pass
    return fds


def terminais(e, uid):
    """While the window of run `e` is up: the controlling terminal (its number, 0 for none) of the
    process started, and, by pid, every process of user `uid` with its name, controlling terminal
    and descriptors on the run's terminal. The user's processes are looked at until WebKit's have
    started, or for a few seconds."""
    do_iniciado = int(campos_de_stat(e.p.pid)[4])
    vistos = {}
    fim = time.time() + 10
    while time.time() < fim and e.p.poll() is None:
        for pid in processos(lambda p: uids(p)[0] == str(uid)):
            try:
                with open(f"/proc/{pid}/comm") as f:
                    nome = f.read().strip()
                vistos[pid] = (nome, int(campos_de_stat(pid)[4]), descritores_em(pid, e.terminal))
            except OSError:
                pass  # ended meanwhile
        if DO_WEBKIT <= {nome for nome, _, _ in vistos.values()}:
            break
        time.sleep(0.1)
    return do_iniciado, vistos


def foto_da_janela(dados, gancho_js=os.path.join(AQUI, "foto.js"), aberta=None, **opcoes):
    """The run of foto.js; what `aberta(e)` finds while the window is up is kept in `e.aberta`."""
    e = Execucao(dados, gancho_js, **opcoes)
    e.ids, e.janela, e.aberta = [], None, None
    # Once its window is up, the program is whoever it runs as for good.
    if janela_id(e.p.pid):
        e.janela = pid_da_janela(e.p.pid)
        e.ids = uids(e.janela)
        if aberta:
            e.aberta = aberta(e)
    codigo = e.fim(60)
    png = os.path.join(dados, "janela.png")
    checar("foto sai com 0", codigo == 0, (codigo, e.linhas))
    checar("foto escreve janela.png", os.path.getsize(png) > 10000 if os.path.exists(png) else False)
    if os.path.exists(png):
        shutil.copy(png, "janela.png")
        print("screenshot: " + os.path.abspath("janela.png"))
    return e


def main():
    if not shutil.which("openbox") or not shutil.which("xdotool"):
        print("openbox or xdotool missing")
        return 77
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        with tempfile.TemporaryDirectory() as pasta:
            for teste in (foto, pagina, gerente, relatorio, estresse, contexto, cliques, parar):
                dados = tempfile.mkdtemp(dir=pasta)
                teste(pasta, dados)
    finally:
        wm.terminate()
    print("falhas: " + ", ".join(falhas) if falhas else "todas as verificacoes passaram")
    return 1 if falhas else 0


sys.exit(main())
