# Kestrune: phrases of the disk health engine.
# $n is the number that selects the plural form; $qtd is the same number already
# written with the thousands separator of the language.

## States and kinds

estado-bom = Good
estado-atencao = Warning
estado-critico = Critical
estado-sem-dados = No information
tipo-disco = Disk
disco-sem-nome = Unnamed disk
bus-cartao = Memory card
bus-virtual = Virtual drive
bus-outro = Other connection

## Why the disk did not report its health

motivo-admin = To read the health of the disks, Windows requires Kestrune to be running as administrator.
motivo-abrir = Windows did not allow the disk to be opened (error { $erro }).
motivo-nvme-driver = The driver in use does not provide the health data of this NVMe SSD.
motivo-usb = This disk is connected through USB, and the USB connection does not pass on the disk's health data.
motivo-cartao = Memory cards do not report health data.
motivo-raid = This disk is part of a RAID, and the controller does not pass on the health data of each disk.
motivo-virtual = This is a virtual disk: there is no physical disk behind it to report its health.
motivo-sem-resposta = The disk did not answer the requests for health data.

## Diagnosis

diag-copie = Copy your important files to another disk now. Then plan to replace this disk.
diag-planeje = Plan to replace the disk: buy a new one and move your files to it calmly while this one still works.
diag-frase-critico = This disk may fail at any moment.
diag-frase-bom = This disk is healthy.
diag-frase-sem-dados = The health of this disk could not be read.
diag-sem-dados-motivo = The disk did not report any health data.
diag-sem-dados-titulo = No health data
diag-sem-dados-explicacao = { $motivo } Without this data, Kestrune cannot tell whether the disk is all right.
diag-sem-dados-fazer = This does not mean that the disk is faulty. If you want to check it anyway, run a read test on the disk.
diag-alerta-titulo = The disk itself warns that it is going to fail
diag-alerta-explicacao = The disk keeps checking itself, and its own check predicts a failure soon. This warning is serious and often comes shortly before a disk stops working.
diag-limite-titulo = { $nome } has reached the manufacturer's threshold
diag-limite-explicacao-defeito = The value of “{ $nome }” is { $atual }, and the manufacturer considers the disk to be failing once it reaches { $limite } or less. This is a sign of a defect.
diag-limite-explicacao-desgaste = The value of “{ $nome }” is { $atual }, and the manufacturer's threshold is { $limite }. This points to wear from use, not to a sudden defect.
diag-limite-fazer-desgaste = Plan to replace the disk and keep a recent copy of your files.
diag-nvme-so-leitura-titulo = The SSD has switched to read-only
diag-nvme-so-leitura-explicacao = To protect your data, the SSD has gone into read-only mode: you can still read your files, but nothing new can be saved on it.
diag-nvme-so-leitura-fazer = Copy your files to another disk right away, while they can still be read, and replace the SSD.
diag-nvme-confiabilidade-titulo = The SSD reports that it is no longer reliable
diag-nvme-confiabilidade-explicacao = The SSD itself reports that its reliability has dropped, because of internal errors or worn-out memory.
diag-nvme-reserva-titulo = The SSD is running out of spare blocks
diag-nvme-reserva-explicacao = The SSD keeps spare blocks to replace the ones that wear out. Only { $reserva }% of them are left; the manufacturer sets a minimum of { $minima }%.
diag-nvme-erros-mais-titulo = { $n ->
    [one] { $qtd } new data error on the SSD
   *[other] { $qtd } new data errors on the SSD
}
diag-nvme-erros-titulo = { $n ->
    [one] The SSD has logged { $qtd } data error
   *[other] The SSD has logged { $qtd } data errors
}
diag-nvme-erros-explicacao = These are errors where the SSD could not read or verify data stored on it. When this number grows, the memory is deteriorating.
diag-nvme-erros-fazer = Keep a recent copy of your files and check the disk again over the next few days. If the number goes up, copy everything and replace the SSD.
diag-nvme-backup-titulo = The SSD's power-loss protection has failed
diag-nvme-backup-explicacao = The SSD has a safeguard that keeps data from being lost if the power goes off suddenly, and it has stopped working. A power cut now could damage files.
diag-nvme-backup-fazer = Do not switch the computer off with the power button or at the plug: always shut it down from Windows. Keep a recent copy of your files and plan to replace the SSD.
diag-nvme-vida-titulo = The SSD has used { $usado }% of its expected life
diag-nvme-vida-explicacao = The manufacturer planned a certain amount of writing for this SSD, and it has been reached. The SSD may keep working for a while, but the risk of failure goes up.
diag-setores-aumentando-titulo = Defective sectors went up by { $qtd } since the last reading
diag-setores-aumentando-explicacao = Since the last reading, more sectors of the disk have become defective. When this number keeps growing, the disk is wearing out and may fail soon.
diag-muitos-setores-titulo = Too many defective sectors: { $qtd } in total
diag-muitos-setores-explicacao = The disk already has too many defective sectors. With this many bad sectors, the chance of losing files is high.
diag-realocados-titulo = { $n ->
    [one] { $qtd } sector replaced by a spare
   *[other] { $qtd } sectors replaced by spares
}
diag-realocados-explicacao = Sectors that went bad were replaced by spare sectors. Your data is still there, but the disk has started to develop defects.
diag-pendentes-titulo = { $n ->
    [one] { $qtd } unstable sector waiting to be replaced
   *[other] { $qtd } unstable sectors waiting to be replaced
}
diag-pendentes-explicacao = The disk had trouble reading these sectors and will replace them with spares the next time they are written. The data that was in them may be lost.
diag-ilegiveis-titulo = { $n ->
    [one] { $qtd } sector could not be read
   *[other] { $qtd } sectors could not be read
}
diag-ilegiveis-explicacao = During its own checks, the disk found sectors that it could not read. Files stored in them may be damaged.
diag-setores-fazer = Keep a recent copy of your files on another disk and check this disk again in a few days. If the number goes up, replace the disk.
diag-nao-corrigidos-titulo = { $n ->
    [one] { $qtd } error the disk could not correct
   *[other] { $qtd } errors the disk could not correct
}
diag-nao-corrigidos-explicacao = The disk read data with errors that even its automatic correction could not fix. Part of a file may have been read wrongly.
diag-nao-corrigidos-fazer = Make a copy of your important files and run the full read test to look for bad areas.
diag-girar-titulo = { $n ->
    [one] The disk needed { $qtd } extra attempt to spin up
   *[other] The disk needed { $qtd } extra attempts to spin up
}
diag-girar-explicacao = At times the disk's motor did not reach its speed on the first try. This can point to a worn motor or to a weak power supply.
diag-girar-fazer = Check the power cable and the computer's power supply, and keep a recent copy of your files.
diag-vida-titulo = Only { $vida }% of the SSD's life is left
diag-vida-critico-explicacao = The SSD is almost at the end of its life: its memory can take only a few more writes and may stop working at any moment.
diag-vida-critico-fazer = Copy your important files to another disk right away and replace the SSD as soon as you can.
diag-vida-atencao-explicacao = The memory of an SSD wears a little with every write, and this one is nearing the end of the life that the manufacturer expects.
diag-cabo-subiu-titulo = Communication errors went up by { $qtd }
diag-cabo-subiu-explicacao = Since the last reading there have been new errors in the communication between the disk and the computer. The cause is usually the cable or the connector, not the disk.
diag-cabo-subiu-fazer = Replace the data cable (SATA) or plug it back in firmly. If you can, use another port on the motherboard.
diag-cabo-parado-titulo = { $n ->
    [one] The disk has logged { $qtd } communication error
   *[other] The disk has logged { $qtd } communication errors
}
diag-cabo-parado-explicacao = These are failures in the communication between the disk and the computer, usually caused by a bad cable or connector. As long as the number does not grow, there is nothing to worry about.
diag-cabo-parado-fazer = Nothing to do for now. If the number starts going up, replace the data cable.
diag-quente-titulo = The disk is hot ({ $graus } °C)
diag-quente-explicacao-hd = Hard disks work well up to about { $limite } °C. Constant heat above that wears the disk out faster.
diag-quente-explicacao-ssd = SSDs work well up to about { $limite } °C. Above that, they slow down to protect themselves and wear out faster.
diag-quente-fazer = Improve the airflow: clean out the dust, check that the fans are turning and keep the computer or the disk away from sources of heat.
diag-idade-titulo = The disk has been running for { $qtd } hours
diag-idade-explicacao = This disk has been working for many years. There is no defect, but the chance of failure grows with age.
diag-idade-fazer = Keep recent copies of your files and think about replacing the disk in the coming months.
diag-saudavel-titulo = No problems found
diag-saudavel-explicacao = The health data that the disk reports is normal.
diag-saudavel-fazer = Nothing to do. Even so, keep copies of your important files: any disk can fail.

