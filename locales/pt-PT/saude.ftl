# Kestrune: frases do motor que avalia o estado de saúde dos discos.
# $n é o número que determina a forma do plural e $qtd é esse mesmo número já
# escrito com o separador de milhares da língua.

## Estados e tipos de disco

estado-bom = Bom estado
estado-atencao = Requer atenção
estado-critico = Estado crítico
estado-sem-dados = Sem dados
tipo-disco = Unidade de disco
disco-sem-nome = Unidade sem nome
bus-cartao = Leitor de cartões
bus-virtual = Unidade virtual
bus-outro = Outra ligação

## Porque é que o disco não indicou o estado de saúde

motivo-admin = Para ler o estado de saúde dos discos, o Windows exige que o Kestrune seja executado como administrador.
motivo-abrir = O Windows não permitiu abrir o disco (erro { $erro }).
motivo-nvme-driver = O controlador (driver) em utilização não fornece os dados de saúde deste SSD NVMe.
motivo-usb = Este disco está ligado por USB e a ligação USB não transmite os dados de saúde do disco.
motivo-cartao = Os cartões de memória não fornecem dados de saúde.
motivo-raid = Este disco faz parte de um RAID e o controlador não transmite os dados de saúde de cada disco.
motivo-virtual = Trata-se de um disco virtual: não existe nenhum disco físico por trás dele que possa indicar o estado de saúde.
motivo-sem-resposta = O disco não deu resposta quando lhe foram pedidos os dados de saúde.

## Diagnóstico

