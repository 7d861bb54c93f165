# Kestrune: ディスクの健康状態を調べるエンジンの文言。
# $n は複数形を選ぶための数です（日本語では形が変わらないため、既定の形だけを使います）。
# $qtd は同じ数を、この言語の桁区切り記号を入れて書いたものです。

## 状態と種類

estado-bom = 良好
estado-atencao = 注意
estado-critico = 危険
estado-sem-dados = 情報なし
tipo-disco = ディスク
disco-sem-nome = 名前のないディスク
bus-cartao = メモリーカード
bus-virtual = 仮想
bus-outro = その他

## ディスクが健康状態を報告しなかった理由

motivo-admin = ディスクの健康状態を読み取るには、Windows では Kestrune を管理者として開く必要があります。
motivo-abrir = Windows がディスクを開くことを許可しませんでした（エラー { $erro }）。
motivo-nvme-driver = NVMe ドライバーがこのディスクの健康情報を渡しませんでした。
motivo-usb = USB ケースまたはアダプターが、ディスクの健康情報を中継していません。
motivo-cartao = メモリーカードは健康情報を報告しません。
motivo-raid = このディスクは RAID の一部で、RAID コントローラーが健康情報を渡していません。
motivo-virtual = これは仮想ディスクのため、独自の健康情報がありません。
motivo-sem-resposta = ディスクが健康情報の問い合わせに応答しませんでした。

## 診断

