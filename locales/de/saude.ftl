# Kestrune: Texte der Gesundheitsprüfung für Datenträger.
# $n ist die Zahl, nach der sich die Pluralform richtet.
# $qtd ist dieselbe Zahl, bereits mit dem Tausendertrennzeichen der Sprache geschrieben.

## Zustände und Arten

estado-bom = Gut
estado-atencao = Achtung
estado-critico = Kritisch
estado-sem-dados = Keine Angaben
tipo-disco = Datenträger
disco-sem-nome = Datenträger ohne Namen
bus-cartao = Speicherkarte
bus-virtual = Virtuell
bus-outro = Sonstiger Anschluss

## Warum der Datenträger seinen Zustand nicht gemeldet hat

motivo-admin = Windows verlangt, dass Kestrune als Administrator geöffnet ist, damit es den Zustand der Datenträger lesen kann.
motivo-abrir = Windows hat das Öffnen des Datenträgers nicht erlaubt (Fehler { $erro }).
motivo-nvme-driver = Der NVMe-Treiber hat die Gesundheitsdaten dieses Datenträgers nicht geliefert.
motivo-usb = Das USB-Gehäuse oder der Adapter gibt die Gesundheitsdaten des Datenträgers nicht weiter.
motivo-cartao = Speicherkarten melden keine Gesundheitsdaten.
motivo-raid = Der Datenträger gehört zu einem RAID-Verbund, und dessen Controller gibt die Gesundheitsdaten nicht weiter.
motivo-virtual = Dies ist ein virtueller Datenträger; er hat keine eigenen Gesundheitsdaten.
motivo-sem-resposta = Der Datenträger hat auf die Abfrage seiner Gesundheitsdaten nicht geantwortet.

## Diagnose