diag-copie = Copie já os seus ficheiros importantes para outro disco. Depois, trate da substituição deste disco.
diag-planeje = Prepare a substituição do disco: compre um novo e passe para lá os seus ficheiros com calma, enquanto este ainda funciona.
diag-frase-critico = Este disco pode avariar a qualquer momento.
diag-frase-bom = Este disco está de boa saúde.
diag-frase-sem-dados = Não foi possível ler o estado de saúde deste disco.
diag-sem-dados-motivo = O disco não forneceu dados de saúde.
diag-sem-dados-titulo = Dados de saúde indisponíveis
diag-sem-dados-explicacao = { $motivo } Sem esses dados, o Kestrune não consegue saber se o disco está em bom estado.
diag-sem-dados-fazer = Isto não significa que o disco tenha uma avaria. Se quiser verificá-lo mesmo assim, faça um teste de leitura ao disco.
diag-alerta-titulo = O próprio disco avisa que vai avariar
diag-alerta-explicacao = O disco está constantemente a verificar-se a si próprio e essa verificação interna prevê uma avaria para breve. Este aviso é sério e costuma surgir pouco antes de o disco deixar de funcionar.
diag-limite-titulo = { $nome } atingiu o limiar do fabricante
diag-limite-explicacao-defeito = O valor de «{ $nome }» está em { $atual } e o fabricante considera que o disco está a falhar quando chega a { $limite } ou menos. É sinal de avaria.
diag-limite-explicacao-desgaste = O valor de «{ $nome }» está em { $atual } e o limiar do fabricante é { $limite }. Isto indica desgaste pela utilização e não uma avaria repentina.
diag-limite-fazer-desgaste = Prepare a substituição do disco e mantenha uma cópia de segurança recente dos seus ficheiros.
diag-nvme-so-leitura-titulo = O SSD passou a funcionar só em modo de leitura
diag-nvme-so-leitura-explicacao = Para proteger os dados, o SSD entrou em modo só de leitura: ainda consegue ler os ficheiros, mas já não é possível gravar nada de novo.
diag-nvme-so-leitura-fazer = Copie imediatamente os seus ficheiros para outro disco, enquanto ainda é possível lê-los, e substitua o SSD.
diag-nvme-confiabilidade-titulo = O SSD indica que já não é fiável
diag-nvme-confiabilidade-explicacao = O próprio SSD indica que a sua fiabilidade diminuiu, devido a erros internos ou ao desgaste da memória.
diag-nvme-reserva-titulo = A reserva do SSD está a esgotar-se
diag-nvme-reserva-explicacao = O SSD guarda blocos de reserva para substituir os que se vão desgastando. Resta { $reserva }% da reserva e o fabricante define um mínimo de { $minima }%.
diag-nvme-erros-mais-titulo = { $n ->
    [1] O SSD tem { $qtd } erro de dados novo
   *[other] O SSD tem { $qtd } erros de dados novos
}
diag-nvme-erros-titulo = { $n ->
    [1] O SSD registou { $qtd } erro de dados
   *[other] O SSD registou { $qtd } erros de dados
}
diag-nvme-erros-explicacao = São erros em que o SSD não conseguiu ler ou verificar dados nele guardados. Se este número aumentar, é porque a memória se está a degradar.
diag-nvme-erros-fazer = Mantenha uma cópia de segurança recente dos seus ficheiros e volte a verificar o disco nos próximos dias. Se o número aumentar, copie tudo e substitua o SSD.
diag-nvme-backup-titulo = A proteção do SSD contra cortes de energia avariou
diag-nvme-backup-explicacao = O SSD tem uma proteção que evita a perda de dados num corte súbito de energia, e essa proteção deixou de funcionar. Um corte de energia agora pode danificar ficheiros.
diag-nvme-backup-fazer = Não desligue o computador no botão nem na tomada: encerre-o sempre através do Windows. Mantenha uma cópia de segurança recente dos seus ficheiros e prepare a substituição do SSD.
diag-nvme-vida-titulo = O SSD já gastou { $usado }% da vida útil prevista
diag-nvme-vida-explicacao = O fabricante previu uma certa quantidade de gravações para este SSD e esse valor já foi atingido. Pode continuar a funcionar durante algum tempo, mas o risco de avaria aumenta.
diag-setores-aumentando-titulo = Sectores danificados: mais { $qtd } desde a última leitura
diag-setores-aumentando-explicacao = Desde a última leitura, surgiram mais sectores danificados no disco. Quando este número continua a subir, o disco está a desgastar-se e pode avariar em breve.
diag-muitos-setores-titulo = Demasiados sectores danificados: { $qtd } no total
diag-muitos-setores-explicacao = O disco já tem demasiados sectores danificados. Com tantos sectores em mau estado, o risco de perder ficheiros é elevado.
diag-realocados-titulo = { $n ->
    [1] { $qtd } sector foi substituído por um de reserva
   *[other] { $qtd } sectores foram substituídos por sectores de reserva
}
diag-realocados-explicacao = Os sectores que se danificaram foram substituídos por sectores de reserva. Os dados continuam acessíveis, mas o disco já começou a ganhar defeitos.
diag-pendentes-titulo = { $n ->
    [1] { $qtd } sector instável à espera de substituição
   *[other] { $qtd } sectores instáveis à espera de substituição
}
diag-pendentes-explicacao = O disco teve dificuldade em ler estes sectores e vai substituí-los por sectores de reserva na próxima gravação. Os dados que lá estavam podem ter-se perdido.
diag-ilegiveis-titulo = { $n ->
    [1] { $qtd } sector ilegível
   *[other] { $qtd } sectores ilegíveis
}
diag-ilegiveis-explicacao = Nas suas próprias verificações, o disco encontrou sectores que não conseguiu ler. Os ficheiros lá guardados podem estar danificados.
diag-setores-fazer = Mantenha uma cópia de segurança recente dos seus ficheiros noutro disco e volte a verificar este disco dentro de alguns dias. Se o número aumentar, substitua o disco.
diag-nao-corrigidos-titulo = { $n ->
    [1] { $qtd } erro que o disco não foi capaz de corrigir
   *[other] { $qtd } erros que o disco não foi capaz de corrigir
}
diag-nao-corrigidos-explicacao = O disco leu dados com erros que nem a sua correção automática conseguiu reparar. Parte de algum ficheiro pode ter sido lida de forma errada.
diag-nao-corrigidos-fazer = Faça uma cópia de segurança dos seus ficheiros importantes e execute o teste de leitura integral para procurar zonas danificadas.
diag-girar-titulo = { $n ->
    [1] O disco precisou de { $qtd } nova tentativa de arranque
   *[other] O disco precisou de { $qtd } novas tentativas de arranque
}
diag-girar-explicacao = Por vezes, o motor do disco não atingiu a velocidade à primeira tentativa. Isto pode indicar desgaste do motor ou uma alimentação elétrica fraca.
diag-girar-fazer = Verifique o cabo de alimentação e a fonte de alimentação do computador e mantenha uma cópia de segurança recente dos seus ficheiros.
diag-vida-titulo = Resta apenas { $vida }% da vida útil do SSD
diag-vida-critico-explicacao = O SSD está quase no fim da vida útil: a memória aguenta poucas gravações mais e pode deixar de funcionar a qualquer momento.
diag-vida-critico-fazer = Copie de imediato os seus ficheiros importantes para outro disco e substitua o SSD o mais depressa possível.
diag-vida-atencao-explicacao = A memória de um SSD desgasta-se um pouco a cada gravação e este está a aproximar-se do fim da vida útil prevista pelo fabricante.
diag-cabo-subiu-titulo = Erros de comunicação: mais { $qtd } desde a última leitura
diag-cabo-subiu-explicacao = Desde a última leitura houve novos erros na comunicação entre o disco e o computador. A causa costuma ser o cabo ou a ficha, e não o disco.
diag-cabo-subiu-fazer = Substitua o cabo de dados (SATA) ou volte a ligá-lo bem firme. Se puder, utilize outra porta da placa principal.
diag-cabo-parado-titulo = { $n ->
    [1] O disco registou { $qtd } erro de comunicação
   *[other] O disco registou { $qtd } erros de comunicação
}
diag-cabo-parado-explicacao = São falhas na comunicação entre o disco e o computador, normalmente causadas por um cabo ou uma ficha em mau estado. Enquanto o número não aumentar, não há motivo para preocupação.
diag-cabo-parado-fazer = Por agora, não é preciso fazer nada. Se o número voltar a subir, substitua o cabo de dados.
diag-quente-titulo = O disco está demasiado quente ({ $graus } °C)
diag-quente-explicacao-hd = Os discos rígidos funcionam bem até cerca de { $limite } °C. O calor constante acima desse valor acelera o desgaste do disco.
diag-quente-explicacao-ssd = Os SSD funcionam bem até cerca de { $limite } °C. Acima disso, abrandam para se protegerem e desgastam-se mais depressa.
diag-quente-fazer = Melhore a ventilação: limpe o pó, verifique se as ventoinhas estão a rodar e afaste o computador ou o disco de fontes de calor.
diag-idade-titulo = O disco já funcionou durante { $qtd } horas
diag-idade-explicacao = Este disco já trabalha há muitos anos. Não tem defeitos, mas o risco de avaria aumenta com a idade.
diag-idade-fazer = Mantenha cópias de segurança recentes dos seus ficheiros e pondere substituir o disco nos próximos meses.
diag-saudavel-titulo = Não foram encontrados problemas
diag-saudavel-explicacao = Os dados de saúde indicados pelo disco estão normais.
diag-saudavel-fazer = Não é preciso fazer nada. Ainda assim, mantenha cópias de segurança dos seus ficheiros importantes: qualquer disco pode avariar.

