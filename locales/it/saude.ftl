# Kestrune: frasi del motore di salute dei dischi.
# $n è il numero che sceglie la forma singolare o plurale;
# $qtd è lo stesso numero già scritto con il separatore delle migliaia della lingua.

## Stati e tipi

estado-bom = Buono
estado-atencao = Attenzione
estado-critico = Critico
estado-sem-dados = Nessuna informazione
tipo-disco = Unità disco
disco-sem-nome = Disco senza nome
bus-cartao = Scheda di memoria
bus-virtual = Virtuale
bus-outro = Altro collegamento

## Perché il disco non ha comunicato il suo stato di salute

motivo-admin = Per leggere la salute dei dischi, Windows richiede che Kestrune sia aperto come amministratore.
motivo-abrir = Windows non ha permesso di aprire il disco (errore { $erro }).
motivo-nvme-driver = Il driver in uso non fornisce i dati sulla salute di questo SSD NVMe.
motivo-usb = Questo disco è collegato via USB e il collegamento USB non lascia passare i suoi dati sulla salute.
motivo-cartao = Le schede di memoria non forniscono dati sulla salute.
motivo-raid = Questo disco fa parte di un RAID e il controller non lascia passare i dati sulla salute dei singoli dischi.
motivo-virtual = È un disco virtuale: dietro di esso non c'è un disco fisico che possa comunicare la sua salute.
motivo-sem-resposta = Il disco non ha risposto alla richiesta dei dati sulla salute.

## Diagnosi

