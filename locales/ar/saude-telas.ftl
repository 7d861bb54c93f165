# Kestrune: نصوص الشاشات. التشخيص وأسماء السمات وخلاصة اختبار القراءة تأتي من
# saude.ftl (تقرأ الشاشات الملفين كليهما).
# كل متغير محاط بعلامتي العزل FSI وPDI.

## الشريط العلوي

tb-garantia = للقراءة فقط · لا يُكتب أي شيء على أقراصك
tb-idioma = اللغة
tb-tema = السمة الفاتحة/الداكنة
tb-minimizar = تصغير
tb-maximizar = تكبير
tb-fechar = إغلاق
tipo-disco-usb = قرص USB

## الأقراص

discos-eyebrow = صحة الأقراص
discos-lendo = جارٍ قراءة الأقراص…
discos-problemas = { $n ->
    [one] قرص واحد يحتاج إلى انتباه
    [two] قرصان يحتاجان إلى انتباه
    [few] ⁨{ $qtd }⁩ أقراص تحتاج إلى انتباه
   *[other] أقراص تحتاج إلى انتباه: ⁨{ $qtd }⁩
}
discos-saudaveis = أقراصك سليمة
discos-lead = ما يُبلغ به كل قرص عن صحته، مشروحًا بكلمات بسيطة، مع ما يجب فعله. لا يُكتب أي شيء على الأقراص.
discos-verificar = افحص مرة أخرى
discos-aviso-b = وجد الفحص عند تشغيل الحاسوب مشكلة.
discos-aviso = انظر أدناه أي قرص ساءت حالته وما يجب فعله الآن.
discos-sem-admin = Kestrune ليس مفتوحًا بصلاحيات المسؤول، ومن دونها لا يسمح Windows بقراءة صحة الأقراص. أغلقه ثم افتحه من جديد من الاختصار (سيطلب Windows الإذن).
discos-lista = الأقراص
discos-consultando = جارٍ الاستعلام عن S.M.A.R.T. لكل قرص…
discos-nenhum = لم يُعثر على أي قرص
discos-nenhum-d = تأكد من أن Kestrune مفتوح بصلاحيات المسؤول.
discos-piorou = ساءت حالته
discos-escolha = اختر قرصًا من القائمة على اليمين.
discos-versao = الإصدار ⁨{ $versao }⁩

## لوحة القرص

painel-sistema = قرص النظام
met-temperatura = درجة الحرارة
met-temperatura-h = طبيعية حتى ⁦{ $limite } °C⁩
met-horas = ساعات التشغيل
met-horas-h = { $n ->
    [one] نحو يوم واحد من التشغيل
    [two] نحو يومين من التشغيل
    [few] نحو ⁨{ $qtd }⁩ أيام من التشغيل
   *[other] أيام التشغيل: نحو ⁨{ $qtd }⁩
}
met-vida = العمر المتبقي
met-vida-h = بتقدير قرص SSD نفسه
met-setores = القطاعات التالفة
met-setores-h = مُعاد تخصيصها أو منتظرة أو غير مقروءة
met-erros = أخطاء البيانات
met-erros-h = بيانات لم يتمكن القرص من قراءتها أو التحقق منها
met-nenhum = لا شيء حتى الآن
met-gravado = إجمالي المكتوب
met-gravado-h = طوال عمر القرص
copiar-titulo = انسخ ملفاتك الآن
copiar-texto = قد يتعطل هذا القرص في أي لحظة. قبل أي شيء آخر، انسخ ملفاتك المهمة إلى قرص آخر؛ يمكن أن تساعدك البرامج أدناه.
copiar-backup = انسخ باستخدام Ferrowick
copiar-rescue = اختفت ملفاتك؟ Quillary
painel-testar = إجراء اختبار القراءة
painel-relatorio = إنشاء تقرير
det-titulo = التفاصيل التقنية
det-serie = الرقم التسلسلي ⁨{ $serie }⁩
det-firmware = البرنامج الثابت ⁨{ $firmware }⁩
det-lido-gravado = المقروء / المكتوب
hist-leituras = { $n ->
    [one] فحص واحد
    [two] فحصان
    [few] ⁨{ $qtd }⁩ فحوص
   *[other] عدد الفحوص: ⁨{ $qtd }⁩
}
hist-desde = منذ ⁨{ $data }⁩
hist-comparado = مقارنةً بفحص ⁨{ $data }⁩
hist-linha = الحالة في كل فحص
hist-subiram = ازدادت العيوب بمقدار ⁨{ $qtd }⁩ منذ الفحص الأول. العدد الذي لا يتوقف عن الازدياد علامة على أن حالة القرص تسوء.
hist-parados = لم تزدد العيوب منذ الفحص الأول.
hist-nao-gravada = لم يُحفظ هذا الفحص في السجل (⁨{ $erro }⁩).
aviso-titulo = الفحص عند تشغيل الحاسوب
aviso-texto = بعد دقيقتين من تسجيل دخولك إلى Windows، يفحص Kestrune الأقراص بهدوء ولا يظهر إلا إذا ساءت حالة أحدها.

