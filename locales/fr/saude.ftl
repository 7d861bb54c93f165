# Kestrune : phrases du moteur de santé des disques.
# $n est le nombre qui choisit la forme du singulier ou du pluriel ;
# $qtd est ce même nombre déjà écrit avec le séparateur de milliers de la langue.

## États et types

estado-bom = Bon
estado-atencao = Attention
estado-critico = Critique
estado-sem-dados = Aucune information
tipo-disco = Disque
disco-sem-nome = Disque sans nom
bus-cartao = Carte mémoire
bus-virtual = Virtuel
bus-outro = Autre connexion

## Pourquoi le disque n'a pas indiqué son état de santé

motivo-admin = Pour lire l'état de santé des disques, Windows exige que Kestrune soit ouvert en tant qu'administrateur.
motivo-abrir = Windows n'a pas permis d'ouvrir le disque (erreur { $erro }).
motivo-nvme-driver = Le pilote utilisé ne fournit pas les données de santé de ce SSD NVMe.
motivo-usb = Ce disque est branché en USB, et la connexion USB ne transmet pas ses données de santé.
motivo-cartao = Les cartes mémoire ne fournissent pas de données de santé.
motivo-raid = Ce disque fait partie d'un RAID, et le contrôleur ne transmet pas les données de santé de chaque disque.
motivo-virtual = C'est un disque virtuel : aucun disque physique ne se trouve derrière lui pour indiquer son état de santé.
motivo-sem-resposta = Le disque n'a pas répondu à la demande de données de santé.

## Diagnostic