diag-copie = Copia subito i tuoi file importanti su un altro disco. Poi pianifica la sostituzione di questo disco.
diag-planeje = Pianifica la sostituzione del disco: comprane uno nuovo e trasferisci i tuoi file con calma, finché questo funziona ancora.
diag-frase-critico = Questo disco potrebbe guastarsi da un momento all'altro.
diag-frase-bom = Questo disco sembra in buona salute.
diag-frase-sem-dados = Non è stato possibile leggere la salute di questo disco.
diag-sem-dados-motivo = Il disco non ha fornito alcun dato sulla salute.
diag-sem-dados-titulo = Nessun dato sulla salute
diag-sem-dados-explicacao = { $motivo } Senza questi dati non si può capire come sta il disco.
diag-sem-dados-fazer = Questo non significa che il disco sia guasto. Se vuoi comunque controllarlo, esegui un test di lettura del disco.
diag-alerta-titulo = Il disco stesso segnala che sta per guastarsi
diag-alerta-explicacao = L'autodiagnosi del disco (S.M.A.R.T.) indica che prevede un guasto a breve. I produttori danno questo allarme solo quando il problema è serio.
diag-limite-titulo = «{ $nome }» ha raggiunto la soglia del produttore
diag-limite-explicacao-defeito = Il valore di «{ $nome }» è { $atual } e il produttore considera il disco difettoso quando scende a { $limite } o meno. Questo attributo annuncia un guasto.
diag-limite-explicacao-desgaste = Il valore di «{ $nome }» è { $atual }, pari o inferiore alla soglia di { $limite } fissata dal produttore. Questo attributo misura l'usura dovuta all'età e all'uso, non un guasto improvviso.
diag-limite-fazer-desgaste = Pianifica la sostituzione del disco e tieni una copia aggiornata dei tuoi file.
diag-nvme-so-leitura-titulo = L'SSD è passato in sola lettura
diag-nvme-so-leitura-explicacao = L'SSD si è protetto e ora permette solo la lettura: non accetta più dati nuovi. Succede quando è consumato o ha un guasto interno grave.
diag-nvme-so-leitura-fazer = Copia i tuoi file su un altro disco finché si possono ancora leggere e sostituisci questo SSD.
diag-nvme-confiabilidade-titulo = L'SSD segnala di non essere più affidabile
diag-nvme-confiabilidade-explicacao = L'SSD stesso indica che la sua affidabilità è calata a causa di errori interni o di un'usura eccessiva.
diag-nvme-reserva-titulo = La riserva dell'SSD si sta esaurendo
diag-nvme-reserva-explicacao = Resta solo il { $reserva }% dell'area di riserva, mentre il minimo del produttore è { $minima }%. La riserva sostituisce le celle di memoria consumate; quando finisce, l'SSD comincia a guastarsi.
diag-nvme-erros-mais-titulo = { $n ->
    [one] { $qtd } nuovo errore sui dati dall'ultimo controllo
   *[other] { $qtd } nuovi errori sui dati dall'ultimo controllo
}
diag-nvme-erros-titulo = { $n ->
    [one] L'SSD ha registrato { $qtd } errore sui dati
   *[other] L'SSD ha registrato { $qtd } errori sui dati
}
diag-nvme-erros-explicacao = Sono errori in cui l'SSD non è riuscito a leggere o a verificare dati salvati. Anche se sono pochi, alcuni dati potrebbero essersi danneggiati.
diag-nvme-erros-fazer = Tieni una copia di backup dei tuoi file importanti e ricontrolla il disco tra qualche giorno; se il numero aumenta, copia tutto e sostituisci l'SSD.
diag-nvme-backup-titulo = L'alimentazione di riserva dell'SSD ha un problema
diag-nvme-backup-explicacao = L'alimentazione di riserva dell'SSD (un condensatore che protegge i dati se manca la corrente) si è guastata. In caso di blackout i dati in fase di scrittura potrebbero andare persi.
diag-nvme-backup-fazer = Non spegnere il computer dal pulsante o staccando la spina: usa sempre Arresta di Windows. Tieni una copia aggiornata dei tuoi file e pianifica la sostituzione dell'SSD.
diag-nvme-vida-titulo = L'SSD ha consumato il { $usado }% della sua vita utile
diag-nvme-vida-explicacao = L'SSD ha superato la quantità di scritture per cui il produttore lo garantisce. Può funzionare ancora a lungo, ma i guasti da usura diventano più probabili.
diag-setores-aumentando-titulo = I settori danneggiati sono aumentati di { $qtd } dall'ultimo controllo
diag-setores-aumentando-explicacao = Il numero di settori danneggiati sta crescendo. Un disco i cui difetti continuano ad aumentare si sta deteriorando e può guastarsi in qualsiasi momento.
diag-muitos-setores-titulo = Il disco ha { $qtd } settori danneggiati
diag-muitos-setores-explicacao = Così tanti settori danneggiati indicano che la superficie del disco è deteriorata. Anche se il numero non cambia, il rischio di perdere file è alto.
diag-realocados-titulo = { $n ->
    [one] C'è { $qtd } settore sostituito con la riserva
   *[other] Ci sono { $qtd } settori sostituiti con la riserva
}
diag-realocados-explicacao = Quando un settore si guasta, il disco sposta i suoi dati in un settore di riserva. Su un disco con anni di uso ne possono comparire alcuni; molti, o un numero che cresce, sono segno di usura.
diag-pendentes-titulo = { $n ->
    [one] C'è { $qtd } settore in attesa di essere sostituito
   *[other] Ci sono { $qtd } settori in attesa di essere sostituiti
}
diag-pendentes-explicacao = Questi settori non sono stati letti correttamente e aspettano che il disco decida se sostituirli. I dati che contenevano potrebbero essere già persi.
diag-ilegiveis-titulo = { $n ->
    [one] C'è { $qtd } settore che non si è potuto leggere
   *[other] Ci sono { $qtd } settori che non si sono potuti leggere
}
diag-ilegiveis-explicacao = Il disco ha trovato settori che non è riuscito a leggere nemmeno dopo vari tentativi. I file salvati lì potrebbero essere danneggiati.
diag-setores-fazer = Tieni una copia aggiornata dei tuoi file su un altro disco e ricontrolla questo disco tra qualche giorno. Se il numero aumenta, sostituisci il disco.
diag-nao-corrigidos-titulo = { $n ->
    [one] { $qtd } errore che il disco non ha potuto correggere
   *[other] { $qtd } errori che il disco non ha potuto correggere
}
diag-nao-corrigidos-explicacao = Il disco ha letto dati errati e non è riuscito a correggerli. Qualche file potrebbe essere stato letto danneggiato.
diag-nao-corrigidos-fazer = Fai una copia dei tuoi file importanti ed esegui il test di lettura integrale per vedere se ci sono zone danneggiate.
diag-girar-titulo = { $n ->
    [one] Il disco ha avuto bisogno di { $qtd } tentativo in più per iniziare a girare
   *[other] Il disco ha avuto bisogno di { $qtd } tentativi in più per iniziare a girare
}
diag-girar-explicacao = Il disco ha faticato a portare i piatti alla velocità giusta. Di solito indica un motore indebolito o un'alimentazione elettrica insufficiente.
diag-girar-fazer = Controlla il cavo di alimentazione e l'alimentatore del computer, e tieni una copia aggiornata dei tuoi file.
diag-vida-titulo = All'SSD resta il { $vida }% di vita utile
diag-vida-critico-explicacao = L'SSD è quasi del tutto consumato. Quando l'usura arriva al limite, può smettere di accettare scritture o perdere dati.
diag-vida-critico-fazer = Copia subito i tuoi file importanti su un altro disco e sostituisci questo SSD il prima possibile.
diag-vida-atencao-explicacao = L'SSD ha già consumato gran parte della sua capacità di scrittura. Funziona ancora, ma si avvicina alla fine della sua vita utile.
diag-cabo-subiu-titulo = Gli errori di comunicazione sono aumentati di { $qtd } dall'ultimo controllo
diag-cabo-subiu-explicacao = I dati si rovinano lungo il tragitto tra il disco e il computer. Di solito la causa è un cavo allentato o difettoso, non il disco stesso.
diag-cabo-subiu-fazer = Sostituisci il cavo dati (SATA) o ricollegalo bene. Se puoi, usa un'altra porta della scheda madre.
diag-cabo-parado-titulo = { $n ->
    [one] Il disco ha registrato { $qtd } errore di comunicazione
   *[other] Il disco ha registrato { $qtd } errori di comunicazione
}
diag-cabo-parado-explicacao = Questi errori si sono verificati in passato tra il disco e il computer, di solito a causa del cavo, e da allora il loro numero non è aumentato.
diag-cabo-parado-fazer = Per ora non serve fare nulla. Se il numero comincia a salire, sostituisci il cavo.
diag-quente-titulo = Il disco è caldo ({ $graus } °C)
diag-quente-explicacao-hd = I dischi rigidi durano di più sotto i { $limite } °C. Il calore accelera l'usura del motore e della superficie.
diag-quente-explicacao-ssd = Gli SSD funzionano meglio sotto i { $limite } °C. Il troppo calore li costringe a rallentare per proteggersi e ne accorcia la vita.
diag-quente-fazer = Migliora la ventilazione del computer: togli la polvere, controlla le ventole e lascia spazio libero intorno alle prese d'aria.
diag-idade-titulo = Il disco è rimasto acceso per { $qtd } ore
diag-idade-explicacao = Corrispondono a circa quattro anni di funzionamento ininterrotto. I dischi rigidi di questa età si guastano più spesso, anche quando tutto il resto sembra a posto.
diag-idade-fazer = Tieni una copia di backup dei tuoi file importanti e valuta di sostituire il disco nei prossimi mesi.
diag-saudavel-titulo = Nessun segno di problemi
diag-saudavel-explicacao = I dati sulla salute del disco non mostrano nulla di preoccupante.
diag-saudavel-fazer = Fai comunque backup regolari dei tuoi file importanti: qualsiasi disco prima o poi può guastarsi.