diag-copie = 大切なファイルを今すぐ別のディスクにコピーしてください。そのうえで、このディスクの交換を計画してください。
diag-planeje = ディスクの交換を計画してください。まだ動いているうちに新しいディスクを用意し、落ち着いてファイルを移しましょう。
diag-frase-critico = このディスクはいつ故障してもおかしくありません。今すぐファイルを避難させてください。
diag-frase-bom = ディスクは良好な状態です。
diag-frase-sem-dados = このディスクの健康状態を読み取れませんでした。
diag-sem-dados-motivo = ディスクが健康情報を返しませんでした。
diag-sem-dados-titulo = 健康情報がありません
diag-sem-dados-explicacao = { $motivo } この情報がないため、ディスクの状態を判断できません。
diag-sem-dados-fazer = 故障しているという意味ではありません。それでも大切なファイルは定期的にバックアップしてください。読み取りテストで手がかりが得られることもあります。
diag-alerta-titulo = ディスク自身が故障の恐れを知らせています
diag-alerta-explicacao = ディスクの自己診断機能（S.M.A.R.T.）が、近いうちに故障すると予測しています。真剣に受け止めるべき警告です。
diag-limite-titulo = 「{ $nome }」がメーカーのしきい値に達しました
diag-limite-explicacao-defeito = 「{ $nome }」の値は { $atual } です。メーカーは、この値が { $limite } 以下になったディスクを故障しつつあるとみなします。不具合のしるしです。
diag-limite-explicacao-desgaste = 「{ $nome }」の値は { $atual } で、メーカーのしきい値は { $limite } です。これは使用による摩耗を示すもので、突然の故障を意味するものではありません。
diag-limite-fazer-desgaste = 大切なファイルをバックアップし、ディスクの様子を見ながら交換を計画してください。
diag-nvme-so-leitura-titulo = ディスクが読み取り専用になりました
diag-nvme-so-leitura-explicacao = データを守るため、SSD が自らを読み取り専用に切り替えました。新しいデータはもう保存できません。
diag-nvme-so-leitura-fazer = 今すぐファイルを別のディスクにコピーし、SSD を交換してください。
diag-nvme-confiabilidade-titulo = SSD の信頼性が低下しています
diag-nvme-confiabilidade-explicacao = メモリーのエラーや内部エラーのため、信頼性が下がったと SSD が報告しています。
diag-nvme-reserva-titulo = SSD の予備領域が残りわずかです
diag-nvme-reserva-explicacao = 傷んだメモリーの代わりに使う予備領域は残り { $reserva }% で、メーカーの下限は { $minima }% です。使い切るとデータを失う恐れがあります。
diag-nvme-erros-mais-titulo = { $n ->
   *[other] 前回の確認以降、データエラーが { $qtd } 件増えました
}
diag-nvme-erros-titulo = { $n ->
   *[other] SSD で { $qtd } 件のデータエラーが起きています
}
diag-nvme-erros-explicacao = SSD がデータを正しく読み書きできなかったことがあります。一部のファイルが壊れている可能性があります。
diag-nvme-erros-fazer = 大切なファイルをバックアップし、数日後にもう一度確認してください。エラーが増えるようなら SSD を交換してください。
diag-nvme-backup-titulo = SSD の停電保護機能が故障しています
diag-nvme-backup-explicacao = SSD には、停電のときに一時メモリーのデータを守る仕組みがあります。それが故障しているため、急に電源が切れるとデータを失う恐れがあります。
diag-nvme-backup-fazer = 電源ボタンやコンセントでパソコンを切らず、必ず Windows からシャットダウンしてください。ファイルの最新のコピーを保ち、SSD の交換を計画してください。
diag-nvme-vida-titulo = SSD が想定寿命を超えました（{ $usado }% 使用済み）
diag-nvme-vida-explicacao = メーカーが想定した書き込み量に達しました。しばらくは使えますが、エラーが起きやすくなります。
diag-setores-aumentando-titulo = 不良セクターが増えています（前回から +{ $qtd }）
diag-setores-aumentando-explicacao = 前回の確認以降に新しい不良セクターが見つかりました。このように悪化が続くディスクは、まもなく完全に故障することがよくあります。
diag-muitos-setores-titulo = 不良セクターが非常に多くなっています（合計 { $qtd }）
diag-muitos-setores-explicacao = ディスクには、もう確実に読めない場所が数多くあります。記録面が劣化しているしるしです。
diag-realocados-titulo = { $n ->
   *[other] { $qtd } 個のセクターが予備と交換されています
}
diag-realocados-explicacao = ディスクが傷んだ場所を見つけ、予備のセクターに置き換えました。数が少なく、増えていなければ心配はいりません。
diag-pendentes-titulo = { $n ->
   *[other] { $qtd } 個のセクターが交換待ちです
}
diag-pendentes-explicacao = ディスクはこれらの場所を確実に読めず、次に書き込まれたときに交換する予定です。そこにあったデータは失われている可能性があります。
diag-ilegiveis-titulo = { $n ->
   *[other] { $qtd } 個のセクターが読み取れませんでした
}
diag-ilegiveis-explicacao = ディスクの自己検査で、これらの場所を読めませんでした。そこにあるファイルは壊れている可能性があります。
diag-setores-fazer = 大切なファイルをバックアップし、数日後にもう一度確認してください。数が増えるようならディスクを交換してください。
diag-nao-corrigidos-titulo = { $n ->
   *[other] 訂正できなかったエラーが { $qtd } 件あります
}
diag-nao-corrigidos-explicacao = ディスクが読み取ったデータの中に、エラー訂正でも直せないものがありました。関係するファイルが壊れている可能性があります。
diag-nao-corrigidos-fazer = 大切なファイルをバックアップし、開けるかどうか確かめてください。読み取りテストで、ほかにも弱い場所がないか調べられます。
diag-girar-titulo = { $n ->
   *[other] モーターの回転開始を { $qtd } 回やり直しました
}
diag-girar-explicacao = ハードディスクの円盤が、一度で回転を始められませんでした。電源が弱いか、モーターが劣化している可能性があります。
diag-girar-fazer = 電源とケーブルを確認してください。再び起きるようなら、ファイルをバックアップしてハードディスクの交換を計画してください。
diag-vida-titulo = SSD の残り寿命は { $vida }% です
diag-vida-critico-explicacao = SSD のメモリーはほとんど使い尽くされています。まもなくデータを安全に保存できなくなります。
diag-vida-critico-fazer = 今すぐファイルを別のディスクにコピーし、できるだけ早く SSD を交換してください。
diag-vida-atencao-explicacao = SSD は書き込める量の大部分を使いました。まだ動作しますが、寿命の終わりに近づいています。
diag-cabo-subiu-titulo = ケーブルの通信エラーが増えました（+{ $qtd }）
diag-cabo-subiu-explicacao = 前回の確認以降、ディスクとパソコンの間の通信で新しいエラーが起きました。多くの場合、原因はディスクではなく、緩んだり傷んだりしたケーブルです。
diag-cabo-subiu-fazer = データケーブルをしっかり差し込むか交換してください。必要なら別の端子につないでください。
diag-cabo-parado-titulo = { $n ->
   *[other] ディスクに { $qtd } 件の通信エラーが記録されています
}
diag-cabo-parado-explicacao = ディスクとパソコンの間の通信の失敗で、多くはケーブルやコネクターの不良が原因です。数が増えていなければ心配はいりません。
diag-cabo-parado-fazer = 今は何もする必要はありません。数が増え始めたら、データケーブルを交換してください。
diag-quente-titulo = ディスクが熱くなっています（{ $graus } °C）
diag-quente-explicacao-hd = ハードディスクは { $limite } °C 未満に保つのが理想です。高温が続くと寿命が縮みます。
diag-quente-explicacao-ssd = SSD は { $limite } °C 未満に保つのが理想です。それより熱くなると速度を落とし、劣化も早まります。
diag-quente-fazer = 風通しを良くしてください。通気口をふさがず、ほこりを取り除き、熱を出す機器のすぐ近くに置かないでください。
diag-idade-titulo = 長い時間使われています（{ $qtd } 時間）
diag-idade-explicacao = このハードディスクは非常に長い時間通電されてきました。今は正常でも、機械部品は少しずつ摩耗していきます。
diag-idade-fazer = ファイルを定期的にバックアップし、買い替えを検討してください。
diag-saudavel-titulo = 問題は見つかりませんでした
diag-saudavel-explicacao = ディスクの健康情報に、気になる点はありません。
diag-saudavel-fazer = 特に必要なことはありません。ただし、大切なファイルは定期的にバックアップしてください。