## S.M.A.R.T. attributes (name and unit of the raw value)

attr-fabricante = Manufacturer attribute ({ $id })
attr-1 = Read error rate
attr-2 = Throughput performance
attr-3 = Spin-up time
attr-4 = Times it started spinning
attr-5 = Reallocated sectors
attr-7 = Seek error rate
attr-8 = Seek performance
attr-9 = Power-on hours
attr-10 = Spin-up retries
attr-11 = Calibration retries
attr-12 = Times powered on
attr-13 = Read errors corrected by software
attr-170 = Available spare blocks
attr-171 = Memory program failures
attr-172 = Memory erase failures
attr-173 = Average memory wear
attr-174 = Unexpected power losses
attr-175 = Program failures (worst block)
attr-177 = Wear leveling
attr-179 = Spare blocks used
attr-180 = Free spare blocks
attr-181 = Program failures
attr-182 = Erase failures
attr-183 = Bad blocks in use
attr-184 = Errors between the disk and its memory
attr-187 = Errors the disk could not correct
attr-188 = Commands that took too long
attr-189 = High-fly writes
attr-190 = Airflow temperature
attr-191 = Shocks and drops sensed
attr-192 = Emergency power-offs
attr-193 = Times the head parked
attr-194 = Temperature
attr-195 = Errors corrected on the fly
attr-196 = Reallocation events
attr-197 = Sectors waiting for reallocation
attr-198 = Sectors that could not be read
attr-199 = Communication errors (cable)
attr-200 = Write errors
attr-202 = Life left (some SSDs)
attr-220 = Platter shift
attr-225 = Writes made
attr-230 = Head height
attr-231 = SSD life left
attr-232 = Available spare
attr-233 = Wear indicator
attr-240 = Head flying hours
attr-241 = Total written
attr-242 = Total read
un-vezes = { $n ->
    [one] { $qtd } time
   *[other] { $qtd } times
}
un-setores = { $n ->
    [one] { $qtd } sector
   *[other] { $qtd } sectors
}
un-falhas = { $n ->
    [one] { $qtd } failure
   *[other] { $qtd } failures
}
un-blocos = { $n ->
    [one] { $qtd } block
   *[other] { $qtd } blocks
}
un-erros = { $n ->
    [one] { $qtd } error
   *[other] { $qtd } errors
}
un-eventos = { $n ->
    [one] { $qtd } event
   *[other] { $qtd } events
}