## Attributi S.M.A.R.T. (nome e unità del valore grezzo)

attr-fabricante = Attributo del produttore ({ $id })
attr-1 = Tasso di errori di lettura
attr-2 = Prestazioni di trasferimento
attr-3 = Tempo di avvio della rotazione
attr-4 = Avvii della rotazione
attr-5 = Settori riallocati
attr-7 = Tasso di errori di posizionamento
attr-8 = Prestazioni di posizionamento
attr-9 = Ore di accensione
attr-10 = Nuovi tentativi di avvio della rotazione
attr-11 = Nuovi tentativi di calibrazione
attr-12 = Numero di accensioni
attr-13 = Errori di lettura corretti via software
attr-170 = Blocchi di riserva disponibili
attr-171 = Scritture fallite nella memoria
attr-172 = Cancellazioni fallite nella memoria
attr-173 = Usura media della memoria
attr-174 = Interruzioni di corrente impreviste
attr-175 = Scritture fallite (blocco peggiore)
attr-177 = Livellamento dell'usura
attr-179 = Blocchi di riserva già usati
attr-180 = Blocchi di riserva liberi
attr-181 = Scritture fallite
attr-182 = Cancellazioni fallite
attr-183 = Blocchi difettosi in uso
attr-184 = Errori tra il disco e la sua memoria
attr-187 = Errori che il disco non ha potuto correggere
attr-188 = Comandi che hanno impiegato troppo
attr-189 = Scritture con la testina troppo alta
attr-190 = Temperatura dell'aria
attr-191 = Urti e cadute rilevati
attr-192 = Spegnimenti di emergenza
attr-193 = Parcheggi della testina
attr-194 = Temperatura dell'unità
attr-195 = Errori corretti al volo
attr-196 = Eventi di riallocazione
attr-197 = Settori in attesa di riallocazione
attr-198 = Settori non leggibili
attr-199 = Errori di comunicazione (cavo)
attr-200 = Errori di scrittura
attr-202 = Vita residua (alcuni SSD)
attr-220 = Spostamento del piatto
attr-225 = Scritture eseguite
attr-230 = Altezza della testina
attr-231 = Vita residua dell'SSD
attr-232 = Riserva disponibile
attr-233 = Indicatore di usura
attr-240 = Ore di volo della testina
attr-241 = Totale scritto
attr-242 = Totale letto
un-vezes = { $n ->
    [one] { $qtd } volta
   *[other] { $qtd } volte
}
un-setores = { $n ->
    [one] { $qtd } settore
   *[other] { $qtd } settori
}
un-falhas = { $n ->
    [one] { $qtd } operazione fallita
   *[other] { $qtd } operazioni fallite
}
un-blocos = { $n ->
    [one] { $qtd } blocco
   *[other] { $qtd } blocchi
}
un-erros = { $n ->
    [one] { $qtd } errore
   *[other] { $qtd } errori
}
un-eventos = { $n ->
    [one] { $qtd } evento
   *[other] { $qtd } eventi
}

