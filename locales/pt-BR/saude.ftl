# Kestrune: frases do motor de saúde dos discos.
# $n é o número que escolhe a forma do plural; $qtd é o mesmo número já escrito
# com o separador de milhares do idioma.

## Estados e tipos

estado-bom = Bom
estado-atencao = Atenção
estado-critico = Crítico
estado-sem-dados = Sem informação
tipo-disco = Disco
disco-sem-nome = Disco sem nome
bus-cartao = Cartão de memória
bus-virtual = Disco virtual
bus-outro = Outra conexão

## Por que o disco não informou a saúde

motivo-admin = Para ler a saúde dos discos, o Windows exige que o Kestrune esteja aberto como administrador.
motivo-abrir = O Windows não deixou abrir o disco (erro { $erro }).
motivo-nvme-driver = O driver em uso não entrega os dados de saúde deste SSD NVMe.
motivo-usb = Este disco está conectado por USB, e a conexão USB não repassa os dados de saúde do disco.
motivo-cartao = Cartões de memória não informam dados de saúde.
motivo-raid = Este disco faz parte de um RAID, e a controladora não repassa os dados de saúde de cada disco.
motivo-virtual = Este é um disco virtual: não existe um disco físico por trás dele para informar a saúde.
motivo-sem-resposta = O disco não respondeu aos pedidos de dados de saúde.

## Diagnóstico

