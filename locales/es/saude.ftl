# Kestrune: frases del motor de salud de los discos.
# $n es el número que elige la forma del singular o del plural;
# $qtd es ese mismo número ya escrito con el separador de miles del idioma.

## Estados y tipos

estado-bom = Bueno
estado-atencao = Atención
estado-critico = Grave
estado-sem-dados = Sin información
tipo-disco = Unidad de disco
disco-sem-nome = Disco sin nombre
bus-cartao = Tarjeta de memoria
bus-virtual = Conexión virtual
bus-outro = Otra conexión

## Por qué el disco no informó de su salud

motivo-admin = Para leer la salud de los discos, Windows exige que Kestrune se abra como administrador.
motivo-abrir = Windows no permitió abrir el disco (error { $erro }).
motivo-nvme-driver = El controlador que se está usando no entrega los datos de salud de este SSD NVMe.
motivo-usb = Este disco está conectado por USB y la conexión USB no deja pasar sus datos de salud.
motivo-cartao = Las tarjetas de memoria no informan de su salud.
motivo-raid = Este disco forma parte de un RAID y la controladora no deja pasar los datos de salud de cada disco.
motivo-virtual = Es un disco virtual: detrás de él no hay ningún disco físico que pueda informar de su salud.
motivo-sem-resposta = El disco no respondió a la petición de datos de salud.

## Diagnóstico

