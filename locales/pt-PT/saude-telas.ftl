# Kestrune: textos dos ecrãs. O diagnóstico, os nomes dos atributos e a conclusão do teste de leitura vêm de
# saude.ftl (os ecrãs leem os dois ficheiros).

## Barra de cima

tb-garantia = Só leitura · nada é escrito nos seus discos
tb-idioma = Idioma
tb-tema = Tema claro/escuro
tb-minimizar = Minimizar
tb-maximizar = Maximizar
tb-fechar = Fechar
tipo-disco-usb = Disco USB

## Discos

discos-eyebrow = Estado de saúde dos discos
discos-lendo = A ler os discos…
discos-problemas = { $n ->
    [1] { $qtd } disco requer atenção
   *[other] { $qtd } discos requerem atenção
}
discos-saudaveis = Os seus discos estão de boa saúde
discos-lead = O que cada disco indica sobre o seu próprio estado de saúde, explicado em palavras simples, com o que fazer. Nada é escrito nos discos.
discos-verificar = Verificar novamente
discos-aviso-b = A verificação no arranque do computador encontrou um problema.
discos-aviso = Veja abaixo que disco piorou e o que fazer agora.
discos-sem-admin = O Kestrune não está a ser executado como administrador e, sem isso, o Windows não permite ler o estado de saúde dos discos. Feche-o e volte a abri-lo a partir do atalho (o Windows vai pedir autorização).
discos-lista = Discos
discos-consultando = A consultar os dados S.M.A.R.T. de cada disco…
discos-nenhum = Não foi encontrado nenhum disco
discos-nenhum-d = Verifique se o Kestrune está a ser executado como administrador.
discos-piorou = piorou
discos-escolha = Escolha um disco à esquerda.
discos-versao = versão { $versao }

## Painel do disco

painel-sistema = disco do sistema
met-temperatura = Temperatura
met-temperatura-h = normal até { $limite } °C
met-horas = Horas em funcionamento
met-horas-h = { $n ->
    [1] cerca de { $qtd } dia em funcionamento
   *[other] cerca de { $qtd } dias em funcionamento
}
met-vida = Vida útil restante
met-vida-h = estimada pelo próprio SSD
met-setores = Sectores danificados
met-setores-h = reatribuídos, à espera de reatribuição ou ilegíveis
met-erros = Erros de dados
met-erros-h = dados que o disco não conseguiu ler nem verificar
met-nenhum = nenhum até agora
met-gravado = Total escrito
met-gravado-h = ao longo de toda a vida do disco
copiar-titulo = Copie já os seus ficheiros
copiar-texto = Este disco pode avariar a qualquer momento. Antes de mais nada, copie os seus ficheiros importantes para outro disco; os programas abaixo podem ajudar.
copiar-backup = Copiar com o Ferrowick
copiar-rescue = Ficheiros desaparecidos? Quillary
painel-testar = Fazer teste de leitura
painel-relatorio = Criar relatório
det-titulo = Detalhes técnicos
det-serie = n.º de série { $serie }
det-firmware = firmware { $firmware }
det-lido-gravado = Total lido / escrito
hist-leituras = { $n ->
    [1] { $qtd } leitura
   *[other] { $qtd } leituras
}
hist-desde = desde { $data }
hist-comparado = comparado com { $data }
hist-linha = Estado em cada leitura
hist-subiram = Os defeitos aumentaram { $qtd } desde a primeira leitura. Um número que só aumenta é sinal de que o disco se está a degradar.
hist-parados = Os defeitos não aumentaram desde a primeira leitura.
hist-nao-gravada = Esta leitura não foi guardada no histórico ({ $erro }).
aviso-titulo = Verificação no arranque do computador
aviso-texto = Dois minutos depois de iniciar sessão no Windows, o Kestrune verifica os discos discretamente e só aparece se algum tiver piorado.

## Teste de leitura

teste-voltar = Voltar aos discos
teste-eyebrow = Teste de leitura
teste-lead = O Kestrune lê o disco sem escrever nada. As zonas lentas ou que não é possível ler mostram onde o disco está a falhar.
teste-tipo = Tipo de teste
teste-rapido = Teste por amostragem
teste-rapido-d = Lê { $pontos } pontos espalhados por todo o disco, do início ao fim. Demora cerca de um minuto e mostra logo se há zonas danificadas grandes.
teste-completo = Teste integral
teste-completo-d = Lê o disco inteiro, do início ao fim. Pode demorar horas num disco grande e encontra todas as zonas lentas ou que não é possível ler.
teste-critico = Este disco está em estado crítico. Ler o disco inteiro sobrecarrega-o durante horas: copie primeiro os seus ficheiros importantes ou escolha o teste por amostragem.
teste-comecar = Iniciar o teste
teste-lendo-amostras = A ler amostras de todo o disco…
teste-lendo-tudo = A ler o disco inteiro…
teste-lidos-em = { $lido } lidos em { $tempo }
teste-interrompido = interrompido antes de terminar
teste-faltam = faltam cerca de { $tempo }
teste-comecando = a iniciar…
teste-parar = Parar
teste-lido = Lido
teste-velocidade = Velocidade
teste-lentos = Zonas lentas
teste-nao-leram = Zonas ilegíveis
mapa-titulo = Mapa do disco
mapa-sentido = início do disco → fim do disco
mapa-ok = Leitura normal
mapa-lento = Leitura lenta
mapa-muito-lento = Leitura muito lenta
mapa-erro = Erro de leitura
mapa-nao-lido = Por ler
teste-fim-erros = Não foi possível ler algumas zonas do disco. Os ficheiros nelas guardados podem estar danificados: copie já os seus ficheiros importantes para outro disco.
teste-fim-lentos = Algumas zonas foram lentas a ler, mas todas foram lidas. A lentidão, por si só, não é uma avaria; se o número de zonas lentas aumentar, o disco está a desgastar-se.
teste-fim-ok = Todas as zonas lidas responderam normalmente, sem erros.
teste-fim-amostras = O teste por amostragem lê apenas amostras; para verificar o disco inteiro, faça o teste integral.
teste-de-novo = Testar novamente
teste-relatorio = Criar relatório
teste-err-abrir = O Windows não permitiu abrir o disco para leitura ({ $mensagem }). Feche os programas que estejam a usar o disco e verifique se o Kestrune está a ser executado como administrador.
teste-err-interno = O teste parou devido a um erro inesperado ({ $mensagem }).

## Relatório

relp-titulo = Relatório do estado de saúde
relp-texto = O Kestrune cria uma página com o estado de saúde deste disco, pronta a imprimir ou enviar, e abre-a.
relp-texto-com-teste = O Kestrune cria uma página com o estado de saúde deste disco e o resultado do teste de leitura, pronta a imprimir ou enviar, e abre-a.
relp-loja = Elaborado por (loja ou pessoa)
relp-loja-ex = Ex.: Oficina Informática do Bonfim
relp-cliente = Cliente
relp-cliente-ex = Ex.: Rui Carvalho, portátil Nimbra
relp-pronto = O relatório foi criado e aberto. Fica guardado na pasta de relatórios.
relp-pasta = Abrir a pasta de relatórios
relp-gerar = Criar relatório
relp-de-novo = Criar novamente