diag-copie = Copie agora seus arquivos importantes para outro disco. Depois, planeje a troca deste disco.
diag-planeje = Planeje a troca do disco: compre um novo e passe seus arquivos para ele com calma, enquanto este ainda funciona.
diag-frase-critico = Este disco pode falhar a qualquer momento.
diag-frase-bom = Este disco está saudável.
diag-frase-sem-dados = Não foi possível ler a saúde deste disco.
diag-sem-dados-motivo = O disco não informou dados de saúde.
diag-sem-dados-titulo = Sem dados de saúde
diag-sem-dados-explicacao = { $motivo } Sem esses dados, o Kestrune não consegue dizer se o disco está bem.
diag-sem-dados-fazer = Isso não quer dizer que o disco tenha defeito. Se quiser conferir mesmo assim, faça um teste de leitura do disco.
diag-alerta-titulo = O próprio disco avisa que vai falhar
diag-alerta-explicacao = O disco se testa sozinho o tempo todo, e esse teste interno prevê uma falha em breve. Esse aviso é sério e costuma aparecer pouco antes de o disco parar de funcionar.
diag-limite-titulo = { $nome } atingiu o limite do fabricante
diag-limite-explicacao-defeito = O valor de “{ $nome }” está em { $atual }, e o fabricante considera que o disco está falhando quando ele chega a { $limite } ou menos. É sinal de defeito.
diag-limite-explicacao-desgaste = O valor de “{ $nome }” está em { $atual }, e o limite do fabricante é { $limite }. Isso indica desgaste pelo uso, não um defeito repentino.
diag-limite-fazer-desgaste = Planeje a troca do disco e mantenha uma cópia recente dos seus arquivos.
diag-nvme-so-leitura-titulo = O SSD agora só permite leitura
diag-nvme-so-leitura-explicacao = Para proteger os dados, o SSD entrou em modo somente leitura: ainda dá para ler os arquivos, mas não dá para gravar nada novo nele.
diag-nvme-so-leitura-fazer = Copie já seus arquivos para outro disco, enquanto ainda dá para lê-los, e troque o SSD.
diag-nvme-confiabilidade-titulo = O SSD avisa que não é mais confiável
diag-nvme-confiabilidade-explicacao = O próprio SSD informa que a confiabilidade dele caiu, por erros internos ou por desgaste da memória.
diag-nvme-reserva-titulo = A reserva do SSD está acabando
diag-nvme-reserva-explicacao = O SSD guarda blocos de reserva para substituir os que se desgastam. Restam { $reserva }% da reserva; o fabricante indica um mínimo de { $minima }%.
diag-nvme-erros-mais-titulo = { $n ->
    [1] Surgiu { $qtd } novo erro de dados no SSD
   *[other] Surgiram { $qtd } novos erros de dados no SSD
}
diag-nvme-erros-titulo = { $n ->
    [1] O SSD registrou { $qtd } erro de dados
   *[other] O SSD registrou { $qtd } erros de dados
}
diag-nvme-erros-explicacao = São erros em que o SSD não conseguiu ler ou conferir dados gravados nele. Quando esse número cresce, a memória está se deteriorando.
diag-nvme-erros-fazer = Mantenha uma cópia recente dos seus arquivos e confira o disco de novo nos próximos dias. Se o número subir, copie tudo e troque o SSD.
diag-nvme-backup-titulo = A proteção do SSD contra queda de energia falhou
diag-nvme-backup-explicacao = O SSD tem uma proteção para não perder dados se a energia cair de repente, e ela parou de funcionar. Uma queda de energia agora pode corromper arquivos.
diag-nvme-backup-fazer = Evite desligar o computador direto no botão ou na tomada: use sempre o Desligar do Windows. Mantenha uma cópia recente dos seus arquivos e planeje a troca do SSD.
diag-nvme-vida-titulo = O SSD já usou { $usado }% da vida prevista
diag-nvme-vida-explicacao = O fabricante previu uma quantidade de gravações para este SSD, e ela já foi atingida. Ele pode continuar funcionando por um tempo, mas o risco de falha aumenta.
diag-setores-aumentando-titulo = Os setores com defeito aumentaram em { $qtd } desde a última leitura
diag-setores-aumentando-explicacao = Desde a última leitura, mais setores do disco apresentaram defeito. Quando esse número continua crescendo, o disco está se desgastando e pode falhar em breve.
diag-muitos-setores-titulo = Muitos setores com defeito: { $qtd } no total
diag-muitos-setores-explicacao = O disco já tem setores com defeito demais. Com tantos setores ruins, a chance de perder arquivos é alta.
diag-realocados-titulo = { $n ->
    [1] Há { $qtd } setor trocado pela reserva
   *[other] Há { $qtd } setores trocados pela reserva
}
diag-realocados-explicacao = Setores que deram defeito foram substituídos por setores de reserva. Os dados continuam acessíveis, mas o disco já começou a apresentar defeitos.
diag-pendentes-titulo = { $n ->
    [1] Há { $qtd } setor instável esperando troca
   *[other] Há { $qtd } setores instáveis esperando troca
}
diag-pendentes-explicacao = O disco teve dificuldade para ler esses setores e vai trocá-los pela reserva na próxima gravação. Os dados que estavam neles podem ter se perdido.
diag-ilegiveis-titulo = { $n ->
    [1] Há { $qtd } setor que não pôde ser lido
   *[other] Há { $qtd } setores que não puderam ser lidos
}
diag-ilegiveis-explicacao = Nos testes que faz sozinho, o disco encontrou setores que não conseguiu ler. Arquivos guardados neles podem estar danificados.
diag-setores-fazer = Mantenha uma cópia recente dos seus arquivos em outro disco e confira este disco de novo daqui a alguns dias. Se o número aumentar, troque o disco.
diag-nao-corrigidos-titulo = { $n ->
    [1] { $qtd } erro que o disco não conseguiu corrigir
   *[other] { $qtd } erros que o disco não conseguiu corrigir
}
diag-nao-corrigidos-explicacao = O disco leu dados com erros que nem a correção automática dele conseguiu consertar. Parte de algum arquivo pode ter sido lida errada.
diag-nao-corrigidos-fazer = Faça uma cópia dos seus arquivos importantes e rode o teste de leitura completo para ver se há áreas ruins.
diag-girar-titulo = { $n ->
    [1] O disco precisou de { $qtd } nova tentativa para girar
   *[other] O disco precisou de { $qtd } novas tentativas para girar
}
diag-girar-explicacao = Algumas vezes o motor do disco não conseguiu atingir a velocidade na primeira tentativa. Isso pode indicar desgaste do motor ou energia fraca da fonte.
diag-girar-fazer = Confira o cabo de energia e a fonte do computador, e mantenha uma cópia recente dos seus arquivos.
diag-vida-titulo = Resta { $vida }% da vida do SSD
diag-vida-critico-explicacao = O SSD está quase no fim da vida útil: a memória dele aguenta poucas gravações a mais e pode parar de funcionar a qualquer momento.
diag-vida-critico-fazer = Copie já seus arquivos importantes para outro disco e troque o SSD o quanto antes.
diag-vida-atencao-explicacao = A memória de um SSD se desgasta um pouco a cada gravação, e este está chegando ao fim da vida útil prevista pelo fabricante.
diag-cabo-subiu-titulo = Os erros de comunicação aumentaram em { $qtd }
diag-cabo-subiu-explicacao = Desde a última leitura, houve novos erros na comunicação entre o disco e o computador. A causa costuma ser o cabo ou o encaixe, não o disco.
diag-cabo-subiu-fazer = Troque o cabo de dados (SATA) ou encaixe-o de novo com firmeza. Se puder, use outra porta da placa-mãe.
diag-cabo-parado-titulo = { $n ->
    [1] O disco registrou { $qtd } erro de comunicação
   *[other] O disco registrou { $qtd } erros de comunicação
}
diag-cabo-parado-explicacao = São falhas na comunicação entre o disco e o computador, em geral por cabo ou encaixe ruim. Enquanto o número não aumentar, não é motivo de preocupação.
diag-cabo-parado-fazer = Nada a fazer por enquanto. Se o número voltar a subir, troque o cabo de dados.
diag-quente-titulo = O disco está quente ({ $graus } °C)
diag-quente-explicacao-hd = Discos rígidos trabalham bem até cerca de { $limite } °C. Calor constante acima disso desgasta o disco mais rápido.
diag-quente-explicacao-ssd = SSDs trabalham bem até cerca de { $limite } °C. Acima disso, eles reduzem a velocidade para se proteger e se desgastam mais rápido.
diag-quente-fazer = Melhore a ventilação: limpe a poeira, confira se os ventiladores estão girando e deixe o computador ou o disco longe de fontes de calor.
diag-idade-titulo = O disco já funcionou { $qtd } horas
diag-idade-explicacao = Este disco já trabalhou por muitos anos. Não há defeito, mas a chance de falha aumenta com a idade.
diag-idade-fazer = Mantenha cópias recentes dos seus arquivos e pense em trocar o disco nos próximos meses.
diag-saudavel-titulo = Nenhum problema encontrado
diag-saudavel-explicacao = Os dados de saúde que o disco informa estão normais.
diag-saudavel-fazer = Nada a fazer. Mesmo assim, mantenha cópias dos seus arquivos importantes: qualquer disco pode falhar.