diag-copie = Copiez dès maintenant vos fichiers importants sur un autre disque. Ensuite, prévoyez de remplacer ce disque.
diag-planeje = Prévoyez de remplacer le disque : achetez-en un neuf et transférez-y vos fichiers sans vous presser, tant que celui-ci fonctionne encore.
diag-frase-critico = Ce disque peut tomber en panne à tout moment.
diag-frase-bom = Ce disque semble en bonne santé.
diag-frase-sem-dados = Impossible de lire l'état de santé de ce disque.
diag-sem-dados-motivo = Le disque n'a fourni aucune donnée de santé.
diag-sem-dados-titulo = Aucune donnée de santé
diag-sem-dados-explicacao = { $motivo } Sans ces données, impossible de savoir dans quel état se trouve le disque.
diag-sem-dados-fazer = Cela ne veut pas dire que le disque est défectueux. Si vous voulez tout de même le vérifier, lancez un test de lecture du disque.
diag-alerta-titulo = Le disque annonce lui-même une panne prochaine
diag-alerta-explicacao = L'autodiagnostic du disque (S.M.A.R.T.) indique qu'il s'attend à tomber en panne bientôt. Les fabricants ne donnent cette alerte que lorsque le problème est sérieux.
diag-limite-titulo = « { $nome } » a atteint le seuil du fabricant
diag-limite-explicacao-defeito = La valeur de « { $nome } » est de { $atual }, et le fabricant considère le disque comme défaillant dès qu'elle descend à { $limite } ou moins. Cet attribut annonce une panne.
diag-limite-explicacao-desgaste = La valeur de « { $nome } » est de { $atual }, au niveau ou en dessous du seuil de { $limite } fixé par le fabricant. Cet attribut mesure l'usure due à l'âge et à l'utilisation, pas une panne soudaine.
diag-limite-fazer-desgaste = Prévoyez de remplacer le disque et gardez une copie récente de vos fichiers.
diag-nvme-so-leitura-titulo = Le SSD est passé en lecture seule
diag-nvme-so-leitura-explicacao = Le SSD s'est protégé et n'autorise plus que la lecture : il n'accepte plus de nouvelles données. Cela arrive quand il est usé ou qu'il a une grave panne interne.
diag-nvme-so-leitura-fazer = Copiez vos fichiers sur un autre disque tant qu'ils sont encore lisibles, puis remplacez ce SSD.
diag-nvme-confiabilidade-titulo = Le SSD signale qu'il n'est plus fiable
diag-nvme-confiabilidade-explicacao = Le SSD indique lui-même que sa fiabilité a baissé à cause d'erreurs internes ou d'une usure excessive.
diag-nvme-reserva-titulo = La réserve du SSD s'épuise
diag-nvme-reserva-explicacao = Il ne reste que { $reserva } % de la zone de réserve, et le minimum du fabricant est de { $minima } %. La réserve remplace les cellules de mémoire usées ; quand elle est épuisée, le SSD commence à tomber en panne.
diag-nvme-erros-mais-titulo = { $n ->
    [1] { $qtd } nouvelle erreur de données depuis la dernière vérification
   *[other] { $qtd } nouvelles erreurs de données depuis la dernière vérification
}
diag-nvme-erros-titulo = { $n ->
    [1] Le SSD a enregistré { $qtd } erreur de données
   *[other] Le SSD a enregistré { $qtd } erreurs de données
}
diag-nvme-erros-explicacao = Ce sont des erreurs où le SSD n'a pas pu lire ou vérifier des données enregistrées. Même peu nombreuses, elles signifient que des données ont pu être abîmées.
diag-nvme-erros-fazer = Gardez une sauvegarde de vos fichiers importants et revérifiez le disque dans quelques jours ; si le nombre augmente, copiez tout et remplacez le SSD.
diag-nvme-backup-titulo = L'alimentation de secours du SSD est défaillante
diag-nvme-backup-explicacao = L'alimentation de secours du SSD (un condensateur qui protège les données en cas de coupure de courant) est en panne. Si le courant est coupé, les données en cours d'écriture peuvent être perdues.
diag-nvme-backup-fazer = N'éteignez pas l'ordinateur avec le bouton ni en le débranchant : utilisez toujours Arrêter dans Windows. Gardez une copie récente de vos fichiers et prévoyez de remplacer le SSD.
diag-nvme-vida-titulo = Le SSD a consommé { $usado } % de sa durée de vie
diag-nvme-vida-explicacao = Le SSD a dépassé le volume d'écriture pour lequel le fabricant le garantit. Il peut encore fonctionner longtemps, mais les pannes dues à l'usure deviennent plus probables.
diag-setores-aumentando-titulo = Les secteurs défectueux ont augmenté de { $qtd } depuis la dernière vérification
diag-setores-aumentando-explicacao = Le nombre de secteurs défectueux augmente. Un disque dont les défauts ne cessent de croître se dégrade et peut tomber en panne à tout moment.
diag-muitos-setores-titulo = Le disque a { $qtd } secteurs défectueux
diag-muitos-setores-explicacao = Autant de secteurs défectueux indiquent que la surface du disque est dégradée. Même si leur nombre ne bouge pas, le risque de perdre des fichiers est élevé.
diag-realocados-titulo = { $n ->
    [1] { $qtd } secteur a été remplacé par la réserve
   *[other] { $qtd } secteurs ont été remplacés par la réserve
}
diag-realocados-explicacao = Quand un secteur lâche, le disque déplace ses données vers un secteur de réserve. Quelques-uns peuvent apparaître sur un disque ancien ; beaucoup, ou un nombre qui augmente, sont un signe d'usure.
diag-pendentes-titulo = { $n ->
    [1] { $qtd } secteur attend d'être remplacé
   *[other] { $qtd } secteurs attendent d'être remplacés
}
diag-pendentes-explicacao = Ces secteurs n'ont pas pu être lus correctement et attendent que le disque décide de les remplacer ou non. Les données qu'ils contenaient sont peut-être déjà perdues.
diag-ilegiveis-titulo = { $n ->
    [1] { $qtd } secteur n'a pas pu être lu
   *[other] { $qtd } secteurs n'ont pas pu être lus
}
diag-ilegiveis-explicacao = Le disque a trouvé des secteurs qu'il n'a pas réussi à lire, même après plusieurs tentatives. Les fichiers qui s'y trouvaient sont peut-être abîmés.
diag-setores-fazer = Gardez une copie récente de vos fichiers sur un autre disque et revérifiez ce disque dans quelques jours. Si le nombre augmente, remplacez le disque.
diag-nao-corrigidos-titulo = { $n ->
    [1] { $qtd } erreur que le disque n'a pas pu corriger
   *[other] { $qtd } erreurs que le disque n'a pas pu corriger
}
diag-nao-corrigidos-explicacao = Le disque a lu des données erronées sans parvenir à les corriger. Il se peut qu'un fichier ait été lu abîmé.
diag-nao-corrigidos-fazer = Faites une copie de vos fichiers importants et lancez le test de lecture complet pour voir s'il y a des zones défectueuses.
diag-girar-titulo = { $n ->
    [1] Le disque a eu besoin de { $qtd } nouvelle tentative pour se mettre à tourner
   *[other] Le disque a eu besoin de { $qtd } nouvelles tentatives pour se mettre à tourner
}
diag-girar-explicacao = Le disque a eu du mal à amener ses plateaux à la bonne vitesse. C'est souvent le signe d'un moteur fatigué ou d'une alimentation électrique insuffisante.
diag-girar-fazer = Vérifiez le câble d'alimentation et le bloc d'alimentation de l'ordinateur, et gardez une copie récente de vos fichiers.
diag-vida-titulo = Il reste au SSD { $vida } % de sa durée de vie
diag-vida-critico-explicacao = Le SSD est presque entièrement usé. Quand l'usure arrivera au bout, il pourra refuser les écritures ou perdre des données.
diag-vida-critico-fazer = Copiez dès maintenant vos fichiers importants sur un autre disque et remplacez ce SSD au plus vite.
diag-vida-atencao-explicacao = Le SSD a déjà consommé la plus grande partie de sa capacité d'écriture. Il fonctionne encore, mais il approche de la fin de sa vie.
diag-cabo-subiu-titulo = Les erreurs de communication ont augmenté de { $qtd } depuis la dernière vérification
diag-cabo-subiu-explicacao = Des données sont abîmées en chemin entre le disque et l'ordinateur. La cause habituelle est un câble mal branché ou défectueux, pas le disque lui-même.
diag-cabo-subiu-fazer = Remplacez le câble de données (SATA) ou rebranchez-le fermement. Si possible, utilisez un autre port de la carte mère.
diag-cabo-parado-titulo = { $n ->
    [1] Le disque a enregistré { $qtd } erreur de communication
   *[other] Le disque a enregistré { $qtd } erreurs de communication
}
diag-cabo-parado-explicacao = Ces erreurs se sont produites à un moment donné entre le disque et l'ordinateur, en général à cause du câble, et leur nombre n'a pas augmenté depuis.
diag-cabo-parado-fazer = Rien à faire pour l'instant. Si le nombre se met à augmenter, remplacez le câble.
diag-quente-titulo = Le disque est chaud ({ $graus } °C)
diag-quente-explicacao-hd = Les disques durs durent plus longtemps en dessous de { $limite } °C. La chaleur accélère l'usure du moteur et de la surface.
diag-quente-explicacao-ssd = Les SSD fonctionnent mieux en dessous de { $limite } °C. Trop de chaleur les oblige à ralentir pour se protéger et raccourcit leur durée de vie.
diag-quente-fazer = Améliorez la ventilation de l'ordinateur : enlevez la poussière, vérifiez les ventilateurs et laissez de l'espace autour des grilles d'aération.
diag-idade-titulo = Le disque a fonctionné pendant { $qtd } heures
diag-idade-explicacao = Cela représente environ quatre ans de fonctionnement sans interruption. Les disques durs de cet âge tombent plus souvent en panne, même quand tout le reste semble normal.
diag-idade-fazer = Gardez une sauvegarde de vos fichiers importants et envisagez de remplacer le disque dans les prochains mois.
diag-saudavel-titulo = Aucun signe de problème
diag-saudavel-explicacao = Les données de santé du disque ne montrent rien d'inquiétant.
diag-saudavel-fazer = Faites tout de même des sauvegardes régulières de vos fichiers importants : tout disque peut tomber en panne un jour.