diag-copie = Copia ahora mismo tus archivos importantes a otro disco. Después, planifica la sustitución de este disco.
diag-planeje = Planifica la sustitución del disco: compra uno nuevo y pasa tus archivos a él con calma, mientras este todavía funciona.
diag-frase-critico = Este disco puede fallar en cualquier momento.
diag-frase-bom = Este disco parece estar sano.
diag-frase-sem-dados = No se pudo leer la salud de este disco.
diag-sem-dados-motivo = El disco no informó de ningún dato de salud.
diag-sem-dados-titulo = No hay datos de salud
diag-sem-dados-explicacao = { $motivo } Sin esos datos no es posible saber cómo está el disco.
diag-sem-dados-fazer = Eso no significa que el disco esté averiado. Si aun así quieres comprobarlo, haz una prueba de lectura del disco.
diag-alerta-titulo = El propio disco avisa de que va a fallar
diag-alerta-explicacao = La autocomprobación del disco (S.M.A.R.T.) indica que espera fallar pronto. Los fabricantes solo dan esta alarma cuando el problema es serio.
diag-limite-titulo = «{ $nome }» ha llegado al límite del fabricante
diag-limite-explicacao-defeito = El valor de «{ $nome }» es { $atual } y el fabricante da el disco por defectuoso cuando baja a { $limite } o menos. Este atributo anuncia una avería.
diag-limite-explicacao-desgaste = El valor de «{ $nome }» es { $atual }, igual o inferior al límite de { $limite } que fija el fabricante. Este atributo mide el desgaste por edad y uso, no una avería repentina.
diag-limite-fazer-desgaste = Planifica la sustitución del disco y mantén una copia reciente de tus archivos.
diag-nvme-so-leitura-titulo = El SSD ha pasado a modo de solo lectura
diag-nvme-so-leitura-explicacao = El SSD se ha protegido a sí mismo y ya solo permite leer: no acepta datos nuevos. Ocurre cuando está gastado o tiene una avería interna grave.
diag-nvme-so-leitura-fazer = Copia tus archivos a otro disco mientras todavía se pueden leer y sustituye este SSD.
diag-nvme-confiabilidade-titulo = El SSD avisa de que ya no es fiable
diag-nvme-confiabilidade-explicacao = El propio SSD indica que su fiabilidad ha bajado por errores internos o por un desgaste excesivo.
diag-nvme-reserva-titulo = Se está agotando la reserva del SSD
diag-nvme-reserva-explicacao = Solo queda un { $reserva }% de la zona de reserva y el mínimo del fabricante es { $minima }%. La reserva sustituye a las celdas de memoria gastadas; cuando se acaba, el SSD empieza a fallar.
diag-nvme-erros-mais-titulo = { $n ->
    [one] { $qtd } error de datos nuevo desde la última comprobación
   *[other] { $qtd } errores de datos nuevos desde la última comprobación
}
diag-nvme-erros-titulo = { $n ->
    [one] El SSD ha registrado { $qtd } error de datos
   *[other] El SSD ha registrado { $qtd } errores de datos
}
diag-nvme-erros-explicacao = Son errores en los que el SSD no pudo leer o verificar datos guardados. Aunque sean pocos, algunos datos pueden haberse dañado.
diag-nvme-erros-fazer = Mantén una copia de seguridad de tus archivos importantes y vuelve a revisar el disco dentro de unos días; si el número sigue subiendo, cópialo todo y sustituye el SSD.
diag-nvme-backup-titulo = Falla la energía de respaldo del SSD
diag-nvme-backup-explicacao = La energía de respaldo del SSD (un condensador que protege los datos si se va la luz) ha fallado. Si se corta la corriente, se pueden perder los datos que se estén escribiendo.
diag-nvme-backup-fazer = No apagues el equipo con el botón ni desenchufándolo: usa siempre Apagar de Windows. Mantén una copia reciente de tus archivos y planifica la sustitución del SSD.
diag-nvme-vida-titulo = El SSD ha consumido el { $usado }% de su vida útil
diag-nvme-vida-explicacao = El SSD ya ha superado la cantidad de escrituras para la que el fabricante lo garantiza. Puede seguir funcionando mucho tiempo, pero las averías por desgaste son cada vez más probables.
diag-setores-aumentando-titulo = Los sectores dañados aumentaron en { $qtd } desde la última comprobación
diag-setores-aumentando-explicacao = El número de sectores dañados está creciendo. Un disco cuyos defectos no paran de aumentar se está deteriorando y puede fallar en cualquier momento.
diag-muitos-setores-titulo = El disco tiene { $qtd } sectores dañados
diag-muitos-setores-explicacao = Tantos sectores dañados indican que la superficie del disco está deteriorada. Aunque el número no cambie, el riesgo de perder archivos es alto.
diag-realocados-titulo = { $n ->
    [one] Hay { $qtd } sector sustituido por la reserva
   *[other] Hay { $qtd } sectores sustituidos por la reserva
}
diag-realocados-explicacao = Cuando un sector falla, el disco pasa sus datos a un sector de reserva. En un disco con años de uso pueden aparecer unos pocos; muchos, o un número que crece, son señal de desgaste.
diag-pendentes-titulo = { $n ->
    [one] Hay { $qtd } sector a la espera de ser sustituido
   *[other] Hay { $qtd } sectores a la espera de ser sustituidos
}
diag-pendentes-explicacao = Estos sectores no se pudieron leer bien y esperan a que el disco decida si los sustituye. Los datos que contenían pueden haberse perdido ya.
diag-ilegiveis-titulo = { $n ->
    [one] Hay { $qtd } sector que no se pudo leer
   *[other] Hay { $qtd } sectores que no se pudieron leer
}
diag-ilegiveis-explicacao = El disco encontró sectores que no logró leer ni siquiera tras varios intentos. Los archivos guardados en ellos pueden estar dañados.
diag-setores-fazer = Mantén una copia reciente de tus archivos en otro disco y vuelve a revisar este dentro de unos días. Si el número aumenta, sustituye el disco.
diag-nao-corrigidos-titulo = { $n ->
    [one] { $qtd } error que el disco no pudo corregir
   *[other] { $qtd } errores que el disco no pudo corregir
}
diag-nao-corrigidos-explicacao = El disco leyó datos erróneos y no consiguió corregirlos. Es posible que algún archivo se haya leído dañado.
diag-nao-corrigidos-fazer = Haz una copia de tus archivos importantes y lanza la prueba de lectura completa para ver si hay zonas dañadas.
diag-girar-titulo = { $n ->
    [one] El disco necesitó { $qtd } intento más para empezar a girar
   *[other] El disco necesitó { $qtd } intentos más para empezar a girar
}
diag-girar-explicacao = Al disco le costó poner sus platos a la velocidad correcta. Suele indicar un motor debilitado o una alimentación eléctrica deficiente.
diag-girar-fazer = Revisa el cable de alimentación y la fuente del equipo, y mantén una copia reciente de tus archivos.
diag-vida-titulo = Al SSD le queda un { $vida }% de vida útil
diag-vida-critico-explicacao = El SSD está casi completamente gastado. Cuando el desgaste llegue al final, puede dejar de aceptar escrituras o perder datos.
diag-vida-critico-fazer = Copia ahora mismo tus archivos importantes a otro disco y sustituye este SSD cuanto antes.
diag-vida-atencao-explicacao = El SSD ya ha gastado la mayor parte de su capacidad de escritura. Todavía funciona, pero se acerca al final de su vida útil.
diag-cabo-subiu-titulo = Los errores de comunicación aumentaron en { $qtd } desde la última comprobación
diag-cabo-subiu-explicacao = Los datos se están dañando por el camino entre el disco y el equipo. La causa habitual es un cable suelto o defectuoso, no el disco en sí.
diag-cabo-subiu-fazer = Cambia el cable de datos (SATA) o vuelve a conectarlo con firmeza. Si puedes, usa otro puerto de la placa base.
diag-cabo-parado-titulo = { $n ->
    [one] El disco registró { $qtd } error de comunicación
   *[other] El disco registró { $qtd } errores de comunicación
}
diag-cabo-parado-explicacao = Estos errores se produjeron en algún momento entre el disco y el equipo, normalmente por culpa del cable, y el número no ha aumentado desde entonces.
diag-cabo-parado-fazer = Por ahora no hace falta hacer nada. Si el número empieza a subir, cambia el cable.
diag-quente-titulo = El disco está caliente ({ $graus } °C)
diag-quente-explicacao-hd = Los discos duros duran más por debajo de { $limite } °C. El calor acelera el desgaste del motor y de la superficie.
diag-quente-explicacao-ssd = Los SSD funcionan mejor por debajo de { $limite } °C. El exceso de calor los obliga a ir más despacio para protegerse y acorta su vida útil.
diag-quente-fazer = Mejora la ventilación del equipo: limpia el polvo, revisa los ventiladores y deja espacio libre alrededor de las rejillas.
diag-idade-titulo = El disco lleva { $qtd } horas encendido
diag-idade-explicacao = Equivale a unos cuatro años encendido sin parar. Los discos duros de esta edad fallan con más frecuencia, aunque todo lo demás parezca estar bien.
diag-idade-fazer = Mantén una copia de seguridad de tus archivos importantes y plantéate sustituir el disco en los próximos meses.
diag-saudavel-titulo = Ninguna señal de problemas
diag-saudavel-explicacao = Los datos de salud del disco no muestran nada preocupante.
diag-saudavel-fazer = Aun así, haz copias de seguridad periódicas de tus archivos importantes: cualquier disco puede fallar algún día.