## Atributos do S.M.A.R.T. (nome e unidade do valor bruto)

attr-fabricante = Atributo do fabricante ({ $id })
attr-1 = Taxa de erros de leitura
attr-2 = Desempenho de transferência
attr-3 = Tempo para começar a girar
attr-4 = Vezes que começou a girar
attr-5 = Setores realocados
attr-7 = Taxa de erros de posicionamento
attr-8 = Desempenho de posicionamento
attr-9 = Horas ligado
attr-10 = Novas tentativas para girar
attr-11 = Novas tentativas de calibração
attr-12 = Vezes que foi ligado
attr-13 = Erros de leitura corrigidos por software
attr-170 = Blocos reserva disponíveis
attr-171 = Falhas de gravação na memória
attr-172 = Falhas ao apagar a memória
attr-173 = Desgaste médio da memória
attr-174 = Desligamentos sem aviso
attr-175 = Falhas de gravação (pior bloco)
attr-177 = Nivelamento de desgaste
attr-179 = Blocos reserva já usados
attr-180 = Blocos reserva livres
attr-181 = Falhas de gravação
attr-182 = Falhas ao apagar
attr-183 = Blocos defeituosos em uso
attr-184 = Erros entre o disco e a memória dele
attr-187 = Erros que o disco não conseguiu corrigir
attr-188 = Comandos que demoraram demais
attr-189 = Gravações com a cabeça alta
attr-190 = Temperatura do ar
attr-191 = Choques e quedas sentidos
attr-192 = Desligamentos de emergência
attr-193 = Vezes que a cabeça estacionou
attr-194 = Temperatura
attr-195 = Erros corrigidos na hora
attr-196 = Eventos de realocação
attr-197 = Setores esperando realocação
attr-198 = Setores que não puderam ser lidos
attr-199 = Erros de comunicação (cabo)
attr-200 = Erros de gravação
attr-202 = Vida restante (alguns SSDs)
attr-220 = Deslocamento do prato
attr-225 = Gravações feitas
attr-230 = Altura da cabeça
attr-231 = Vida restante do SSD
attr-232 = Reserva disponível
attr-233 = Indicador de desgaste
attr-240 = Horas da cabeça voando
attr-241 = Total gravado
attr-242 = Total lido
un-vezes = { $n ->
    [1] { $qtd } vez
   *[other] { $qtd } vezes
}
un-setores = { $n ->
    [1] { $qtd } setor
   *[other] { $qtd } setores
}
un-falhas = { $n ->
    [1] { $qtd } falha
   *[other] { $qtd } falhas
}
un-blocos = { $n ->
    [1] { $qtd } bloco
   *[other] { $qtd } blocos
}
un-erros = { $n ->
    [1] { $qtd } erro
   *[other] { $qtd } erros
}
un-eventos = { $n ->
    [1] { $qtd } evento
   *[other] { $qtd } eventos
}

