# Kestrune: Texte der Bildschirme. Die Diagnose, die Namen der Attribute und das Ergebnis des Lesetests stammen aus
# saude.ftl (die Bildschirme lesen beide Dateien).

## Obere Leiste

tb-garantia = Nur lesen · auf Ihre Datenträger wird nichts geschrieben
tb-idioma = Sprache
tb-tema = Helles/dunkles Design
tb-minimizar = Minimieren
tb-maximizar = Maximieren
tb-fechar = Schließen
tipo-disco-usb = USB-Datenträger

## Laufwerke

discos-eyebrow = Zustand der Datenträger
discos-lendo = Datenträger werden gelesen…
discos-problemas = { $n ->
    [one] { $qtd } Datenträger braucht Aufmerksamkeit
   *[other] { $qtd } Datenträger brauchen Aufmerksamkeit
}
discos-saudaveis = Ihre Datenträger sind in gutem Zustand
discos-lead = Was jeder Datenträger über seinen eigenen Zustand meldet, in einfachen Worten erklärt, mit dem, was zu tun ist. Auf die Datenträger wird nichts geschrieben.
discos-verificar = Erneut prüfen
discos-aviso-b = Die Prüfung beim Computerstart hat ein Problem gefunden.
discos-aviso = Unten sehen Sie, welcher Datenträger sich verschlechtert hat und was jetzt zu tun ist.
discos-sem-admin = Kestrune ist nicht als Administrator geöffnet, und ohne das lässt Windows den Zustand der Datenträger nicht lesen. Schließen Sie Kestrune und öffnen Sie es erneut über die Verknüpfung (Windows fragt nach der Berechtigung).
discos-lista = Datenträger
discos-consultando = S.M.A.R.T. jedes Datenträgers wird abgefragt…
discos-nenhum = Keine Datenträger gefunden
discos-nenhum-d = Prüfen Sie, ob Kestrune als Administrator geöffnet ist.
discos-piorou = verschlechtert
discos-escolha = Wählen Sie links einen Datenträger.
discos-versao = Version { $versao }

## Laufwerksansicht

painel-sistema = Systemdatenträger
met-temperatura = Temperatur
met-temperatura-h = normal bis { $limite } °C
met-horas = Betriebsstunden
met-horas-h = { $n ->
    [one] etwa { $qtd } Tag in Betrieb
   *[other] etwa { $qtd } Tage in Betrieb
}
met-vida = Verbleibende Lebensdauer
met-vida-h = Schätzung der SSD selbst
met-setores = Defekte Sektoren
met-setores-h = ersetzt, wartend oder unlesbar
met-erros = Datenfehler
met-erros-h = Daten, die der Datenträger nicht lesen oder prüfen konnte
met-nenhum = bisher keine
met-gravado = Insgesamt geschrieben
met-gravado-h = über die gesamte Lebensdauer
copiar-titulo = Kopieren Sie Ihre Dateien jetzt
copiar-texto = Dieser Datenträger kann jederzeit ausfallen. Kopieren Sie vor allem anderen Ihre wichtigen Dateien auf einen anderen Datenträger; die Programme unten helfen dabei.
copiar-backup = Mit Ferrowick kopieren
copiar-rescue = Dateien weg? Quillary
painel-testar = Lesetest starten
painel-relatorio = Bericht erstellen
det-titulo = Technische Details
det-serie = Seriennummer { $serie }
det-firmware = Firmware { $firmware }
det-lido-gravado = Gelesen / geschrieben
hist-leituras = { $n ->
    [one] { $qtd } Prüfung
   *[other] { $qtd } Prüfungen
}
hist-desde = seit { $data }
hist-comparado = verglichen mit { $data }
hist-linha = Zustand bei jeder Prüfung
hist-subiram = Die Defekte sind seit der ersten Prüfung um { $qtd } gestiegen. Eine Zahl, die nur steigt, ist ein Zeichen dafür, dass der Datenträger schlechter wird.
hist-parados = Die Defekte sind seit der ersten Prüfung nicht gestiegen.
hist-nao-gravada = Diese Prüfung wurde nicht im Verlauf gespeichert ({ $erro }).
aviso-titulo = Prüfung beim Computerstart
aviso-texto = Zwei Minuten nach Ihrer Anmeldung bei Windows prüft Kestrune still die Datenträger und meldet sich nur, wenn sich einer verschlechtert hat.