## Read test

sup-nao-leram = { $n ->
    [one] { $qtd } area could not be read
   *[other] { $qtd } areas could not be read
}
sup-lentos = { $n ->
    [one] { $qtd } slow area, no errors
   *[other] { $qtd } slow areas, no errors
}
sup-interrompido-ok = Test stopped, no problems so far
sup-nenhum-problema = No read problems

## Report

rel-titulo = Disk health report: { $modelo }
rel-h1 = Disk health report
rel-gerado-em = Generated on { $data }
rel-por = by { $nome }
rel-cliente = customer: { $nome }
rel-disco = Disk
rel-modelo = Model
rel-serie = Serial number
rel-firmware = Firmware version
rel-tipo = Type
rel-capacidade = Capacity
rel-unidades = Drive letters
rel-rotacao = Rotation speed
rel-temperatura = Temperature
rel-horas = Power-on hours
rel-vida = Life left
rel-gravado = Total written
rel-o-que-fazer = What to do:
rel-teste-titulo = Read test ({ $modo })
rel-teste-completo = full
rel-teste-rapido = quick
rel-teste-resumo = { $conclusao } · { $lido } read in { $tempo } · { $velocidade } MB/s on average
rel-teste-interrompido = stopped before the end
rel-leg-ok = OK
rel-leg-lento = slow
rel-leg-muito-lento = very slow
rel-leg-erro = error
rel-leg-nao-testado = not tested
rel-historico = Reading history
rel-h-data = Date
rel-h-estado = State
rel-h-realocados = Reallocated
rel-h-pendentes = Pending
rel-h-ilegiveis = Unreadable
rel-h-erros-nvme = NVMe errors
rel-h-vida = Life
rel-h-temp = Temperature
rel-atributos = S.M.A.R.T. attributes
rel-a-id = ID
rel-a-atributo = Attribute
rel-a-atual = Current
rel-a-pior = Worst
rel-a-limite = Threshold
rel-a-bruto = Raw
rel-a-valor = Value
rel-nvme = NVMe SSD health
rel-n-aviso = Critical warning
rel-n-reserva = Available spare
rel-n-reserva-v = { $reserva }% (minimum { $minima }%)
rel-n-usada = Life used
rel-n-lido = Total read
rel-n-gravado = Total written
rel-n-ciclos = Times powered on
rel-n-desligamentos = Unexpected power losses
rel-n-erros = Data errors
rel-n-registros = Error log entries
rel-n-quente = Minutes above the warning temperature
rel-rodape = This report is based on the S.M.A.R.T. data that the disk itself reported when the report was made.