## Test di lettura

sup-nao-leram = { $n ->
    [one] { $qtd } zona illeggibile
   *[other] { $qtd } zone illeggibili
}
sup-lentos = { $n ->
    [one] { $qtd } zona lenta, nessun errore
   *[other] { $qtd } zone lente, nessun errore
}
sup-interrompido-ok = Test interrotto, nessun problema finora
sup-nenhum-problema = Nessun problema di lettura

## Rapporto

rel-titulo = Rapporto sulla salute del disco: { $modelo }
rel-h1 = Rapporto sulla salute del disco
rel-gerado-em = Generato il { $data }
rel-por = a cura di { $nome }
rel-cliente = per il cliente { $nome }
rel-disco = Dati del disco
rel-modelo = Modello
rel-serie = Numero di serie
rel-firmware = Versione del firmware
rel-tipo = Tipo e collegamento
rel-capacidade = Capacità
rel-unidades = Lettere di unità
rel-rotacao = Velocità di rotazione
rel-temperatura = Temperatura attuale
rel-horas = Ore di accensione
rel-vida = Vita residua
rel-gravado = Totale scritto
rel-o-que-fazer = Cosa fare:
rel-teste-titulo = Test di lettura ({ $modo })
rel-teste-completo = integrale
rel-teste-rapido = veloce
rel-teste-resumo = { $conclusao } · { $lido } letti in { $tempo } · { $velocidade } MB/s in media
rel-teste-interrompido = test interrotto prima della fine
rel-leg-ok = Lettura regolare
rel-leg-lento = Lettura lenta
rel-leg-muito-lento = Lettura molto lenta
rel-leg-erro = Errore di lettura
rel-leg-nao-testado = Non testato
rel-historico = Storico delle letture
rel-h-data = Data della lettura
rel-h-estado = Stato
rel-h-realocados = Riallocati
rel-h-pendentes = In attesa
rel-h-ilegiveis = Illeggibili
rel-h-erros-nvme = Errori NVMe
rel-h-vida = Vita residua
rel-h-temp = Temperatura rilevata
rel-atributos = Attributi S.M.A.R.T.
rel-a-id = ID
rel-a-atributo = Attributo
rel-a-atual = Attuale
rel-a-pior = Peggiore
rel-a-limite = Soglia
rel-a-bruto = Valore grezzo
rel-a-valor = Valore
rel-nvme = Salute dell'SSD NVMe
rel-n-aviso = Avviso critico
rel-n-reserva = Riserva disponibile
rel-n-reserva-v = { $reserva }% (minimo { $minima }%)
rel-n-usada = Vita utile consumata
rel-n-lido = Dati letti
rel-n-gravado = Dati scritti
rel-n-ciclos = Cicli di accensione
rel-n-desligamentos = Spegnimenti improvvisi
rel-n-erros = Errori nei dati
rel-n-registros = Voci del registro degli errori
rel-n-quente = Minuti di surriscaldamento
rel-rodape = Questo rapporto si basa sui dati S.M.A.R.T. forniti dal disco stesso al momento della sua creazione.

