# Kestrune: testi delle schermate. La diagnosi, i nomi degli attributi e la conclusione del test di lettura vengono da
# saude.ftl (le schermate leggono entrambi i file).

## Barra superiore

tb-garantia = Sola lettura · sui tuoi dischi non viene scritto nulla
tb-idioma = Lingua
tb-tema = Tema chiaro/scuro
tb-minimizar = Riduci a icona
tb-maximizar = Ingrandisci
tb-fechar = Chiudi
tipo-disco-usb = Disco USB

## Dischi

discos-eyebrow = Salute dei dischi
discos-lendo = Lettura dei dischi…
discos-problemas = { $n ->
    [one] { $qtd } disco richiede attenzione
   *[other] { $qtd } dischi richiedono attenzione
}
discos-saudaveis = I tuoi dischi sono in buona salute
discos-lead = Quello che ogni disco comunica sulla propria salute, spiegato con parole semplici, con cosa fare. Sui dischi non viene scritto nulla.
discos-verificar = Controlla di nuovo
discos-aviso-b = Il controllo all'avvio del computer ha trovato un problema.
discos-aviso = Qui sotto trovi quale disco è peggiorato e cosa fare adesso.
discos-sem-admin = Kestrune non è aperto come amministratore e, senza questo, Windows non permette di leggere la salute dei dischi. Chiudilo e riaprilo dal collegamento (Windows chiederà il permesso).
discos-lista = Dischi
discos-consultando = Lettura dello S.M.A.R.T. di ogni disco…
discos-nenhum = Nessun disco trovato
discos-nenhum-d = Verifica che Kestrune sia aperto come amministratore.
discos-piorou = peggiorato
discos-escolha = Scegli un disco a sinistra.
discos-versao = versione { $versao }

## Pannello del disco

painel-sistema = disco di sistema
met-temperatura = Temperatura
met-temperatura-h = normale fino a { $limite } °C
met-horas = Ore di accensione
met-horas-h = { $n ->
    [one] circa { $qtd } giorno di accensione
   *[other] circa { $qtd } giorni di accensione
}
met-vida = Vita residua
met-vida-h = stimata dall'SSD stesso
met-setores = Settori danneggiati
met-setores-h = riallocati, in attesa o illeggibili
met-erros = Errori nei dati
met-erros-h = dati che il disco non è riuscito a leggere né a verificare
met-nenhum = nessuno finora
met-gravado = Totale scritto
met-gravado-h = in tutta la vita del disco
copiar-titulo = Copia subito i tuoi file
copiar-texto = Questo disco potrebbe guastarsi da un momento all'altro. Prima di tutto, copia i tuoi file importanti su un altro disco; i programmi qui sotto possono aiutarti.
copiar-backup = Copia con Ferrowick
copiar-rescue = File spariti? Quillary
painel-testar = Esegui test di lettura
painel-relatorio = Crea rapporto
det-titulo = Dettagli tecnici
det-serie = n. di serie { $serie }
det-firmware = firmware { $firmware }
det-lido-gravado = Dati letti / scritti
hist-leituras = { $n ->
    [one] { $qtd } lettura
   *[other] { $qtd } letture
}
hist-desde = dal { $data }
hist-comparado = confrontato con il { $data }
hist-linha = Stato a ogni lettura
hist-subiram = I difetti sono aumentati di { $qtd } dalla prima lettura. Un numero che non fa che salire è segno che il disco sta peggiorando.
hist-parados = I difetti non sono aumentati dalla prima lettura.
hist-nao-gravada = Questa lettura non è stata salvata nello storico ({ $erro }).
aviso-titulo = Controllo all'avvio del computer
aviso-texto = Due minuti dopo l'accesso a Windows, Kestrune controlla i dischi in silenzio e compare solo se uno è peggiorato.

## Test di lettura

teste-voltar = Torna ai dischi
teste-eyebrow = Test di lettura
teste-lead = Kestrune legge il disco senza scrivere nulla. Le zone lente o illeggibili mostrano dove il disco sta cedendo.
teste-tipo = Tipo di test
teste-rapido = Test veloce
teste-rapido-d = Legge { $pontos } punti distribuiti su tutto il disco, dall'inizio alla fine. Richiede circa un minuto e mostra già se ci sono grandi zone danneggiate.
teste-completo = Test integrale
teste-completo-d = Legge tutto il disco, dall'inizio alla fine. Su un disco grande può richiedere ore e trova ogni zona lenta o illeggibile.
teste-critico = Questo disco è in stato critico. Leggerlo tutto lo mette sotto sforzo per ore: copia prima i tuoi file importanti, oppure scegli il test veloce.
teste-comecar = Avvia il test
teste-lendo-amostras = Lettura di campioni su tutto il disco…
teste-lendo-tudo = Lettura di tutto il disco…
teste-lidos-em = { $lido } letti in { $tempo }
teste-interrompido = interrotto prima della fine
teste-faltam = mancano circa { $tempo }
teste-comecando = avvio in corso…
teste-parar = Interrompi
teste-lido = Letto
teste-velocidade = Velocità
teste-lentos = Zone lente
teste-nao-leram = Zone illeggibili
mapa-titulo = Mappa del disco
mapa-sentido = inizio del disco → fine del disco
mapa-ok = Lettura regolare
mapa-lento = Lettura lenta
mapa-muito-lento = Lettura molto lenta
mapa-erro = Errore di lettura
mapa-nao-lido = Non letto
teste-fim-erros = Alcune zone del disco non si sono potute leggere. I file salvati lì potrebbero essere danneggiati: copia subito i tuoi file importanti su un altro disco.
teste-fim-lentos = Alcune zone sono state lente da leggere, ma sono state lette tutte. La lentezza da sola non è un guasto; se il numero di zone lente cresce, il disco si sta usurando.
teste-fim-ok = Tutte le zone lette hanno risposto normalmente, senza errori.
teste-fim-amostras = Il test veloce legge solo dei campioni; per controllare tutto il disco, esegui il test integrale.
teste-de-novo = Ripeti il test
teste-relatorio = Crea rapporto
teste-err-abrir = Windows non ha permesso di aprire il disco in lettura ({ $mensagem }). Chiudi i programmi che stanno usando il disco e verifica che Kestrune sia aperto come amministratore.
teste-err-interno = Il test si è fermato per un errore imprevisto ({ $mensagem }).

## Rapporto

relp-titulo = Rapporto sulla salute
relp-texto = Kestrune crea una pagina con la salute di questo disco, pronta da stampare o inviare, e la apre.
relp-texto-com-teste = Kestrune crea una pagina con la salute di questo disco e il risultato del test di lettura, pronta da stampare o inviare, e la apre.
relp-loja = Redatto da (negozio o persona)
relp-loja-ex = Es.: Laboratorio PC Borgo Nuovo
relp-cliente = Cliente
relp-cliente-ex = Es.: Giulia Rinaldi, portatile Nimbra
relp-pronto = Il rapporto è stato creato e aperto. Resta salvato nella cartella dei rapporti.
relp-pasta = Apri la cartella dei rapporti
relp-gerar = Crea rapporto
relp-de-novo = Crea di nuovo
