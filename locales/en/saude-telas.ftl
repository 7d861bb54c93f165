# Kestrune: screen texts. The diagnosis, the attribute names and the read test conclusion come from
# saude.ftl (the screens read both files).

## Top bar

tb-garantia = Read-only · nothing is written to your disks
tb-idioma = Language
tb-tema = Light/dark theme
tb-minimizar = Minimize
tb-maximizar = Maximize
tb-fechar = Close
tipo-disco-usb = USB disk

## Disks

discos-eyebrow = Disk health
discos-lendo = Reading the disks…
discos-problemas = { $n ->
    [one] { $qtd } disk needs attention
   *[other] { $qtd } disks need attention
}
discos-saudaveis = Your disks are healthy
discos-lead = What each disk reports about its own health, explained in plain words, with what to do. Nothing is written to the disks.
discos-verificar = Check again
discos-aviso-b = The check at computer startup found a problem.
discos-aviso = See below which disk got worse and what to do now.
discos-sem-admin = Kestrune is not running as administrator, and without that Windows does not allow reading the health of the disks. Close it and open it again from the shortcut (Windows will ask for permission).
discos-lista = Disks
discos-consultando = Querying the S.M.A.R.T. of each disk…
discos-nenhum = No disks found
discos-nenhum-d = Check that Kestrune is running as administrator.
discos-piorou = got worse
discos-escolha = Choose a disk on the left.
discos-versao = version { $versao }

## Disk panel

painel-sistema = system disk
met-temperatura = Temperature
met-temperatura-h = normal up to { $limite } °C
met-horas = Power-on hours
met-horas-h = { $n ->
    [one] about { $qtd } day powered on
   *[other] about { $qtd } days powered on
}
met-vida = Life left
met-vida-h = as estimated by the SSD itself
met-setores = Defective sectors
met-setores-h = replaced, waiting to be replaced or unreadable
met-erros = Data errors
met-erros-h = data the disk could not read or verify
met-nenhum = none so far
met-gravado = Total written
met-gravado-h = over the disk's whole life
copiar-titulo = Copy your files now
copiar-texto = This disk may fail at any moment. Before anything else, copy your important files to another disk; the programs below can help.
copiar-backup = Copy with Ferrowick
copiar-rescue = Files gone? Quillary
painel-testar = Run read test
painel-relatorio = Create report
det-titulo = Technical details
det-serie = serial { $serie }
det-firmware = firmware { $firmware }
det-lido-gravado = Total read / written
hist-leituras = { $n ->
    [one] { $qtd } reading
   *[other] { $qtd } readings
}
hist-desde = since { $data }
hist-comparado = compared with { $data }
hist-linha = State at each reading
hist-subiram = Defects have gone up by { $qtd } since the first reading. A number that only goes up is a sign that the disk is getting worse.
hist-parados = Defects have not gone up since the first reading.
hist-nao-gravada = This reading was not added to the history ({ $erro }).
aviso-titulo = Check at computer startup
aviso-texto = Two minutes after you sign in to Windows, Kestrune quietly checks the disks and only shows up if one got worse.

## Read test

teste-voltar = Back to disks
teste-eyebrow = Read test
teste-lead = Kestrune reads the disk without writing anything. Areas that read slowly or cannot be read show where the disk is failing.
teste-tipo = Type of test
teste-rapido = Quick test
teste-rapido-d = Reads { $pontos } points spread over the whole disk, from start to end. It takes about a minute and already shows whether there are large bad areas.
teste-completo = Full test
teste-completo-d = Reads the whole disk, from start to end. It can take hours on a large disk, and it finds every area that is slow or cannot be read.
teste-critico = This disk is in a critical state. Reading all of it puts strain on it for hours: copy your important files first, or choose the quick test.
teste-comecar = Start test
teste-lendo-amostras = Reading samples across the disk…
teste-lendo-tudo = Reading the whole disk…
teste-lidos-em = { $lido } read in { $tempo }
teste-interrompido = stopped before the end
teste-faltam = about { $tempo } left
teste-comecando = starting…
teste-parar = Stop
teste-lido = Read
teste-velocidade = Speed
teste-lentos = Slow areas
teste-nao-leram = Unreadable areas
mapa-titulo = Disk map
mapa-sentido = start of disk → end of disk
mapa-ok = OK
mapa-lento = Slow
mapa-muito-lento = Very slow
mapa-erro = Read error
mapa-nao-lido = Not read
teste-fim-erros = Some areas of the disk could not be read. Files stored in them may be damaged: copy your important files to another disk now.
teste-fim-lentos = Some areas were slow to read, but all of them could be read. Slowness alone is not a fault; if the number of slow areas grows, the disk is wearing out.
teste-fim-ok = Every area that was read answered normally, without errors.
teste-fim-amostras = The quick test only reads samples; to check the whole disk, run the full test.
teste-de-novo = Test again
teste-relatorio = Create report
teste-err-abrir = Windows did not allow the disk to be opened for reading ({ $mensagem }). Close programs that are using the disk and check that Kestrune is running as administrator.
teste-err-interno = The test stopped due to an unexpected error ({ $mensagem }).

## Report

relp-titulo = Health report
relp-texto = Kestrune creates a page with the health of this disk, ready to print or send, and opens it.
relp-texto-com-teste = Kestrune creates a page with the health of this disk and the result of its read test, ready to print or send, and opens it.
relp-loja = Made by (shop or person)
relp-loja-ex = E.g.: Brightwell Computer Repair
relp-cliente = Customer
relp-cliente-ex = E.g.: Laura Mendes, Nimbra laptop
relp-pronto = The report was created and opened. It stays saved in the reports folder.
relp-pasta = Open reports folder
relp-gerar = Create report
relp-de-novo = Create again