## اختبار القراءة

teste-voltar = العودة إلى الأقراص
teste-eyebrow = اختبار القراءة
teste-lead = يقرأ Kestrune القرص دون أن يكتب عليه شيئًا. المقاطع البطيئة أو التي تتعذر قراءتها تُظهر أين يضعف القرص.
teste-tipo = نوع الاختبار
teste-rapido = اختبار سريع
teste-rapido-d = يقرأ ⁨{ $pontos }⁩ نقطة موزعة على القرص كله، من بدايته إلى نهايته. يستغرق نحو دقيقة، ويُظهر من البداية إن كانت هناك مقاطع تالفة كبيرة.
teste-completo = اختبار كامل
teste-completo-d = يقرأ القرص كله من بدايته إلى نهايته. قد يستغرق ساعات على قرص كبير، ويعثر على كل مقطع بطيء أو تتعذر قراءته.
teste-critico = هذا القرص في حالة حرجة. قراءته كاملًا تُجهده لساعات: انسخ ملفاتك المهمة أولًا، أو اختر الاختبار السريع.
teste-comecar = ابدأ الاختبار
teste-lendo-amostras = جارٍ قراءة عيّنات من القرص كله…
teste-lendo-tudo = جارٍ قراءة القرص كله…
teste-lidos-em = قُرئ ⁨{ $lido }⁩ في ⁨{ $tempo }⁩
teste-interrompido = أُوقف قبل الانتهاء
teste-faltam = يتبقى نحو ⁨{ $tempo }⁩
teste-comecando = جارٍ البدء…
teste-parar = إيقاف
teste-lido = المقروء
teste-velocidade = السرعة
teste-lentos = مقاطع بطيئة
teste-nao-leram = مقاطع تعذّرت قراءتها
mapa-titulo = خريطة القرص
mapa-sentido = بداية القرص ← نهاية القرص
mapa-ok = سليم
mapa-lento = بطيء
mapa-muito-lento = بطيء جدًا
mapa-erro = خطأ في القراءة
mapa-nao-lido = لم يُقرأ
teste-fim-erros = تعذّرت قراءة بعض مقاطع القرص. قد تكون الملفات المحفوظة فيها تالفة: انسخ ملفاتك المهمة إلى قرص آخر الآن.
teste-fim-lentos = كانت قراءة بعض المقاطع بطيئة، لكنها قُرئت كلها. البطء وحده ليس عطلًا؛ وإذا ازداد عدد المقاطع البطيئة فهذا يعني أن القرص يبلى.
teste-fim-ok = استجابت كل المقاطع المقروءة بشكل طبيعي ودون أخطاء.
teste-fim-amostras = الاختبار السريع يقرأ عيّنات فقط؛ لفحص القرص كله أجرِ الاختبار الكامل.
teste-de-novo = اختبر مرة أخرى
teste-relatorio = إنشاء تقرير
teste-err-abrir = لم يسمح Windows بفتح القرص للقراءة (⁨{ $mensagem }⁩). أغلق البرامج التي تستخدم القرص وتأكد من أن Kestrune مفتوح بصلاحيات المسؤول.
teste-err-interno = توقف الاختبار بسبب خطأ غير متوقع (⁨{ $mensagem }⁩).

## التقرير

relp-titulo = تقرير الصحة
relp-texto = يُنشئ Kestrune صفحة بصحة هذا القرص، جاهزة للطباعة أو الإرسال، ثم يفتحها.
relp-texto-com-teste = يُنشئ Kestrune صفحة بصحة هذا القرص ونتيجة اختبار القراءة، جاهزة للطباعة أو الإرسال، ثم يفتحها.
relp-loja = أعدّه (محل أو شخص)
relp-loja-ex = مثال: ورشة النخيل لصيانة الحواسيب
relp-cliente = العميل
relp-cliente-ex = مثال: سلمى الحداد، حاسوب محمول Nimbra
relp-pronto = أُنشئ التقرير وفُتح، وهو محفوظ في مجلد التقارير.
relp-pasta = فتح مجلد التقارير
relp-gerar = إنشاء تقرير
relp-de-novo = إنشاء مرة أخرى