## Teste de leitura

sup-nao-leram = { $n ->
    [1] { $qtd } trecho não leu
   *[other] { $qtd } trechos não leram
}
sup-lentos = { $n ->
    [1] { $qtd } trecho lento, nenhum erro
   *[other] { $qtd } trechos lentos, nenhum erro
}
sup-interrompido-ok = Teste interrompido, nenhum problema até aqui
sup-nenhum-problema = Nenhum problema de leitura

## Relatório

rel-titulo = Relatório de saúde do disco: { $modelo }
rel-h1 = Relatório de saúde do disco
rel-gerado-em = Gerado em { $data }
rel-por = por { $nome }
rel-cliente = cliente: { $nome }
rel-disco = Disco
rel-modelo = Modelo
rel-serie = Número de série
rel-firmware = Versão do firmware
rel-tipo = Tipo
rel-capacidade = Capacidade
rel-unidades = Unidades (letras)
rel-rotacao = Rotação
rel-temperatura = Temperatura
rel-horas = Horas ligado
rel-vida = Vida restante
rel-gravado = Total gravado
rel-o-que-fazer = O que fazer:
rel-teste-titulo = Teste de leitura ({ $modo })
rel-teste-completo = completo
rel-teste-rapido = rápido
rel-teste-resumo = { $conclusao } · { $lido } lidos em { $tempo } · { $velocidade } MB/s em média
rel-teste-interrompido = interrompido antes do fim
rel-leg-ok = normal
rel-leg-lento = lento
rel-leg-muito-lento = muito lento
rel-leg-erro = erro
rel-leg-nao-testado = não testado
rel-historico = Histórico de leituras
rel-h-data = Data
rel-h-estado = Estado
rel-h-realocados = Realocados
rel-h-pendentes = Pendentes
rel-h-ilegiveis = Ilegíveis
rel-h-erros-nvme = Erros NVMe
rel-h-vida = Vida
rel-h-temp = Temp.
rel-atributos = Atributos do S.M.A.R.T.
rel-a-id = ID
rel-a-atributo = Atributo
rel-a-atual = Atual
rel-a-pior = Pior
rel-a-limite = Limite
rel-a-bruto = Bruto
rel-a-valor = Valor
rel-nvme = Saúde do SSD NVMe
rel-n-aviso = Aviso crítico
rel-n-reserva = Reserva disponível
rel-n-reserva-v = { $reserva }% (mínimo { $minima }%)
rel-n-usada = Vida usada
rel-n-lido = Total lido
rel-n-gravado = Total gravado
rel-n-ciclos = Vezes que foi ligado
rel-n-desligamentos = Desligamentos sem aviso
rel-n-erros = Erros de dados
rel-n-registros = Registros de erro
rel-n-quente = Minutos acima da temperatura de alerta
rel-rodape = Relatório feito com os dados do S.M.A.R.T. que o próprio disco informou no momento em que o relatório foi gerado.