## Attributs S.M.A.R.T. (nom et unité de la valeur brute)

attr-fabricante = Attribut du fabricant ({ $id })
attr-1 = Taux d'erreurs de lecture
attr-2 = Performances de transfert
attr-3 = Temps de mise en rotation
attr-4 = Démarrages de la rotation
attr-5 = Secteurs réalloués
attr-7 = Taux d'erreurs de positionnement
attr-8 = Performances de positionnement
attr-9 = Heures de fonctionnement
attr-10 = Nouvelles tentatives de mise en rotation
attr-11 = Nouvelles tentatives de calibrage
attr-12 = Mises sous tension
attr-13 = Erreurs de lecture corrigées par logiciel
attr-170 = Blocs de réserve disponibles
attr-171 = Échecs d'écriture dans la mémoire
attr-172 = Échecs d'effacement de la mémoire
attr-173 = Usure moyenne de la mémoire
attr-174 = Coupures de courant imprévues
attr-175 = Échecs d'écriture (pire bloc)
attr-177 = Répartition de l'usure
attr-179 = Blocs de réserve déjà utilisés
attr-180 = Blocs de réserve libres
attr-181 = Échecs d'écriture
attr-182 = Échecs d'effacement
attr-183 = Blocs défectueux en service
attr-184 = Erreurs entre le disque et sa mémoire
attr-187 = Erreurs que le disque n'a pas pu corriger
attr-188 = Commandes trop longues à s'exécuter
attr-189 = Écritures avec la tête trop haute
attr-190 = Température de l'air
attr-191 = Chocs et chutes détectés
attr-192 = Arrêts d'urgence
attr-193 = Parcages de la tête
attr-194 = Température
attr-195 = Erreurs corrigées à la volée
attr-196 = Événements de réallocation
attr-197 = Secteurs en attente de réallocation
attr-198 = Secteurs illisibles
attr-199 = Erreurs de communication (câble)
attr-200 = Erreurs d'écriture
attr-202 = Durée de vie restante (certains SSD)
attr-220 = Décalage du plateau
attr-225 = Écritures effectuées
attr-230 = Hauteur de la tête
attr-231 = Durée de vie restante du SSD
attr-232 = Réserve disponible
attr-233 = Indicateur d'usure
attr-240 = Heures de vol de la tête
attr-241 = Total écrit
attr-242 = Total lu
un-vezes = { $n ->
    [1] { $qtd } fois
   *[other] { $qtd } fois
}
un-setores = { $n ->
    [1] { $qtd } secteur
   *[other] { $qtd } secteurs
}
un-falhas = { $n ->
    [1] { $qtd } échec
   *[other] { $qtd } échecs
}
un-blocos = { $n ->
    [1] { $qtd } bloc
   *[other] { $qtd } blocs
}
un-erros = { $n ->
    [1] { $qtd } erreur
   *[other] { $qtd } erreurs
}
un-eventos = { $n ->
    [1] { $qtd } événement
   *[other] { $qtd } événements
}