## Atributos S.M.A.R.T. (nome e unidade do valor em bruto)

attr-fabricante = Atributo específico do fabricante ({ $id })
attr-1 = Taxa de erros na leitura
attr-2 = Débito de transferência
attr-3 = Tempo de arranque do motor
attr-4 = Arranques do motor
attr-5 = Sectores reatribuídos
attr-7 = Taxa de erros na procura de pistas
attr-8 = Rapidez na procura de pistas
attr-9 = Horas em funcionamento
attr-10 = Novas tentativas de arranque
attr-11 = Repetições da calibração
attr-12 = Vezes que o disco foi ligado
attr-13 = Erros de leitura corrigidos pelo software
attr-170 = Blocos de reserva disponíveis
attr-171 = Falhas de escrita na memória
attr-172 = Falhas de apagamento da memória
attr-173 = Desgaste médio das células de memória
attr-174 = Cortes de energia inesperados
attr-175 = Falhas de escrita (pior bloco)
attr-177 = Distribuição do desgaste
attr-179 = Blocos de reserva já utilizados
attr-180 = Blocos de reserva por utilizar
attr-181 = Falhas de escrita
attr-182 = Falhas de apagamento
attr-183 = Blocos danificados em utilização
attr-184 = Erros entre o disco e a respetiva memória
attr-187 = Erros que o disco não foi capaz de corrigir
attr-188 = Comandos que excederam o tempo limite
attr-189 = Escritas com a cabeça demasiado alta
attr-190 = Temperatura do fluxo de ar
attr-191 = Choques e quedas detetados
attr-192 = Encerramentos de emergência
attr-193 = Estacionamentos da cabeça
attr-194 = Temperatura interna
attr-195 = Erros corrigidos de imediato
attr-196 = Ocorrências de reatribuição
attr-197 = Sectores à espera de reatribuição
attr-198 = Sectores que não foi possível ler
attr-199 = Erros de transmissão (cabo)
attr-200 = Erros de escrita
attr-202 = Vida útil restante (alguns SSD)
attr-220 = Desvio do prato
attr-225 = Escritas efetuadas
attr-230 = Altura de voo da cabeça
attr-231 = Vida útil restante do SSD
attr-232 = Reserva livre
attr-233 = Nível de desgaste
attr-240 = Horas de voo da cabeça
attr-241 = Total escrito
attr-242 = Total de dados lidos
un-vezes = { $n ->
    [1] { $qtd } vez
   *[other] { $qtd } vezes
}
un-setores = { $n ->
    [1] { $qtd } sector
   *[other] { $qtd } sectores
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
    [1] { $qtd } ocorrência
   *[other] { $qtd } ocorrências
}

