"""Long disk histories for the window tests and the window benchmarks."""
import json
import os
import subprocess


def historicos_longos(build, raiz, dados, discos):
    """Gives the demo machine's disks numbered `discos` a history of 400 readings,
    the most a history keeps, in the data folder `dados`; `build` holds the tools."""
    env = dict(os.environ, KESTRUNE_MAQUINA=os.path.join(raiz, "exemplos", "maquina-demo.json"))
    motor = os.path.join(build, "kestrune-motor")
    todos = json.loads(subprocess.run([motor, "discos"], env=env, capture_output=True, text=True).stdout)
    pasta = os.path.join(dados, "Talvenor", "Kestrune", "historico")
    os.makedirs(pasta, exist_ok=True)
    for d in (d for d in todos if d["numero"] in discos):
        registros = [{"quando": 1600000000 + 86400 * i, "estado": ("bom", "atencao")[i % 3 == 0],
                      "resumo": {"realocados": i, "pendentes": i % 7, "ilegiveis": 0, "nao_corrigidos": None,
                                 "erros_de_cabo": 3, "erros_de_midia": None, "temperatura": 30 + i % 9,
                                 "horas": 1000 + 24 * i, "vida_restante": None, "gravados": 123456789 + i}}
                     for i in range(400)]
        with open(os.path.join(pasta, f"disco-{d['id']}.json"), "w") as f:
            json.dump({"modelo": d["modelo"], "serie": d["serie"], "registros": registros}, f, indent=2)
