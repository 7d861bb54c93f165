# Kestrune: textos das telas. O diagnóstico, os nomes dos atributos e a conclusão do teste de leitura vêm de
# saude.ftl (as telas leem os dois arquivos).

## Barra de cima

tb-garantia = Só leitura · nada é gravado nos seus discos
tb-idioma = Idioma
tb-tema = Tema claro/escuro
tb-minimizar = Minimizar
tb-maximizar = Maximizar
tb-fechar = Fechar
tipo-disco-usb = Disco USB

## Discos

discos-eyebrow = Saúde dos discos
discos-lendo = Lendo os discos…
discos-problemas = { $n ->
    [1] { $qtd } disco pede atenção
   *[other] { $qtd } discos pedem atenção
}
discos-saudaveis = Seus discos estão saudáveis
discos-lead = O que cada disco informa sobre a própria saúde, explicado em palavras simples, com o que fazer. Nada é gravado nos discos.
discos-verificar = Verificar de novo
discos-aviso-b = A verificação ao ligar o computador encontrou um problema.
discos-aviso = Veja abaixo qual disco piorou e o que fazer agora.
discos-sem-admin = O Kestrune não está aberto como administrador, e sem isso o Windows não deixa ler a saúde dos discos. Feche e abra de novo pelo atalho (o Windows vai pedir a permissão).
discos-lista = Discos
discos-consultando = Consultando o S.M.A.R.T. de cada disco…
discos-nenhum = Nenhum disco encontrado
discos-nenhum-d = Confira se o Kestrune está aberto como administrador.
discos-piorou = piorou
discos-escolha = Escolha um disco à esquerda.
discos-versao = versão { $versao }

## Painel do disco

painel-sistema = disco do sistema
met-temperatura = Temperatura
met-temperatura-h = normal até { $limite } °C
met-horas = Horas ligado
met-horas-h = { $n ->
    [1] cerca de { $qtd } dia ligado
   *[other] cerca de { $qtd } dias ligado
}
met-vida = Vida restante
met-vida-h = estimada pelo próprio SSD
met-setores = Setores com defeito
met-setores-h = trocados pela reserva, esperando troca ou ilegíveis
met-erros = Erros de dados
met-erros-h = dados que o disco não conseguiu ler ou conferir
met-nenhum = nenhum até agora
met-gravado = Total gravado
met-gravado-h = em toda a vida do disco
copiar-titulo = Copie seus arquivos agora
copiar-texto = Este disco pode falhar a qualquer momento. Antes de qualquer outra coisa, copie seus arquivos importantes para outro disco; os programas abaixo podem ajudar.
copiar-backup = Copiar com o Ferrowick
copiar-rescue = Arquivos sumiram? Quillary
painel-testar = Fazer teste de leitura
painel-relatorio = Gerar relatório
det-titulo = Detalhes técnicos
det-serie = série { $serie }
det-firmware = firmware { $firmware }
det-lido-gravado = Total lido / gravado
hist-leituras = { $n ->
    [1] { $qtd } leitura
   *[other] { $qtd } leituras
}
hist-desde = desde { $data }
hist-comparado = comparado com { $data }
hist-linha = Estado em cada leitura
hist-subiram = Os defeitos subiram { $qtd } desde a primeira leitura. Um número que só aumenta é sinal de que o disco está piorando.
hist-parados = Os defeitos não aumentaram desde a primeira leitura.
hist-nao-gravada = Esta leitura não foi gravada no histórico ({ $erro }).
aviso-titulo = Verificação ao ligar o computador
aviso-texto = Dois minutos depois que você entra no Windows, o Kestrune confere os discos em silêncio e só aparece se algum piorou.

## Teste de leitura

teste-voltar = Voltar aos discos
teste-eyebrow = Teste de leitura
teste-lead = O Kestrune lê o disco sem gravar nada. Trechos lentos ou que não leem mostram onde o disco está falhando.
teste-tipo = Tipo de teste
teste-rapido = Teste rápido
teste-rapido-d = Lê { $pontos } pontos espalhados pelo disco inteiro, do começo ao fim. Leva cerca de um minuto e já mostra se há áreas ruins grandes.
teste-completo = Teste completo
teste-completo-d = Lê o disco inteiro, do começo ao fim. Pode levar horas num disco grande e encontra todos os trechos lentos ou que não leem.
teste-critico = Este disco está em estado crítico. Ler o disco inteiro força o disco por horas: copie antes seus arquivos importantes ou escolha o teste rápido.
teste-comecar = Começar o teste
teste-lendo-amostras = Lendo amostras pelo disco todo…
teste-lendo-tudo = Lendo o disco inteiro…
teste-lidos-em = { $lido } lidos em { $tempo }
teste-interrompido = interrompido antes do fim
teste-faltam = faltam cerca de { $tempo }
teste-comecando = começando…
teste-parar = Parar
teste-lido = Lido
teste-velocidade = Velocidade
teste-lentos = Trechos lentos
teste-nao-leram = Trechos que não leram
mapa-titulo = Mapa do disco
mapa-sentido = começo do disco → fim do disco
mapa-ok = Normal
mapa-lento = Lento
mapa-muito-lento = Muito lento
mapa-erro = Não leu
mapa-nao-lido = Não lido
teste-fim-erros = Alguns trechos do disco não puderam ser lidos. Arquivos guardados neles podem estar danificados: copie agora seus arquivos importantes para outro disco.
teste-fim-lentos = Alguns trechos demoraram para ler, mas todos foram lidos. Lentidão sozinha não é defeito; se o número de trechos lentos crescer, o disco está se desgastando.
teste-fim-ok = Todos os trechos lidos responderam normalmente, sem erros.
teste-fim-amostras = O teste rápido lê só amostras; para conferir o disco inteiro, faça o teste completo.
teste-de-novo = Testar de novo
teste-relatorio = Gerar relatório
teste-err-abrir = O Windows não deixou abrir o disco para leitura ({ $mensagem }). Feche programas que estejam usando o disco e confira se o Kestrune está aberto como administrador.
teste-err-interno = O teste parou por um erro inesperado ({ $mensagem }).

## Relatório

relp-titulo = Relatório de saúde
relp-texto = O Kestrune gera uma página com a saúde deste disco, pronta para imprimir ou enviar, e a abre.
relp-texto-com-teste = O Kestrune gera uma página com a saúde deste disco e o resultado do teste de leitura, pronta para imprimir ou enviar, e a abre.
relp-loja = Feito por (loja ou pessoa)
relp-loja-ex = Ex.: Oficina do Micro Santa Luzia
relp-cliente = Cliente
relp-cliente-ex = Ex.: Márcia Teixeira, notebook Nimbra
relp-pronto = O relatório foi gerado e aberto. Ele fica salvo na pasta de relatórios.
relp-pasta = Abrir a pasta de relatórios
relp-gerar = Gerar relatório
relp-de-novo = Gerar de novo