diag-copie = Kopieren Sie Ihre wichtigen Dateien jetzt auf einen anderen Datenträger. Planen Sie danach den Austausch dieses Datenträgers ein.
diag-planeje = Planen Sie den Austausch des Datenträgers ein: Kaufen Sie einen neuen und übertragen Sie Ihre Dateien in Ruhe, solange dieser noch funktioniert.
diag-frase-critico = Dieser Datenträger kann jederzeit ausfallen. Sichern Sie Ihre Dateien sofort.
diag-frase-bom = Der Datenträger ist in gutem Zustand.
diag-frase-sem-dados = Der Zustand dieses Datenträgers ließ sich nicht lesen.
diag-sem-dados-motivo = Der Datenträger hat keine Gesundheitsdaten geliefert.
diag-sem-dados-titulo = Keine Gesundheitsdaten
diag-sem-dados-explicacao = { $motivo } Ohne diese Daten lässt sich nicht sagen, wie es um den Datenträger steht.
diag-sem-dados-fazer = Das heißt nicht, dass der Datenträger defekt ist. Sichern Sie Ihre wichtigen Dateien trotzdem regelmäßig; ein Lesetest kann zusätzlich Hinweise geben.
diag-alerta-titulo = Der Datenträger kündigt selbst einen Ausfall an
diag-alerta-explicacao = Die eingebaute Selbstüberwachung des Datenträgers (S.M.A.R.T.) sagt voraus, dass er bald ausfällt. Diese Warnung sollten Sie ernst nehmen.
diag-limite-titulo = „{ $nome }“ hat den Grenzwert des Herstellers erreicht
diag-limite-explicacao-defeito = Der Wert von „{ $nome }“ beträgt { $atual }, und ab { $limite } oder weniger gilt der Datenträger für den Hersteller als defekt. Das ist ein Zeichen für einen Schaden.
diag-limite-explicacao-desgaste = Der Wert von „{ $nome }“ beträgt { $atual }, und der Grenzwert des Herstellers liegt bei { $limite }. Das deutet auf Verschleiß durch Nutzung hin, nicht auf einen plötzlichen Defekt.
diag-limite-fazer-desgaste = Sichern Sie Ihre wichtigen Dateien, behalten Sie den Datenträger im Auge und planen Sie seinen Austausch ein.
diag-nvme-so-leitura-titulo = Der Datenträger lässt sich nur noch lesen
diag-nvme-so-leitura-explicacao = Die SSD hat sich selbst auf „nur lesen“ umgestellt, um Ihre Daten zu schützen. Neue Daten lassen sich darauf nicht mehr speichern.
diag-nvme-so-leitura-fazer = Kopieren Sie Ihre Dateien jetzt auf einen anderen Datenträger und ersetzen Sie die SSD.
diag-nvme-confiabilidade-titulo = Die SSD ist nicht mehr zuverlässig
diag-nvme-confiabilidade-explicacao = Die SSD meldet, dass ihre Zuverlässigkeit wegen Speicherfehlern oder interner Fehler gesunken ist.
diag-nvme-reserva-titulo = Die Ersatzreserve der SSD ist fast aufgebraucht
diag-nvme-reserva-explicacao = Von der Reserve, die verschlissene Speicherzellen ersetzt, sind noch { $reserva } % übrig; der Hersteller setzt die Untergrenze bei { $minima } %. Ist sie aufgebraucht, können Daten verloren gehen.
diag-nvme-erros-mais-titulo = { $n ->
    [one] { $qtd } neuer Datenfehler seit der letzten Prüfung
   *[other] { $qtd } neue Datenfehler seit der letzten Prüfung
}
diag-nvme-erros-titulo = { $n ->
    [one] { $qtd } Datenfehler ist auf der SSD aufgetreten
   *[other] { $qtd } Datenfehler sind auf der SSD aufgetreten
}
diag-nvme-erros-explicacao = Die SSD konnte Daten nicht fehlerfrei lesen oder schreiben. Dabei können Dateien beschädigt worden sein.
diag-nvme-erros-fazer = Sichern Sie Ihre wichtigen Dateien und prüfen Sie die SSD in einigen Tagen erneut. Kommen neue Fehler hinzu, ersetzen Sie sie.
diag-nvme-backup-titulo = Der Stromausfallschutz der SSD ist defekt
diag-nvme-backup-explicacao = Die SSD hat einen Schutz, der bei einem Stromausfall die Daten aus ihrem Zwischenspeicher rettet. Dieser Schutz funktioniert nicht mehr, deshalb können bei einem plötzlichen Stromausfall Daten verloren gehen.
diag-nvme-backup-fazer = Schalten Sie den Computer nie am Einschaltknopf oder am Stecker aus, sondern fahren Sie ihn immer über Windows herunter. Halten Sie eine aktuelle Kopie Ihrer Dateien bereit und planen Sie den Austausch der SSD ein.
diag-nvme-vida-titulo = Die SSD hat ihre vorgesehene Lebensdauer überschritten ({ $usado } % verbraucht)
diag-nvme-vida-explicacao = Die Schreibmenge, für die der Hersteller die SSD ausgelegt hat, ist erreicht. Sie kann noch eine Weile funktionieren, aber Fehler werden wahrscheinlicher.
diag-setores-aumentando-titulo = Die defekten Sektoren nehmen zu (+{ $qtd } seit der letzten Prüfung)
diag-setores-aumentando-explicacao = Seit der letzten Prüfung sind neue defekte Sektoren hinzugekommen. Ein Datenträger, der sich so verschlechtert, fällt oft bald ganz aus.
diag-muitos-setores-titulo = Sehr viele defekte Sektoren (insgesamt { $qtd })
diag-muitos-setores-explicacao = Der Datenträger hat bereits viele Stellen, die er nicht mehr zuverlässig lesen kann. Das ist ein Zeichen dafür, dass seine Oberfläche nachlässt.
diag-realocados-titulo = { $n ->
    [one] { $qtd } Sektor wurde durch die Reserve ersetzt
   *[other] { $qtd } Sektoren wurden durch die Reserve ersetzt
}
diag-realocados-explicacao = Der Datenträger hat beschädigte Stellen gefunden und durch Reservesektoren ersetzt. Wenige davon sind kein Grund zur Sorge, solange die Zahl nicht steigt.
diag-pendentes-titulo = { $n ->
    [one] { $qtd } Sektor wartet auf Ersatz
   *[other] { $qtd } Sektoren warten auf Ersatz
}
diag-pendentes-explicacao = Der Datenträger konnte diese Stellen nicht sicher lesen und ersetzt sie, sobald sie neu beschrieben werden. Die Daten, die dort lagen, können verloren sein.
diag-ilegiveis-titulo = { $n ->
    [one] { $qtd } Sektor ließ sich nicht lesen
   *[other] { $qtd } Sektoren ließen sich nicht lesen
}
diag-ilegiveis-explicacao = Bei seiner eigenen Prüfung konnte der Datenträger diese Stellen nicht lesen. Dateien, die dort liegen, können beschädigt sein.
diag-setores-fazer = Sichern Sie Ihre wichtigen Dateien und prüfen Sie den Datenträger in einigen Tagen erneut. Steigt die Zahl, ersetzen Sie ihn.
diag-nao-corrigidos-titulo = { $n ->
    [one] { $qtd } Fehler konnte nicht korrigiert werden
   *[other] { $qtd } Fehler konnten nicht korrigiert werden
}
diag-nao-corrigidos-explicacao = Der Datenträger hat Daten gelesen, die auch seine Fehlerkorrektur nicht retten konnte. Betroffene Dateien können beschädigt sein.
diag-nao-corrigidos-fazer = Sichern Sie Ihre wichtigen Dateien und öffnen Sie sie zur Probe. Ein Lesetest zeigt, ob es weitere schwache Stellen gibt.
diag-girar-titulo = { $n ->
    [one] Der Motor brauchte { $qtd } zusätzlichen Anlauf
   *[other] Der Motor brauchte { $qtd } zusätzliche Anläufe
}
diag-girar-explicacao = Die Scheiben der Festplatte kamen nicht beim ersten Versuch auf Touren. Ursache kann eine schwache Stromversorgung oder ein verschleißender Motor sein.
diag-girar-fazer = Prüfen Sie Netzteil und Stromkabel. Kommt es wieder vor, sichern Sie Ihre Dateien und planen Sie den Austausch der Festplatte ein.
diag-vida-titulo = Die SSD hat nur noch { $vida } % ihrer Lebensdauer übrig
diag-vida-critico-explicacao = Die Speicherzellen der SSD sind fast verbraucht. Bald kann sie Daten nicht mehr sicher speichern.
diag-vida-critico-fazer = Kopieren Sie Ihre Dateien jetzt auf einen anderen Datenträger und ersetzen Sie die SSD so bald wie möglich.
diag-vida-atencao-explicacao = Die SSD hat den größten Teil ihrer Schreibkapazität verbraucht. Sie funktioniert noch, nähert sich aber dem Ende ihrer Lebensdauer.
diag-cabo-subiu-titulo = Neue Übertragungsfehler am Kabel (+{ $qtd })
diag-cabo-subiu-explicacao = Seit der letzten Prüfung gab es neue Fehler bei der Übertragung zwischen Datenträger und Computer. Meist liegt das an einem lockeren oder beschädigten Kabel, nicht am Datenträger selbst.
diag-cabo-subiu-fazer = Stecken Sie das Datenkabel fest ein oder tauschen Sie es aus; nutzen Sie notfalls einen anderen Anschluss.
diag-cabo-parado-titulo = { $n ->
    [one] { $qtd } Übertragungsfehler wurde gezählt
   *[other] { $qtd } Übertragungsfehler wurden gezählt
}
diag-cabo-parado-explicacao = Das sind Störungen bei der Übertragung zwischen Datenträger und Computer, meist durch ein schlechtes Kabel oder einen Wackelkontakt. Solange die Zahl nicht wächst, besteht kein Grund zur Sorge.
diag-cabo-parado-fazer = Im Moment ist nichts zu tun. Steigt die Zahl an, tauschen Sie das Datenkabel aus.
diag-quente-titulo = Der Datenträger ist heiß ({ $graus } °C)
diag-quente-explicacao-hd = Festplatten sollten unter { $limite } °C bleiben. Dauerhafte Hitze verkürzt ihre Lebensdauer.
diag-quente-explicacao-ssd = SSDs sollten unter { $limite } °C bleiben. Wird es heißer, drosseln sie ihr Tempo und altern schneller.
diag-quente-fazer = Sorgen Sie für bessere Kühlung: Lüftungsöffnungen freihalten, Staub entfernen und den Datenträger nicht direkt neben andere Wärmequellen setzen.
diag-idade-titulo = Schon sehr lange in Betrieb ({ $qtd } Stunden)
diag-idade-explicacao = Die Festplatte war schon sehr viele Stunden eingeschaltet. Ihre mechanischen Teile nutzen sich ab, auch wenn noch alles funktioniert.
diag-idade-fazer = Sichern Sie Ihre Dateien regelmäßig und denken Sie über einen Ersatz nach.
diag-saudavel-titulo = Keine Probleme gefunden
diag-saudavel-explicacao = Die Gesundheitsdaten des Datenträgers zeigen nichts Auffälliges.
diag-saudavel-fazer = Sie müssen nichts tun. Sichern Sie Ihre wichtigen Dateien trotzdem regelmäßig.