## Teste de leitura

sup-nao-leram = { $n ->
    [1] { $qtd } zona não foi lida
   *[other] { $qtd } zonas não foram lidas
}
sup-lentos = { $n ->
    [1] { $qtd } zona lenta, sem erros
   *[other] { $qtd } zonas lentas, sem erros
}
sup-interrompido-ok = Teste interrompido, sem problemas até agora
sup-nenhum-problema = Sem problemas de leitura

## Relatório

rel-titulo = Relatório do estado de saúde do disco: { $modelo }
rel-h1 = Relatório do estado de saúde do disco
rel-gerado-em = Criado a { $data }
rel-por = elaborado por { $nome }
rel-cliente = a pedido de { $nome }
rel-disco = Dados do disco
rel-modelo = Modelo do disco
rel-serie = N.º de série
rel-firmware = Revisão do firmware
rel-tipo = Tipo de disco
rel-capacidade = Capacidade total
rel-unidades = Letras de unidade
rel-rotacao = Velocidade de rotação
rel-temperatura = Temperatura atual
rel-horas = Horas em funcionamento
rel-vida = Vida útil restante
rel-gravado = Total escrito
rel-o-que-fazer = O que deve fazer:
rel-teste-titulo = Teste de leitura { $modo }
rel-teste-completo = integral
rel-teste-rapido = por amostragem
rel-teste-resumo = { $conclusao } · { $lido } lidos em { $tempo } · média de { $velocidade } MB/s
rel-teste-interrompido = interrompido antes de terminar
rel-leg-ok = leitura normal
rel-leg-lento = leitura lenta
rel-leg-muito-lento = leitura muito lenta
rel-leg-erro = erro de leitura
rel-leg-nao-testado = por testar
rel-historico = Histórico das leituras
rel-h-data = Data da leitura
rel-h-estado = Situação
rel-h-realocados = Reatribuídos
rel-h-pendentes = Em espera
rel-h-ilegiveis = Não lidos
rel-h-erros-nvme = Erros (NVMe)
rel-h-vida = Vida útil
rel-h-temp = Temperatura
rel-atributos = Atributos S.M.A.R.T.
rel-a-id = ID
rel-a-atributo = Nome do atributo
rel-a-atual = Valor atual
rel-a-pior = Pior valor
rel-a-limite = Limiar
rel-a-bruto = Valor em bruto
rel-a-valor = Interpretação
rel-nvme = Estado de saúde NVMe
rel-n-aviso = Alerta crítico
rel-n-reserva = Reserva livre
rel-n-reserva-v = { $reserva }% (mínimo de { $minima }%)
rel-n-usada = Vida útil gasta
rel-n-lido = Total de dados lidos
rel-n-gravado = Total de dados escritos
rel-n-ciclos = Ciclos de alimentação
rel-n-desligamentos = Cortes de energia inesperados
rel-n-erros = Erros de dados e de integridade
rel-n-registros = Entradas no registo de erros
rel-n-quente = Minutos acima da temperatura de aviso
rel-rodape = Este relatório baseia-se nos dados S.M.A.R.T. que o próprio disco indicou no momento em que o relatório foi criado.