## App errors

erro-so-windows = Kestrune only works on Windows.
erro-disco-nao-encontrado = Disk not found.
erro-usuario = Could not find out the Windows user.
erro-criar-tarefa = Windows did not create the task: { $erro }
erro-apagar-tarefa = Windows did not delete the task: { $erro }
erro-endereco = Address not allowed.
erro-gravar-historico = The reading of { $disco } was not recorded: { $erro }

## Command line

cli-sobre = Kestrune on the command line: checks the health of your disks and tests reading them, without writing anything.
cli-ajuda-discos = Lists the computer's disks with the health state of each one
cli-ajuda-ver = Shows the health of one disk in detail: diagnosis and attributes
cli-ajuda-testar = Runs the read test on a disk (quick or full)
cli-ajuda-relatorio = Creates the HTML health report of a disk
cli-ajuda-analisar = Analyzes S.M.A.R.T. data saved in files, without touching any disk
cli-arg-idioma = Language of the messages (pt-BR, pt-PT, en, es, fr, de, it, ja, ar)
cli-arg-json = Prints the result as JSON instead of text
cli-arg-numero = Disk number, as shown in the “discos” list
cli-arg-testar-numero = Number of the disk to test
cli-arg-completo = Reads the whole disk instead of samples only (takes much longer)
cli-arg-arquivo = File with the result of a read test, to include in the report
cli-arg-saida = Where to save the report (an .html file)
cli-arg-feito-por = Who makes the report: a shop or a person
cli-arg-cliente = Name of the customer, to show in the report
cli-arg-atributos = File with the page of S.M.A.R.T. attribute values
cli-arg-limites = File with the page of manufacturer thresholds
cli-arg-ssd = Treats the disk as an SSD
cli-so-windows = This tool only works on Windows.
cli-nenhum-disco = No disks found.
cli-vida = Life left: { $vida }%
cli-copie-critico = This disk is in a critical state: copy your important files to another disk now.
cli-disco-nao-encontrado = There is no disk with the number { $numero }.
cli-leitura-anterior = Previous reading: { $data } ({ $estado })
cli-serie = Serial number: { $serie }
cli-abaixo-do-limite = below the manufacturer's threshold
cli-nao-abriu-arquivo = Could not open the file { $caminho }: { $erro }
cli-nao-abriu-disco = Could not open disk { $numero }: { $erro }
cli-informe-disco = Give the number of the disk. To see the numbers, use the “discos” command.
cli-andamento = slow: { $lentos } · with errors: { $erros }
cli-teste-fim = Test finished: { $conclusao }. { $lido } read in { $tempo }, { $velocidade } MB/s on average.
cli-copie-este = Copy the important files on this disk to another disk as soon as you can.
cli-relatorio-salvo = Report saved to { $caminho }
cli-nao-salvou = Could not save the report: { $erro }
cli-nao-leu = Could not read the data in the file { $caminho }.
cli-sem-pagina = The file does not hold a valid S.M.A.R.T. data page.