## Test de lecture

sup-nao-leram = { $n ->
    [1] { $qtd } zone illisible
   *[other] { $qtd } zones illisibles
}
sup-lentos = { $n ->
    [1] { $qtd } zone lente, aucune erreur
   *[other] { $qtd } zones lentes, aucune erreur
}
sup-interrompido-ok = Test interrompu, aucun problème jusqu'ici
sup-nenhum-problema = Aucun problème de lecture

## Rapport

rel-titulo = Rapport de santé du disque : { $modelo }
rel-h1 = Rapport de santé du disque
rel-gerado-em = Généré le { $data }
rel-por = par { $nome }
rel-cliente = client : { $nome }
rel-disco = Disque
rel-modelo = Modèle
rel-serie = Numéro de série
rel-firmware = Version du firmware
rel-tipo = Type et connexion
rel-capacidade = Capacité
rel-unidades = Lettres de lecteur
rel-rotacao = Vitesse de rotation
rel-temperatura = Température actuelle
rel-horas = Heures de fonctionnement
rel-vida = Durée de vie restante
rel-gravado = Total écrit
rel-o-que-fazer = Que faire :
rel-teste-titulo = Test de lecture ({ $modo })
rel-teste-completo = complet
rel-teste-rapido = rapide
rel-teste-resumo = { $conclusao } · { $lido } lus en { $tempo } · { $velocidade } MB/s en moyenne
rel-teste-interrompido = test arrêté avant la fin
rel-leg-ok = Lecture normale
rel-leg-lento = Lecture lente
rel-leg-muito-lento = Lecture très lente
rel-leg-erro = Erreur de lecture
rel-leg-nao-testado = Non testé
rel-historico = Historique des lectures
rel-h-data = Date de lecture
rel-h-estado = État
rel-h-realocados = Réalloués
rel-h-pendentes = En attente
rel-h-ilegiveis = Illisibles
rel-h-erros-nvme = Erreurs NVMe
rel-h-vida = Vie restante
rel-h-temp = Température
rel-atributos = Attributs S.M.A.R.T.
rel-a-id = ID
rel-a-atributo = Nom de l'attribut
rel-a-atual = Actuelle
rel-a-pior = Pire
rel-a-limite = Seuil
rel-a-bruto = Valeur brute
rel-a-valor = Valeur
rel-nvme = Santé du SSD NVMe
rel-n-aviso = Alerte critique
rel-n-reserva = Réserve disponible
rel-n-reserva-v = { $reserva } % (minimum { $minima } %)
rel-n-usada = Durée de vie consommée
rel-n-lido = Données lues
rel-n-gravado = Données écrites
rel-n-ciclos = Mises sous tension
rel-n-desligamentos = Arrêts brutaux
rel-n-erros = Erreurs de données
rel-n-registros = Entrées du journal d'erreurs
rel-n-quente = Minutes en surchauffe
rel-rodape = Ce rapport repose sur les données S.M.A.R.T. fournies par le disque lui-même au moment de sa création.