## S.M.A.R.T. の属性（名前と生の値の単位）

attr-fabricante = メーカー独自の属性（{ $id }）
attr-1 = 読み取りエラー率
attr-2 = 転送性能
attr-3 = 回転開始までの時間
attr-4 = 回転を始めた回数
attr-5 = 代替処理済みのセクター
attr-7 = シークエラー率
attr-8 = シーク性能
attr-9 = 使用時間
attr-10 = 回転開始の再試行
attr-11 = キャリブレーションの再試行
attr-12 = 電源を入れた回数
attr-13 = ソフトウェアで訂正された読み取りエラー
attr-170 = 使用可能な予備ブロック
attr-171 = メモリーへの書き込みの失敗
attr-172 = メモリーの消去の失敗
attr-173 = メモリーの平均摩耗
attr-174 = 予期しない電源断
attr-175 = 書き込みの失敗（最も悪いブロック）
attr-177 = ウェアレベリング
attr-179 = 使用済みの予備ブロック
attr-180 = 空いている予備ブロック
attr-181 = 書き込みの失敗
attr-182 = 消去の失敗
attr-183 = 使用中の不良ブロック
attr-184 = ディスクと内部メモリーの間のエラー
attr-187 = ディスクが訂正できなかったエラー
attr-188 = 時間がかかりすぎたコマンド
attr-189 = ヘッドが高すぎる状態での書き込み
attr-190 = 空気の温度
attr-191 = 検知した衝撃や落下
attr-192 = 緊急の電源断
attr-193 = ヘッドを退避させた回数
attr-194 = 温度
attr-195 = その場で訂正されたエラー
attr-196 = 代替処理の発生回数
attr-197 = 代替処理を待っているセクター
attr-198 = 読み取れなかったセクター
attr-199 = 通信エラー（ケーブル）
attr-200 = 書き込みエラー
attr-202 = 残り寿命（一部の SSD）
attr-220 = プラッターのずれ
attr-225 = 書き込みの回数
attr-230 = ヘッドの浮上高さ
attr-231 = SSD の残り寿命
attr-232 = 使用可能な予備領域
attr-233 = 摩耗の目安
attr-240 = ヘッドの浮上時間
attr-241 = 書き込みの総量
attr-242 = 読み取りの総量
un-vezes = { $n ->
   *[other] { $qtd } 回
}
un-setores = { $n ->
   *[other] { $qtd } セクター
}
un-falhas = { $n ->
   *[other] { $qtd } 回の失敗
}
un-blocos = { $n ->
   *[other] { $qtd } ブロック
}
un-erros = { $n ->
   *[other] { $qtd } 件のエラー
}
un-eventos = { $n ->
   *[other] { $qtd } 件
}

## 読み取りテスト

sup-nao-leram = { $n ->
   *[other] { $qtd } 個の区間を読み取れませんでした
}
sup-lentos = { $n ->
   *[other] { $qtd } 個の区間が低速、エラーなし
}
sup-interrompido-ok = テストを中断しました。ここまで問題はありません
sup-nenhum-problema = 読み取りの問題はありません

## レポート