## Atributos S.M.A.R.T. (nombre y unidad del valor en bruto)

attr-fabricante = Atributo del fabricante ({ $id })
attr-1 = Tasa de errores de lectura
attr-2 = Rendimiento de transferencia
attr-3 = Tiempo hasta empezar a girar
attr-4 = Veces que empezó a girar
attr-5 = Sectores reasignados
attr-7 = Tasa de errores de posicionamiento
attr-8 = Rendimiento de posicionamiento
attr-9 = Horas encendido
attr-10 = Reintentos para empezar a girar
attr-11 = Reintentos de calibración
attr-12 = Veces que se encendió
attr-13 = Errores de lectura corregidos por software
attr-170 = Bloques de reserva disponibles
attr-171 = Fallos de escritura en la memoria
attr-172 = Fallos al borrar la memoria
attr-173 = Desgaste medio de la memoria
attr-174 = Cortes de corriente inesperados
attr-175 = Fallos de escritura (peor bloque)
attr-177 = Nivelación del desgaste
attr-179 = Bloques de reserva ya usados
attr-180 = Bloques de reserva libres
attr-181 = Fallos de escritura
attr-182 = Fallos al borrar
attr-183 = Bloques defectuosos en uso
attr-184 = Errores entre el disco y su memoria
attr-187 = Errores que el disco no pudo corregir
attr-188 = Comandos que tardaron demasiado
attr-189 = Escrituras con el cabezal demasiado alto
attr-190 = Temperatura del aire
attr-191 = Golpes y caídas detectados
attr-192 = Apagados de emergencia
attr-193 = Veces que se aparcó el cabezal
attr-194 = Temperatura del disco
attr-195 = Errores corregidos al vuelo
attr-196 = Eventos de reasignación
attr-197 = Sectores a la espera de reasignación
attr-198 = Sectores que no se pudieron leer
attr-199 = Errores de comunicación (cable)
attr-200 = Errores de escritura
attr-202 = Vida útil restante (algunos SSD)
attr-220 = Desplazamiento del plato
attr-225 = Escrituras realizadas
attr-230 = Altura del cabezal
attr-231 = Vida útil restante del SSD
attr-232 = Reserva disponible
attr-233 = Nivel de desgaste
attr-240 = Horas de vuelo del cabezal
attr-241 = Total de datos escritos
attr-242 = Total de datos leídos
un-vezes = { $n ->
    [one] { $qtd } vez
   *[other] { $qtd } veces
}
un-setores = { $n ->
    [one] { $qtd } sector afectado
   *[other] { $qtd } sectores afectados
}
un-falhas = { $n ->
    [one] { $qtd } fallo
   *[other] { $qtd } fallos
}
un-blocos = { $n ->
    [one] { $qtd } bloque
   *[other] { $qtd } bloques
}
un-erros = { $n ->
    [one] { $qtd } error
   *[other] { $qtd } errores
}
un-eventos = { $n ->
    [one] { $qtd } suceso
   *[other] { $qtd } sucesos
}