## S.M.A.R.T.-Attribute (Name und Einheit des Rohwerts)

attr-fabricante = Herstellereigenes Attribut ({ $id })
attr-1 = Lesefehlerrate
attr-2 = Durchsatzleistung
attr-3 = Anlaufzeit
attr-4 = Anläufe des Motors
attr-5 = Ersetzte Sektoren
attr-7 = Positionierfehlerrate
attr-8 = Positionierleistung
attr-9 = Betriebsstunden
attr-10 = Wiederholte Anlaufversuche
attr-11 = Wiederholte Kalibrierversuche
attr-12 = Einschaltvorgänge
attr-13 = Per Software korrigierte Lesefehler
attr-170 = Verfügbare Reserveblöcke
attr-171 = Fehler beim Beschreiben des Speichers
attr-172 = Fehler beim Löschen des Speichers
attr-173 = Durchschnittlicher Speicherverschleiß
attr-174 = Unerwartete Stromausfälle
attr-175 = Fehler beim Beschreiben (schlechtester Block)
attr-177 = Verschleißausgleich
attr-179 = Verbrauchte Reserveblöcke
attr-180 = Freie Reserveblöcke
attr-181 = Fehler beim Beschreiben
attr-182 = Fehler beim Löschen
attr-183 = Defekte Blöcke in Benutzung
attr-184 = Fehler zwischen Datenträger und seinem Speicher
attr-187 = Vom Datenträger nicht korrigierbare Fehler
attr-188 = Befehle, die zu lange dauerten
attr-189 = Schreibvorgänge mit zu hohem Kopf
attr-190 = Lufttemperatur
attr-191 = Erkannte Stöße und Stürze
attr-192 = Notabschaltungen
attr-193 = Parkvorgänge des Kopfes
attr-194 = Temperatur
attr-195 = Sofort korrigierte Fehler
attr-196 = Ersetzungsvorgänge
attr-197 = Sektoren, die auf Ersatz warten
attr-198 = Sektoren, die nicht gelesen werden konnten
attr-199 = Übertragungsfehler (Kabel)
attr-200 = Schreibfehler
attr-202 = Verbleibende Lebensdauer (einige SSDs)
attr-220 = Verschiebung der Magnetscheibe
attr-225 = Ausgeführte Schreibvorgänge
attr-230 = Flughöhe des Kopfes
attr-231 = Verbleibende Lebensdauer der SSD
attr-232 = Verfügbare Reserve
attr-233 = Verschleißanzeige
attr-240 = Flugstunden des Kopfes
attr-241 = Insgesamt geschrieben
attr-242 = Insgesamt gelesen
un-vezes = { $n ->
    [one] { $qtd }-mal
   *[other] { $qtd }-mal
}
un-setores = { $n ->
    [one] { $qtd } Sektor
   *[other] { $qtd } Sektoren
}
un-falhas = { $n ->
    [one] { $qtd } Fehlschlag
   *[other] { $qtd } Fehlschläge
}
un-blocos = { $n ->
    [one] { $qtd } Block
   *[other] { $qtd } Blöcke
}
un-erros = { $n ->
    [one] { $qtd } Fehler
   *[other] { $qtd } Fehler
}
un-eventos = { $n ->
    [one] { $qtd } Ereignis
   *[other] { $qtd } Ereignisse
}

