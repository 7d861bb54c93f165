# Kestrune : textes des écrans. Le diagnostic, les noms des attributs et la conclusion du test de lecture viennent de
# saude.ftl (les écrans lisent les deux fichiers).

## Barre du haut

tb-garantia = Lecture seule · rien n'est écrit sur vos disques
tb-idioma = Langue
tb-tema = Thème clair/sombre
tb-minimizar = Réduire
tb-maximizar = Agrandir
tb-fechar = Fermer
tipo-disco-usb = Disque USB

## Disques

discos-eyebrow = Santé des disques
discos-lendo = Lecture des disques…
discos-problemas = { $n ->
    [1] { $qtd } disque demande de l'attention
   *[other] { $qtd } disques demandent de l'attention
}
discos-saudaveis = Vos disques sont en bonne santé
discos-lead = Ce que chaque disque indique sur sa propre santé, expliqué simplement, avec ce qu'il faut faire. Rien n'est écrit sur les disques.
discos-verificar = Vérifier à nouveau
discos-aviso-b = La vérification au démarrage de l'ordinateur a trouvé un problème.
discos-aviso = Voyez ci-dessous quel disque s'est dégradé et que faire maintenant.
discos-sem-admin = Kestrune n'est pas ouvert en tant qu'administrateur, et sans cela Windows ne permet pas de lire la santé des disques. Fermez-le et rouvrez-le depuis le raccourci (Windows demandera l'autorisation).
discos-lista = Disques
discos-consultando = Lecture du S.M.A.R.T. de chaque disque…
discos-nenhum = Aucun disque trouvé
discos-nenhum-d = Vérifiez que Kestrune est ouvert en tant qu'administrateur.
discos-piorou = s'est dégradé
discos-escolha = Choisissez un disque à gauche.
discos-versao = version { $versao }

## Panneau du disque

painel-sistema = disque système
met-temperatura = Température
met-temperatura-h = normale jusqu'à { $limite } °C
met-horas = Heures de fonctionnement
met-horas-h = { $n ->
    [1] environ { $qtd } jour sous tension
   *[other] environ { $qtd } jours sous tension
}
met-vida = Durée de vie restante
met-vida-h = estimée par le SSD lui-même
met-setores = Secteurs défectueux
met-setores-h = réalloués, en attente ou illisibles
met-erros = Erreurs de données
met-erros-h = données que le disque n'a pas pu lire ni vérifier
met-nenhum = aucun pour l'instant
met-gravado = Total écrit
met-gravado-h = sur toute la vie du disque
copiar-titulo = Copiez vos fichiers maintenant
copiar-texto = Ce disque peut tomber en panne à tout moment. Avant toute chose, copiez vos fichiers importants sur un autre disque ; les programmes ci-dessous peuvent vous aider.
copiar-backup = Copier avec Ferrowick
copiar-rescue = Fichiers disparus ? Quillary
painel-testar = Lancer un test de lecture
painel-relatorio = Créer le rapport
det-titulo = Détails techniques
det-serie = n° de série { $serie }
det-firmware = firmware { $firmware }
det-lido-gravado = Données lues / écrites
hist-leituras = { $n ->
    [1] { $qtd } lecture
   *[other] { $qtd } lectures
}
hist-desde = depuis le { $data }
hist-comparado = comparé au { $data }
hist-linha = État à chaque lecture
hist-subiram = Les défauts ont augmenté de { $qtd } depuis la première lecture. Un nombre qui ne fait qu'augmenter est le signe que le disque se dégrade.
hist-parados = Les défauts n'ont pas augmenté depuis la première lecture.
hist-nao-gravada = Cette lecture n'a pas été ajoutée à l'historique ({ $erro }).
aviso-titulo = Vérification au démarrage de l'ordinateur
aviso-texto = Deux minutes après votre connexion à Windows, Kestrune vérifie les disques en silence et n'apparaît que si l'un d'eux s'est dégradé.

## Test de lecture

teste-voltar = Retour aux disques
teste-eyebrow = Test de lecture
teste-lead = Kestrune lit le disque sans rien y écrire. Les zones lentes ou illisibles montrent où le disque faiblit.
teste-tipo = Type de test
teste-rapido = Test rapide
teste-rapido-d = Lit { $pontos } points répartis sur tout le disque, du début à la fin. Il dure environ une minute et montre déjà s'il y a de grandes zones abîmées.
teste-completo = Test complet
teste-completo-d = Lit tout le disque, du début à la fin. Il peut durer des heures sur un gros disque et trouve toutes les zones lentes ou illisibles.
teste-critico = Ce disque est dans un état critique. Le lire en entier le sollicite pendant des heures : copiez d'abord vos fichiers importants, ou choisissez le test rapide.
teste-comecar = Démarrer le test
teste-lendo-amostras = Lecture d'échantillons sur tout le disque…
teste-lendo-tudo = Lecture de tout le disque…
teste-lidos-em = { $lido } lus en { $tempo }
teste-interrompido = arrêté avant la fin
teste-faltam = encore environ { $tempo }
teste-comecando = démarrage…
teste-parar = Arrêter
teste-lido = Lu
teste-velocidade = Vitesse
teste-lentos = Zones lentes
teste-nao-leram = Zones illisibles
mapa-titulo = Carte du disque
mapa-sentido = début du disque → fin du disque
mapa-ok = Lecture normale
mapa-lento = Lecture lente
mapa-muito-lento = Lecture très lente
mapa-erro = Erreur de lecture
mapa-nao-lido = Non lu
teste-fim-erros = Certaines zones du disque n'ont pas pu être lues. Les fichiers qui s'y trouvent peuvent être abîmés : copiez dès maintenant vos fichiers importants sur un autre disque.
teste-fim-lentos = Certaines zones ont été lentes à lire, mais toutes ont pu être lues. La lenteur seule n'est pas une panne ; si le nombre de zones lentes augmente, le disque s'use.
teste-fim-ok = Toutes les zones lues ont répondu normalement, sans erreur.
teste-fim-amostras = Le test rapide ne lit que des échantillons ; pour vérifier tout le disque, lancez le test complet.
teste-de-novo = Tester à nouveau
teste-relatorio = Créer le rapport
teste-err-abrir = Windows n'a pas permis d'ouvrir le disque en lecture ({ $mensagem }). Fermez les programmes qui utilisent le disque et vérifiez que Kestrune est ouvert en tant qu'administrateur.
teste-err-interno = Le test s'est arrêté à cause d'une erreur inattendue ({ $mensagem }).

## Rapport

relp-titulo = Rapport de santé
relp-texto = Kestrune crée une page avec la santé de ce disque, prête à imprimer ou à envoyer, et l'ouvre.
relp-texto-com-teste = Kestrune crée une page avec la santé de ce disque et le résultat du test de lecture, prête à imprimer ou à envoyer, et l'ouvre.
relp-loja = Réalisé par (magasin ou personne)
relp-loja-ex = Ex. : Atelier Informatique des Tilleuls
relp-cliente = Client
relp-cliente-ex = Ex. : Claire Dubois, portable Nimbra
relp-pronto = Le rapport a été créé et ouvert. Il est enregistré dans le dossier des rapports.
relp-pasta = Ouvrir le dossier des rapports
relp-gerar = Créer le rapport
relp-de-novo = Créer à nouveau