## Prueba de lectura

sup-nao-leram = { $n ->
    [one] { $qtd } zona no se pudo leer
   *[other] { $qtd } zonas no se pudieron leer
}
sup-lentos = { $n ->
    [one] { $qtd } zona lenta, ningún error
   *[other] { $qtd } zonas lentas, ningún error
}
sup-interrompido-ok = Prueba interrumpida, sin problemas hasta ahora
sup-nenhum-problema = Ningún problema de lectura

## Informe

rel-titulo = Informe de salud del disco: { $modelo }
rel-h1 = Informe de salud del disco
rel-gerado-em = Generado el { $data }
rel-por = realizado por { $nome }
rel-cliente = para el cliente { $nome }
rel-disco = Datos del disco
rel-modelo = Nombre del modelo
rel-serie = Número de serie
rel-firmware = Versión del firmware
rel-tipo = Tipo y conexión
rel-capacidade = Capacidad
rel-unidades = Letras de unidad
rel-rotacao = Velocidad de giro
rel-temperatura = Temperatura actual
rel-horas = Horas encendido
rel-vida = Vida útil que queda
rel-gravado = Total de datos escritos
rel-o-que-fazer = Qué hacer:
rel-teste-titulo = Prueba de lectura ({ $modo })
rel-teste-completo = completa
rel-teste-rapido = rápida
rel-teste-resumo = { $conclusao } · { $lido } leídos en { $tempo } · { $velocidade } MB/s de media
rel-teste-interrompido = prueba detenida antes del final
rel-leg-ok = Lectura correcta
rel-leg-lento = Lectura lenta
rel-leg-muito-lento = Lectura muy lenta
rel-leg-erro = Error de lectura
rel-leg-nao-testado = Sin probar
rel-historico = Historial de lecturas
rel-h-data = Fecha
rel-h-estado = Situación
rel-h-realocados = Reasignados
rel-h-pendentes = Pendientes
rel-h-ilegiveis = Ilegibles
rel-h-erros-nvme = Errores NVMe
rel-h-vida = Vida restante
rel-h-temp = Temperatura medida
rel-atributos = Atributos S.M.A.R.T. del disco
rel-a-id = ID
rel-a-atributo = Nombre del atributo
rel-a-atual = Actual
rel-a-pior = Peor
rel-a-limite = Umbral
rel-a-bruto = Valor en bruto
rel-a-valor = Valor leído
rel-nvme = Salud del SSD NVMe
rel-n-aviso = Alerta crítica
rel-n-reserva = Reserva disponible
rel-n-reserva-v = { $reserva }% (mín. { $minima }%)
rel-n-usada = Vida útil consumida
rel-n-lido = Datos leídos
rel-n-gravado = Datos escritos
rel-n-ciclos = Ciclos de encendido
rel-n-desligamentos = Apagados sin aviso
rel-n-erros = Errores de datos
rel-n-registros = Entradas del registro de errores
rel-n-quente = Minutos con temperatura excesiva
rel-rodape = Este informe se basa en los datos S.M.A.R.T. que el propio disco proporcionó en el momento de generarlo.