## Lesetest

teste-voltar = Zurück zu den Datenträgern
teste-eyebrow = Lesetest
teste-lead = Kestrune liest den Datenträger, ohne etwas zu schreiben. Abschnitte, die langsam oder gar nicht lesbar sind, zeigen, wo der Datenträger nachlässt.
teste-tipo = Art des Tests
teste-rapido = Schneller Test
teste-rapido-d = Liest { $pontos } Stellen, verteilt über den ganzen Datenträger vom Anfang bis zum Ende. Dauert etwa eine Minute und zeigt schon, ob es größere defekte Abschnitte gibt.
teste-completo = Vollständiger Test
teste-completo-d = Liest den ganzen Datenträger vom Anfang bis zum Ende. Bei einem großen Datenträger kann das Stunden dauern, dafür findet er jeden langsamen oder unlesbaren Abschnitt.
teste-critico = Dieser Datenträger ist in kritischem Zustand. Ihn ganz zu lesen belastet ihn stundenlang: Kopieren Sie zuerst Ihre wichtigen Dateien oder wählen Sie den schnellen Test.
teste-comecar = Test starten
teste-lendo-amostras = Stichproben über den ganzen Datenträger werden gelesen…
teste-lendo-tudo = Der ganze Datenträger wird gelesen…
teste-lidos-em = { $lido } gelesen in { $tempo }
teste-interrompido = vor dem Ende abgebrochen
teste-faltam = noch etwa { $tempo }
teste-comecando = wird gestartet…
teste-parar = Abbrechen
teste-lido = Gelesen
teste-velocidade = Geschwindigkeit
teste-lentos = Langsame Abschnitte
teste-nao-leram = Unlesbare Abschnitte
mapa-titulo = Karte des Datenträgers
mapa-sentido = Anfang des Datenträgers → Ende des Datenträgers
mapa-ok = In Ordnung
mapa-lento = Langsam
mapa-muito-lento = Sehr langsam
mapa-erro = Lesefehler
mapa-nao-lido = Nicht gelesen
teste-fim-erros = Einige Abschnitte des Datenträgers ließen sich nicht lesen. Dateien darin können beschädigt sein: Kopieren Sie Ihre wichtigen Dateien jetzt auf einen anderen Datenträger.
teste-fim-lentos = Einige Abschnitte wurden langsam gelesen, aber alle ließen sich lesen. Langsamkeit allein ist kein Defekt; wenn die Zahl der langsamen Abschnitte wächst, nutzt sich der Datenträger ab.
teste-fim-ok = Alle gelesenen Abschnitte haben normal und ohne Fehler geantwortet.
teste-fim-amostras = Der schnelle Test liest nur Stichproben; um den ganzen Datenträger zu prüfen, starten Sie den vollständigen Test.
teste-de-novo = Erneut testen
teste-relatorio = Bericht erstellen
teste-err-abrir = Windows hat nicht erlaubt, den Datenträger zum Lesen zu öffnen ({ $mensagem }). Schließen Sie Programme, die den Datenträger verwenden, und prüfen Sie, ob Kestrune als Administrator geöffnet ist.
teste-err-interno = Der Test wurde wegen eines unerwarteten Fehlers beendet ({ $mensagem }).

## Bericht

relp-titulo = Gesundheitsbericht
relp-texto = Kestrune erstellt eine Seite mit dem Zustand dieses Datenträgers, fertig zum Drucken oder Versenden, und öffnet sie.
relp-texto-com-teste = Kestrune erstellt eine Seite mit dem Zustand dieses Datenträgers und dem Ergebnis des Lesetests, fertig zum Drucken oder Versenden, und öffnet sie.
relp-loja = Erstellt von (Werkstatt oder Person)
relp-loja-ex = z. B. PC-Werkstatt Lindenhof
relp-cliente = Kunde
relp-cliente-ex = z. B. Jana Becker, Nimbra-Notebook
relp-pronto = Der Bericht wurde erstellt und geöffnet. Er bleibt im Berichtsordner gespeichert.
relp-pasta = Berichtsordner öffnen
relp-gerar = Bericht erstellen
relp-de-novo = Erneut erstellen