## Lesetest

sup-nao-leram = { $n ->
    [one] { $qtd } Abschnitt ließ sich nicht lesen
   *[other] { $qtd } Abschnitte ließen sich nicht lesen
}
sup-lentos = { $n ->
    [one] { $qtd } langsamer Abschnitt, kein Fehler
   *[other] { $qtd } langsame Abschnitte, kein Fehler
}
sup-interrompido-ok = Test abgebrochen, bis hierhin keine Probleme
sup-nenhum-problema = Keine Leseprobleme

## Bericht

rel-titulo = Gesundheitsbericht des Datenträgers: { $modelo }
rel-h1 = Gesundheitsbericht des Datenträgers
rel-gerado-em = Erstellt am { $data }
rel-por = von { $nome }
rel-cliente = Kunde: { $nome }
rel-disco = Datenträger
rel-modelo = Modell
rel-serie = Seriennummer
rel-firmware = Firmware
rel-tipo = Typ
rel-capacidade = Kapazität
rel-unidades = Laufwerksbuchstaben
rel-rotacao = Drehzahl
rel-temperatura = Temperatur
rel-horas = Betriebsstunden
rel-vida = Verbleibende Lebensdauer
rel-gravado = Insgesamt geschrieben
rel-o-que-fazer = Was tun:
rel-teste-titulo = Lesetest ({ $modo })
rel-teste-completo = vollständig
rel-teste-rapido = schnell
rel-teste-resumo = { $conclusao } · { $lido } gelesen in { $tempo } · durchschnittlich { $velocidade } MB/s
rel-teste-interrompido = vor dem Ende abgebrochen
rel-leg-ok = in Ordnung
rel-leg-lento = langsam
rel-leg-muito-lento = sehr langsam
rel-leg-erro = Fehler
rel-leg-nao-testado = nicht geprüft
rel-historico = Verlauf
rel-h-data = Datum
rel-h-estado = Zustand
rel-h-realocados = Ersetzt
rel-h-pendentes = Wartend
rel-h-ilegiveis = Unlesbar
rel-h-erros-nvme = NVMe-Fehler
rel-h-vida = Lebensdauer
rel-h-temp = Temperatur
rel-atributos = S.M.A.R.T.-Attribute
rel-a-id = ID
rel-a-atributo = Attributname
rel-a-atual = Aktuell
rel-a-pior = Schlechtester
rel-a-limite = Grenzwert
rel-a-bruto = Rohwert
rel-a-valor = Wert
rel-nvme = NVMe-Gesundheit
rel-n-aviso = Kritische Warnung
rel-n-reserva = Verfügbare Reserve
rel-n-reserva-v = { $reserva } % (mindestens { $minima } %)
rel-n-usada = Verbrauchte Lebensdauer
rel-n-lido = Gelesene Daten
rel-n-gravado = Geschriebene Daten
rel-n-ciclos = Einschaltvorgänge
rel-n-desligamentos = Unerwartete Abschaltungen
rel-n-erros = Datenfehler
rel-n-registros = Einträge im Fehlerprotokoll
rel-n-quente = Minuten über der Warntemperatur
rel-rodape = Dieser Bericht beruht auf den S.M.A.R.T.-Daten, die der Datenträger zum Zeitpunkt des Berichts selbst gemeldet hat.