rel-titulo = ディスク健康レポート: { $modelo }
rel-h1 = ディスク健康レポート
rel-gerado-em = 作成日: { $data }
rel-por = 作成者: { $nome }
rel-cliente = お客様: { $nome }
rel-disco = ディスク情報
rel-modelo = モデル
rel-serie = シリアル番号
rel-firmware = ファームウェア
rel-tipo = 種類
rel-capacidade = 容量
rel-unidades = ドライブ文字
rel-rotacao = 回転数
rel-temperatura = 温度
rel-horas = 使用時間
rel-vida = 残り寿命
rel-gravado = 書き込みの総量
rel-o-que-fazer = 対処法:
rel-teste-titulo = 読み取りテスト（{ $modo }）
rel-teste-completo = 完全
rel-teste-rapido = クイック
rel-teste-resumo = { $conclusao } · { $tempo } で { $lido } を読み取り · 平均 { $velocidade } MB/s
rel-teste-interrompido = 途中で中断
rel-leg-ok = 正常
rel-leg-lento = 遅い
rel-leg-muito-lento = 非常に遅い
rel-leg-erro = エラー
rel-leg-nao-testado = 未テスト
rel-historico = 履歴
rel-h-data = 日付
rel-h-estado = 状態
rel-h-realocados = 代替済み
rel-h-pendentes = 代替待ち
rel-h-ilegiveis = 読み取り不可
rel-h-erros-nvme = NVMe エラー
rel-h-vida = 寿命
rel-h-temp = 温度
rel-atributos = S.M.A.R.T. 属性
rel-a-id = ID
rel-a-atributo = 属性
rel-a-atual = 現在値
rel-a-pior = 最悪値
rel-a-limite = しきい値
rel-a-bruto = 生の値
rel-a-valor = 値
rel-nvme = NVMe の健康状態
rel-n-aviso = 重大な警告
rel-n-reserva = 使用可能な予備領域
rel-n-reserva-v = { $reserva }%（下限 { $minima }%）
rel-n-usada = 使用済みの寿命
rel-n-lido = 読み取ったデータ量
rel-n-gravado = 書き込んだデータ量
rel-n-ciclos = 電源投入回数
rel-n-desligamentos = 予期しない電源断
rel-n-erros = データエラー
rel-n-registros = エラーログの件数
rel-n-quente = 警告温度を超えていた時間（分）
rel-rodape = このレポートは、作成時点でディスク自身が報告した S.M.A.R.T. データに基づいています。

## アプリのエラー

erro-so-windows = Kestrune は Windows でのみ動作します。
erro-disco-nao-encontrado = ディスクが見つかりません。
erro-usuario = Windows のユーザーを特定できませんでした。
erro-criar-tarefa = Windows でタスクを作成できませんでした: { $erro }
erro-apagar-tarefa = Windows でタスクを削除できませんでした: { $erro }
erro-endereco = 許可されていないアドレスです。
erro-gravar-historico = { $disco } の読み取り結果を記録できませんでした: { $erro }

## コマンドライン

cli-sobre = コマンドライン版 Kestrune: ディスクの健康状態を調べ、何も書き込まずに読み取りをテストします。
cli-ajuda-discos = ディスクとその状態を一覧表示します
cli-ajuda-ver = 1 台のディスクの健康状態を詳しく表示します（診断と属性）
cli-ajuda-testar = ディスクの読み取りテストを行います（クイックまたは完全）
cli-ajuda-relatorio = ディスクの健康レポートを HTML で作成します
cli-ajuda-analisar = ファイルに保存された S.M.A.R.T. データを、ディスクに触れずに分析します
cli-arg-idioma = メッセージの言語（pt-BR、pt-PT、en、es、fr、de、it、ja、ar）
cli-arg-json = 結果を JSON で出力します
cli-arg-numero = ディスクの番号（「discos」で確認できます）
cli-arg-testar-numero = テストするディスクの番号
cli-arg-completo = 抜き取りではなくディスク全体を読み取ります（時間がかかります）
cli-arg-arquivo = レポートに含める読み取りテストの結果のファイル
cli-arg-saida = レポートの保存先（.html ファイル）
cli-arg-feito-por = レポートの作成者（店名または個人名）
cli-arg-cliente = レポートに記載するお客様の名前
cli-arg-atributos = S.M.A.R.T. 属性値のページを収めたファイル
cli-arg-limites = メーカーのしきい値のページを収めたファイル
cli-arg-ssd = ディスクを SSD として扱います
cli-so-windows = このツールは Windows 専用です。
cli-nenhum-disco = ディスクが見つかりませんでした。
cli-vida = 残り寿命: { $vida }%
cli-copie-critico = このディスクは危険な状態です。大切なファイルを今すぐ別のディスクにコピーしてください。
cli-disco-nao-encontrado = 番号 { $numero } のディスクはありません。
cli-leitura-anterior = 前回の確認: { $data }（{ $estado }）
cli-serie = シリアル番号: { $serie }
cli-abaixo-do-limite = メーカーのしきい値を下回っています
cli-nao-abriu-arquivo = ファイル { $caminho } を開けませんでした: { $erro }
cli-nao-abriu-disco = ディスク { $numero } を開けませんでした: { $erro }
cli-informe-disco = ディスクの番号を指定してください。番号は「discos」コマンドで確認できます。
cli-andamento = 低速: { $lentos } · エラーあり: { $erros }
cli-teste-fim = テスト完了: { $conclusao }。{ $tempo } で { $lido } を読み取り、平均 { $velocidade } MB/s でした。
cli-copie-este = このディスクの大切なファイルを、できるだけ早く別のディスクにコピーしてください。
cli-relatorio-salvo = レポートを保存しました: { $caminho }
cli-nao-salvou = レポートを保存できませんでした: { $erro }
cli-nao-leu = ファイル { $caminho } のデータを読み取れませんでした。
cli-sem-pagina = ファイルに有効な S.M.A.R.T. データのページがありません。