## Erros do app

erro-so-windows = O Kestrune só funciona no Windows.
erro-disco-nao-encontrado = Disco não encontrado.
erro-usuario = Não foi possível descobrir o usuário do Windows.
erro-criar-tarefa = O Windows não criou a tarefa: { $erro }
erro-apagar-tarefa = O Windows não apagou a tarefa: { $erro }
erro-endereco = Endereço não permitido.
erro-gravar-historico = A leitura de { $disco } não foi gravada: { $erro }

## Linha de comando

cli-sobre = Kestrune na linha de comando: confere a saúde dos discos e testa a leitura deles, sem gravar nada.
cli-ajuda-discos = Lista os discos do computador com o estado de saúde de cada um
cli-ajuda-ver = Mostra a saúde de um disco em detalhes: diagnóstico e atributos
cli-ajuda-testar = Faz o teste de leitura de um disco (rápido ou completo)
cli-ajuda-relatorio = Gera o relatório de saúde de um disco em HTML
cli-ajuda-analisar = Analisa dados do S.M.A.R.T. salvos em arquivos, sem acessar nenhum disco
cli-arg-idioma = Idioma das mensagens (pt-BR, pt-PT, en, es, fr, de, it, ja, ar)
cli-arg-json = Mostra o resultado em JSON em vez de texto
cli-arg-numero = Número do disco, como aparece na lista de “discos”
cli-arg-testar-numero = Número do disco a testar
cli-arg-completo = Lê o disco inteiro em vez de só amostras (demora bem mais)
cli-arg-arquivo = Arquivo com o resultado de um teste de leitura, para incluir no relatório
cli-arg-saida = Onde salvar o relatório (arquivo .html)
cli-arg-feito-por = Quem faz o relatório: uma loja ou uma pessoa
cli-arg-cliente = Nome do cliente, para constar no relatório
cli-arg-atributos = Arquivo com a página de valores dos atributos do S.M.A.R.T.
cli-arg-limites = Arquivo com a página de limites do fabricante
cli-arg-ssd = Trata o disco como SSD
cli-so-windows = Esta ferramenta só funciona no Windows.
cli-nenhum-disco = Nenhum disco encontrado.
cli-vida = Vida restante: { $vida }%
cli-copie-critico = Este disco está em estado crítico: copie agora seus arquivos importantes para outro disco.
cli-disco-nao-encontrado = Não há disco com o número { $numero }.
cli-leitura-anterior = Leitura anterior: { $data } ({ $estado })
cli-serie = Número de série: { $serie }
cli-abaixo-do-limite = abaixo do limite do fabricante
cli-nao-abriu-arquivo = Não foi possível abrir o arquivo { $caminho }: { $erro }
cli-nao-abriu-disco = Não foi possível abrir o disco { $numero }: { $erro }
cli-informe-disco = Informe o número do disco. Para ver os números, use o comando “discos”.
cli-andamento = lentos: { $lentos } · com erro: { $erros }
cli-teste-fim = Teste concluído: { $conclusao }. { $lido } lidos em { $tempo }, { $velocidade } MB/s em média.
cli-copie-este = Copie os arquivos importantes deste disco para outro disco o quanto antes.
cli-relatorio-salvo = Relatório salvo em { $caminho }
cli-nao-salvou = Não foi possível salvar o relatório: { $erro }
cli-nao-leu = Não foi possível ler os dados do arquivo { $caminho }.
cli-sem-pagina = O arquivo não contém uma página de dados do S.M.A.R.T. válida.