## Fehler der App

erro-so-windows = Kestrune funktioniert nur unter Windows.
erro-disco-nao-encontrado = Datenträger nicht gefunden.
erro-usuario = Der Windows-Benutzer konnte nicht ermittelt werden.
erro-criar-tarefa = Windows hat die Aufgabe nicht erstellt: { $erro }
erro-apagar-tarefa = Windows hat die Aufgabe nicht gelöscht: { $erro }
erro-endereco = Diese Adresse ist nicht erlaubt.
erro-gravar-historico = Die Messwerte von { $disco } wurden nicht gespeichert: { $erro }

## Befehlszeile

cli-sobre = Kestrune für die Befehlszeile: prüft den Gesundheitszustand Ihrer Datenträger und testet, ob sie sich lesen lassen, ohne etwas zu schreiben.
cli-ajuda-discos = Listet die Datenträger mit ihrem Zustand auf
cli-ajuda-ver = Zeigt den Zustand eines Datenträgers im Detail: Diagnose und Attribute
cli-ajuda-testar = Führt den Lesetest auf einem Datenträger aus (schnell oder vollständig)
cli-ajuda-relatorio = Erstellt den Gesundheitsbericht eines Datenträgers als HTML-Datei
cli-ajuda-analisar = Wertet in Dateien gespeicherte S.M.A.R.T.-Daten aus, ohne einen Datenträger anzufassen
cli-arg-idioma = Sprache der Meldungen (pt-BR, pt-PT, en, es, fr, de, it, ja, ar)
cli-arg-json = Ergebnis als JSON ausgeben
cli-arg-numero = Nummer des Datenträgers (siehe „discos“)
cli-arg-testar-numero = Nummer des Datenträgers, der geprüft werden soll
cli-arg-completo = Den ganzen Datenträger lesen statt nur Stichproben (dauert lange)
cli-arg-arquivo = Datei mit dem Ergebnis eines Lesetests, das in den Bericht aufgenommen wird
cli-arg-saida = Wohin der Bericht gespeichert wird (eine .html-Datei)
cli-arg-feito-por = Wer den Bericht erstellt (Werkstatt oder Person)
cli-arg-cliente = Name des Kunden, der im Bericht steht
cli-arg-atributos = Datei mit der Seite der S.M.A.R.T.-Attributwerte
cli-arg-limites = Datei mit der Seite der Grenzwerte des Herstellers
cli-arg-ssd = Den Datenträger als SSD behandeln
cli-so-windows = Dieses Werkzeug läuft nur unter Windows.
cli-nenhum-disco = Kein Datenträger gefunden.
cli-vida = Verbleibende Lebensdauer: { $vida } %
cli-copie-critico = Dieser Datenträger ist in kritischem Zustand: Kopieren Sie Ihre wichtigen Dateien jetzt auf einen anderen Datenträger.
cli-disco-nao-encontrado = Es gibt keinen Datenträger mit der Nummer { $numero }.
cli-leitura-anterior = Vorherige Prüfung: { $data } ({ $estado })
cli-serie = Seriennummer: { $serie }
cli-abaixo-do-limite = unter dem Grenzwert des Herstellers
cli-nao-abriu-arquivo = Die Datei { $caminho } ließ sich nicht öffnen: { $erro }
cli-nao-abriu-disco = Datenträger { $numero } ließ sich nicht öffnen: { $erro }
cli-informe-disco = Geben Sie die Nummer des Datenträgers an. Die Nummern zeigt der Befehl „discos“.
cli-andamento = langsam: { $lentos } · mit Fehlern: { $erros }
cli-teste-fim = Test beendet: { $conclusao }. { $lido } gelesen in { $tempo }, durchschnittlich { $velocidade } MB/s.
cli-copie-este = Kopieren Sie die wichtigen Dateien dieses Datenträgers so bald wie möglich auf einen anderen Datenträger.
cli-relatorio-salvo = Bericht gespeichert unter { $caminho }
cli-nao-salvou = Der Bericht konnte nicht gespeichert werden: { $erro }
cli-nao-leu = Die Daten in der Datei { $caminho } konnten nicht gelesen werden.
cli-sem-pagina = Die Datei enthält keine gültige S.M.A.R.T.-Datenseite.