## Errori dell'app

erro-so-windows = Kestrune funziona solo su Windows.
erro-disco-nao-encontrado = Disco non trovato.
erro-usuario = Impossibile determinare l'utente di Windows.
erro-criar-tarefa = Windows non ha creato l'attività pianificata: { $erro }
erro-apagar-tarefa = Windows non ha eliminato l'attività pianificata: { $erro }
erro-endereco = Indirizzo non consentito.
erro-gravar-historico = La lettura di { $disco } non è stata registrata: { $erro }

## Riga di comando

cli-sobre = Kestrune dalla riga di comando: controlla la salute dei dischi e ne verifica la lettura, senza scrivere nulla.
cli-ajuda-discos = Elenca i dischi del computer con lo stato di salute di ciascuno
cli-ajuda-ver = Mostra in dettaglio la salute di un disco: diagnosi e attributi
cli-ajuda-testar = Esegue il test di lettura su un disco (veloce o integrale)
cli-ajuda-relatorio = Crea il rapporto HTML sulla salute di un disco
cli-ajuda-analisar = Analizza dati S.M.A.R.T. salvati in file, senza accedere ad alcun disco
cli-arg-idioma = Lingua dei messaggi (pt-BR, pt-PT, en, es, fr, de, it, ja, ar)
cli-arg-json = Scrive il risultato in JSON invece che come testo
cli-arg-numero = Numero del disco, come lo mostra il comando «discos»
cli-arg-testar-numero = Numero del disco da testare
cli-arg-completo = Legge tutto il disco invece di pochi campioni (richiede molto più tempo)
cli-arg-arquivo = File con il risultato di un test di lettura, da includere nel rapporto
cli-arg-saida = Dove salvare il rapporto (un file .html)
cli-arg-feito-por = Chi redige il rapporto (un negozio o una persona)
cli-arg-cliente = Nome del cliente da riportare nel rapporto
cli-arg-atributos = File con la pagina dei valori degli attributi S.M.A.R.T.
cli-arg-limites = File con la pagina delle soglie del produttore
cli-arg-ssd = Tratta il disco come un SSD
cli-so-windows = Questo programma funziona solo su Windows.
cli-nenhum-disco = Nessun disco trovato.
cli-vida = Vita residua: { $vida }%
cli-copie-critico = Questo disco è in stato critico: copia subito i tuoi file importanti su un altro disco.
cli-disco-nao-encontrado = Non esiste nessun disco con il numero { $numero }.
cli-leitura-anterior = Lettura precedente: { $data } ({ $estado })
cli-serie = Numero di serie: { $serie }
cli-abaixo-do-limite = sotto la soglia del produttore
cli-nao-abriu-arquivo = Impossibile aprire il file { $caminho }: { $erro }
cli-nao-abriu-disco = Impossibile aprire il disco { $numero }: { $erro }
cli-informe-disco = Indica quale disco: scrivi il suo numero (lo trovi con il comando «discos»).
cli-andamento = lente: { $lentos } · con errori: { $erros }
cli-teste-fim = Test terminato. { $conclusao } · { $lido } letti in { $tempo } · { $velocidade } MB/s in media
cli-copie-este = Copia i file importanti di questo disco su un altro disco appena puoi.
cli-relatorio-salvo = Rapporto salvato in { $caminho }
cli-nao-salvou = Impossibile salvare il rapporto: { $erro }
cli-nao-leu = Impossibile leggere i dati del file { $caminho }.
cli-sem-pagina = Il file non contiene una pagina di dati S.M.A.R.T. valida.