## Errores de la aplicación

erro-so-windows = Kestrune solo funciona en Windows.
erro-disco-nao-encontrado = No se encontró el disco.
erro-usuario = No se pudo averiguar el usuario de Windows.
erro-criar-tarefa = Windows no creó la tarea: { $erro }
erro-apagar-tarefa = Windows no eliminó la tarea: { $erro }
erro-endereco = Dirección no permitida.
erro-gravar-historico = La lectura de { $disco } no se guardó: { $erro }

## Línea de comandos

cli-sobre = Kestrune en la línea de comandos: comprueba la salud de los discos y prueba su lectura, sin escribir nada.
cli-ajuda-discos = Muestra los discos del equipo con el estado de salud de cada uno
cli-ajuda-ver = Muestra en detalle la salud de un disco: diagnóstico y atributos
cli-ajuda-testar = Hace la prueba de lectura de un disco (rápida o completa)
cli-ajuda-relatorio = Genera el informe de salud de un disco en HTML
cli-ajuda-analisar = Analiza datos S.M.A.R.T. guardados en archivos, sin acceder a ningún disco
cli-arg-idioma = Idioma de los mensajes (pt-BR, pt-PT, en, es, fr, de, it, ja, ar)
cli-arg-json = Escribe el resultado en JSON en lugar de texto
cli-arg-numero = Número del disco, tal como lo muestra el comando «discos»
cli-arg-testar-numero = Número del disco que se va a probar
cli-arg-completo = Lee el disco entero en lugar de solo unas muestras (tarda mucho más)
cli-arg-arquivo = Archivo con el resultado de una prueba de lectura, para incluirlo en el informe
cli-arg-saida = Dónde guardar el informe (un archivo .html)
cli-arg-feito-por = Quién elabora el informe (una tienda o una persona)
cli-arg-cliente = Nombre del cliente que aparece en el informe
cli-arg-atributos = Archivo con la página de valores de los atributos S.M.A.R.T.
cli-arg-limites = Archivo con la página de umbrales del fabricante
cli-arg-ssd = Trata el disco como un SSD
cli-so-windows = Este programa solo funciona en Windows.
cli-nenhum-disco = No se encontró ningún disco.
cli-vida = Vida útil que queda: { $vida }%
cli-copie-critico = Este disco está en estado grave: copia ahora mismo tus archivos importantes a otro disco.
cli-disco-nao-encontrado = No hay ningún disco con el número { $numero }.
cli-leitura-anterior = Lectura anterior: { $data } ({ $estado })
cli-serie = Número de serie: { $serie }
cli-abaixo-do-limite = por debajo del umbral del fabricante
cli-nao-abriu-arquivo = No se pudo abrir el archivo { $caminho }: { $erro }
cli-nao-abriu-disco = No se pudo abrir el disco { $numero }: { $erro }
cli-informe-disco = Indica qué disco: escribe su número (puedes verlo con el comando «discos»).
cli-andamento = lentas: { $lentos } · con errores: { $erros }
cli-teste-fim = Prueba terminada. { $conclusao } · { $lido } leídos en { $tempo } · { $velocidade } MB/s de media
cli-copie-este = Copia los archivos importantes de este disco a otro disco en cuanto puedas.
cli-relatorio-salvo = Informe guardado en { $caminho }
cli-nao-salvou = No se pudo guardar el informe: { $erro }
cli-nao-leu = No se pudieron leer los datos del archivo { $caminho }.
cli-sem-pagina = El archivo no contiene una página de datos S.M.A.R.T. válida.