## Erros da aplicação

erro-so-windows = O Kestrune só funciona em Windows.
erro-disco-nao-encontrado = O disco não foi encontrado.
erro-usuario = Não foi possível identificar o utilizador do Windows.
erro-criar-tarefa = O Windows não conseguiu criar a tarefa: { $erro }
erro-apagar-tarefa = O Windows não conseguiu eliminar a tarefa: { $erro }
erro-endereco = Endereço não autorizado.
erro-gravar-historico = A leitura de { $disco } não foi guardada: { $erro }

## Linha de comandos

cli-sobre = Kestrune na linha de comandos: verifica o estado de saúde dos discos e testa a leitura, sem escrever nada neles.
cli-ajuda-discos = Apresenta a lista dos discos do computador e o estado de saúde de cada um
cli-ajuda-ver = Apresenta em pormenor o estado de saúde de um disco: diagnóstico e atributos
cli-ajuda-testar = Executa o teste de leitura de um disco (por amostragem ou integral)
cli-ajuda-relatorio = Cria o relatório de saúde de um disco em formato HTML
cli-ajuda-analisar = Analisa dados S.M.A.R.T. guardados em ficheiros, sem aceder a nenhum disco
cli-arg-idioma = Língua das mensagens (pt-BR, pt-PT, en, es, fr, de, it, ja, ar)
cli-arg-json = Apresenta o resultado em JSON, em vez de texto
cli-arg-numero = Número do disco, tal como aparece na lista de «discos»
cli-arg-testar-numero = Número do disco que pretende testar
cli-arg-completo = Lê o disco inteiro em vez de apenas amostras (demora muito mais)
cli-arg-arquivo = Ficheiro com o resultado de um teste de leitura, para incluir no relatório
cli-arg-saida = Onde guardar o relatório (ficheiro .html)
cli-arg-feito-por = Quem elabora o relatório: uma loja ou uma pessoa
cli-arg-cliente = Nome do cliente, para constar do relatório
cli-arg-atributos = Ficheiro com a página de valores dos atributos S.M.A.R.T.
cli-arg-limites = Ficheiro com a página de limiares do fabricante
cli-arg-ssd = Trata o disco como um SSD
cli-so-windows = Esta ferramenta só funciona em Windows.
cli-nenhum-disco = Não foi encontrado nenhum disco.
cli-vida = Vida útil restante: { $vida }%
cli-copie-critico = Este disco está em estado crítico: copie já os seus ficheiros importantes para outro disco.
cli-disco-nao-encontrado = Não existe nenhum disco com o número { $numero }.
cli-leitura-anterior = Leitura anterior em { $data }: { $estado }
cli-serie = N.º de série: { $serie }
cli-abaixo-do-limite = abaixo do limiar do fabricante
cli-nao-abriu-arquivo = Não foi possível abrir o ficheiro { $caminho }: { $erro }
cli-nao-abriu-disco = Não foi possível aceder ao disco { $numero }: { $erro }
cli-informe-disco = Indique o número do disco. Para ver os números, utilize o comando «discos».
cli-andamento = zonas lentas: { $lentos } · zonas com erro: { $erros }
cli-teste-fim = Teste terminado: { $conclusao }. { $lido } lidos em { $tempo }, média de { $velocidade } MB/s.
cli-copie-este = Copie os ficheiros importantes deste disco para outro disco o mais depressa possível.
cli-relatorio-salvo = Relatório guardado em { $caminho }
cli-nao-salvou = Não foi possível guardar o relatório: { $erro }
cli-nao-leu = Não foi possível ler os dados do ficheiro { $caminho }.
cli-sem-pagina = O ficheiro não contém uma página de dados S.M.A.R.T. válida.
