# Kestrune: textos de las pantallas. El diagnóstico, los nombres de los atributos y la conclusión de la prueba de lectura vienen de
# saude.ftl (las pantallas leen los dos archivos).

## Barra superior

tb-garantia = Solo lectura · no se escribe nada en tus discos
tb-idioma = Idioma
tb-tema = Tema claro/oscuro
tb-minimizar = Minimizar
tb-maximizar = Maximizar
tb-fechar = Cerrar
tipo-disco-usb = Disco USB

## Discos

discos-eyebrow = Salud de los discos
discos-lendo = Leyendo los discos…
discos-problemas = { $n ->
    [one] { $qtd } disco necesita atención
   *[other] { $qtd } discos necesitan atención
}
discos-saudaveis = Tus discos están sanos
discos-lead = Lo que cada disco informa sobre su propia salud, explicado con palabras sencillas y con lo que hay que hacer. No se escribe nada en los discos.
discos-verificar = Volver a comprobar
discos-aviso-b = La comprobación al encender el equipo encontró un problema.
discos-aviso = Mira abajo qué disco empeoró y qué hacer ahora.
discos-sem-admin = Kestrune no está abierto como administrador y, sin eso, Windows no permite leer la salud de los discos. Ciérralo y vuelve a abrirlo desde el acceso directo (Windows pedirá permiso).
discos-lista = Discos
discos-consultando = Consultando el S.M.A.R.T. de cada disco…
discos-nenhum = No se encontró ningún disco
discos-nenhum-d = Comprueba que Kestrune esté abierto como administrador.
discos-piorou = empeoró
discos-escolha = Elige un disco a la izquierda.
discos-versao = versión { $versao }

## Panel del disco

painel-sistema = disco del sistema
met-temperatura = Temperatura
met-temperatura-h = normal hasta { $limite } °C
met-horas = Horas encendido
met-horas-h = { $n ->
    [one] aproximadamente { $qtd } día encendido
   *[other] aproximadamente { $qtd } días encendido
}
met-vida = Vida útil que queda
met-vida-h = según el propio SSD
met-setores = Sectores dañados
met-setores-h = reasignados, pendientes o ilegibles
met-erros = Errores de datos
met-erros-h = datos que el disco no pudo leer ni verificar
met-nenhum = ninguno hasta ahora
met-gravado = Total de datos escritos
met-gravado-h = durante toda la vida del disco
copiar-titulo = Copia tus archivos ahora
copiar-texto = Este disco puede fallar en cualquier momento. Antes que nada, copia tus archivos importantes a otro disco; los programas de abajo pueden ayudarte.
copiar-backup = Copiar con Ferrowick
copiar-rescue = ¿Archivos perdidos? Quillary
painel-testar = Hacer prueba de lectura
painel-relatorio = Crear informe
det-titulo = Detalles técnicos
det-serie = n.º de serie { $serie }
det-firmware = firmware { $firmware }
det-lido-gravado = Datos leídos / escritos
hist-leituras = { $n ->
    [one] { $qtd } lectura
   *[other] { $qtd } lecturas
}
hist-desde = desde el { $data }
hist-comparado = comparado con el { $data }
hist-linha = Estado en cada lectura
hist-subiram = Los defectos subieron en { $qtd } desde la primera lectura. Un número que solo sube es señal de que el disco está empeorando.
hist-parados = Los defectos no han subido desde la primera lectura.
hist-nao-gravada = Esta lectura no se guardó en el historial ({ $erro }).
aviso-titulo = Comprobación al encender el equipo
aviso-texto = Dos minutos después de que inicies sesión en Windows, Kestrune comprueba los discos sin molestar y solo aparece si alguno empeoró.

## Prueba de lectura

teste-voltar = Volver a los discos
teste-eyebrow = Prueba de lectura
teste-lead = Kestrune lee el disco sin escribir nada. Las zonas lentas o que no se pueden leer muestran dónde falla el disco.
teste-tipo = Tipo de prueba
teste-rapido = Prueba rápida
teste-rapido-d = Lee { $pontos } puntos repartidos por todo el disco, del principio al final. Tarda alrededor de un minuto y ya muestra si hay zonas dañadas grandes.
teste-completo = Prueba completa
teste-completo-d = Lee el disco entero, del principio al final. Puede tardar horas en un disco grande y encuentra todas las zonas lentas o que no se pueden leer.
teste-critico = Este disco está en estado grave. Leerlo entero lo somete a esfuerzo durante horas: copia antes tus archivos importantes o elige la prueba rápida.
teste-comecar = Iniciar la prueba
teste-lendo-amostras = Leyendo muestras de todo el disco…
teste-lendo-tudo = Leyendo el disco entero…
teste-lidos-em = { $lido } leídos en { $tempo }
teste-interrompido = detenida antes del final
teste-faltam = quedan unos { $tempo }
teste-comecando = empezando…
teste-parar = Detener
teste-lido = Leído
teste-velocidade = Velocidad
teste-lentos = Zonas lentas
teste-nao-leram = Zonas ilegibles
mapa-titulo = Mapa del disco
mapa-sentido = principio del disco → final del disco
mapa-ok = Lectura correcta
mapa-lento = Lectura lenta
mapa-muito-lento = Lectura muy lenta
mapa-erro = Error de lectura
mapa-nao-lido = Sin leer
teste-fim-erros = Algunas zonas del disco no se pudieron leer. Los archivos guardados en ellas pueden estar dañados: copia ahora tus archivos importantes a otro disco.
teste-fim-lentos = Algunas zonas tardaron en leerse, pero todas se pudieron leer. La lentitud por sí sola no es una avería; si el número de zonas lentas crece, el disco se está desgastando.
teste-fim-ok = Todas las zonas leídas respondieron con normalidad, sin errores.
teste-fim-amostras = La prueba rápida solo lee muestras; para comprobar el disco entero, haz la prueba completa.
teste-de-novo = Repetir la prueba
teste-relatorio = Crear informe
teste-err-abrir = Windows no permitió abrir el disco para leerlo ({ $mensagem }). Cierra los programas que estén usando el disco y comprueba que Kestrune esté abierto como administrador.
teste-err-interno = La prueba se detuvo por un error inesperado ({ $mensagem }).

## Informe

relp-titulo = Informe de salud
relp-texto = Kestrune crea una página con la salud de este disco, lista para imprimir o enviar, y la abre.
relp-texto-com-teste = Kestrune crea una página con la salud de este disco y el resultado de la prueba de lectura, lista para imprimir o enviar, y la abre.
relp-loja = Realizado por (tienda o persona)
relp-loja-ex = Ej.: Informática Los Álamos
relp-cliente = Cliente
relp-cliente-ex = Ej.: Lucía Ferrer, portátil Nimbra
relp-pronto = El informe se creó y se abrió. Queda guardado en la carpeta de informes.
relp-pasta = Abrir la carpeta de informes
relp-gerar = Crear informe
relp-de-novo = Crear de nuevo