## Erreurs de l'application

erro-so-windows = Kestrune ne fonctionne que sous Windows.
erro-disco-nao-encontrado = Disque introuvable.
erro-usuario = Impossible de déterminer l'utilisateur Windows.
erro-criar-tarefa = Windows n'a pas créé la tâche planifiée : { $erro }
erro-apagar-tarefa = Windows n'a pas supprimé la tâche planifiée : { $erro }
erro-endereco = Adresse non autorisée.
erro-gravar-historico = La lecture de { $disco } n'a pas été enregistrée : { $erro }

## Ligne de commande

cli-sobre = Kestrune en ligne de commande : vérifie la santé des disques et teste leur lecture, sans rien écrire.
cli-ajuda-discos = Liste les disques de l'ordinateur avec l'état de santé de chacun
cli-ajuda-ver = Affiche en détail la santé d'un disque : diagnostic et attributs
cli-ajuda-testar = Lance le test de lecture sur un disque (rapide ou complet)
cli-ajuda-relatorio = Crée le rapport de santé HTML d'un disque
cli-ajuda-analisar = Analyse des données S.M.A.R.T. enregistrées dans des fichiers, sans accéder à aucun disque
cli-arg-idioma = Langue des messages (pt-BR, pt-PT, en, es, fr, de, it, ja, ar)
cli-arg-json = Écrit le résultat en JSON plutôt qu'en texte
cli-arg-numero = Numéro du disque, tel que l'affiche la commande « discos »
cli-arg-testar-numero = Numéro du disque à tester
cli-arg-completo = Lit le disque entier au lieu de quelques échantillons (beaucoup plus long)
cli-arg-arquivo = Fichier contenant le résultat d'un test de lecture, à inclure dans le rapport
cli-arg-saida = Où enregistrer le rapport (un fichier .html)
cli-arg-feito-por = Auteur du rapport (un magasin ou une personne)
cli-arg-cliente = Nom du client indiqué dans le rapport
cli-arg-atributos = Fichier contenant la page des valeurs des attributs S.M.A.R.T.
cli-arg-limites = Fichier contenant la page des seuils du fabricant
cli-arg-ssd = Traite le disque comme un SSD
cli-so-windows = Ce programme ne fonctionne que sous Windows.
cli-nenhum-disco = Aucun disque trouvé.
cli-vida = Durée de vie restante : { $vida } %
cli-copie-critico = Ce disque est dans un état critique : copiez dès maintenant vos fichiers importants sur un autre disque.
cli-disco-nao-encontrado = Aucun disque ne porte le numéro { $numero }.
cli-leitura-anterior = Lecture précédente : { $data } ({ $estado })
cli-serie = Numéro de série : { $serie }
cli-abaixo-do-limite = sous le seuil du fabricant
cli-nao-abriu-arquivo = Impossible d'ouvrir le fichier { $caminho } : { $erro }
cli-nao-abriu-disco = Impossible d'ouvrir le disque { $numero } : { $erro }
cli-informe-disco = Indiquez quel disque : donnez son numéro (voir la commande « discos »).
cli-andamento = zones lentes : { $lentos } · en erreur : { $erros }
cli-teste-fim = Test terminé. { $conclusao } · { $lido } lus en { $tempo } · { $velocidade } MB/s en moyenne
cli-copie-este = Copiez les fichiers importants de ce disque sur un autre disque dès que possible.
cli-relatorio-salvo = Rapport enregistré dans { $caminho }
cli-nao-salvou = Impossible d'enregistrer le rapport : { $erro }
cli-nao-leu = Impossible de lire les données du fichier { $caminho }.
cli-sem-pagina = Le fichier ne contient pas de page de données S.M.A.R.T. valide.
