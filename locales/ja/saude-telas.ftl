# Kestrune: 画面の文言。診断、属性の名前、読み取りテストの結論は saude.ftl から来ます（画面は両方のファイルを読みます）。

## 上部バー

tb-garantia = 読み取り専用 · ディスクには何も書き込みません
tb-idioma = 言語
tb-tema = ライト/ダークテーマ
tb-minimizar = 最小化
tb-maximizar = 最大化
tb-fechar = 閉じる
tipo-disco-usb = USB ディスク

## ディスク

discos-eyebrow = ディスクの健康状態
discos-lendo = ディスクを読み取っています…
discos-problemas = { $n ->
   *[other] 注意が必要なディスクが { $qtd } 台あります
}
discos-saudaveis = ディスクはすべて健康です
discos-lead = 各ディスクが自身の健康状態について報告している内容を、わかりやすい言葉と対処法とともに説明します。ディスクには何も書き込みません。
discos-verificar = もう一度確認
discos-aviso-b = コンピューター起動時の確認で問題が見つかりました。
discos-aviso = どのディスクが悪化したか、今何をすべきかを下で確認してください。
discos-sem-admin = Kestrune が管理者として開かれていないため、Windows はディスクの健康状態の読み取りを許可しません。Kestrune を閉じて、ショートカットから開き直してください（Windows が許可を求めます）。
discos-lista = ディスク
discos-consultando = 各ディスクの S.M.A.R.T. を問い合わせています…
discos-nenhum = ディスクが見つかりません
discos-nenhum-d = Kestrune が管理者として開かれているか確認してください。
discos-piorou = 悪化
discos-escolha = 左の一覧からディスクを選んでください。
discos-versao = バージョン { $versao }

## ディスクの詳細

painel-sistema = システムディスク
met-temperatura = 温度
met-temperatura-h = { $limite } °C までは正常
met-horas = 使用時間
met-horas-h = { $n ->
   *[other] 通電 約 { $qtd } 日
}
met-vida = 残り寿命
met-vida-h = SSD 自身による推定
met-setores = 不良セクター
met-setores-h = 代替済み・代替待ち・読み取り不可
met-erros = データエラー
met-erros-h = ディスクが読み取りや検証をできなかったデータ
met-nenhum = 今のところなし
met-gravado = 書き込みの総量
met-gravado-h = ディスクの使用開始からの合計
copiar-titulo = 今すぐファイルをコピーしてください
copiar-texto = このディスクはいつ故障してもおかしくありません。何よりも先に、大切なファイルを別のディスクにコピーしてください。下のプログラムが役に立ちます。
copiar-backup = Ferrowick でコピー
copiar-rescue = ファイルが消えた？ Quillary
painel-testar = 読み取りテストを実行
painel-relatorio = レポートを作成
det-titulo = 技術的な詳細
det-serie = シリアル { $serie }
det-firmware = ファームウェア { $firmware }
det-lido-gravado = 読み取り / 書き込みの総量
hist-leituras = { $n ->
   *[other] { $qtd } 回の確認
}
hist-desde = { $data } から
hist-comparado = { $data } と比較
hist-linha = 各回の状態
hist-subiram = 最初の確認から欠陥が { $qtd } 増えました。増える一方の数は、ディスクが悪化しているしるしです。
hist-parados = 最初の確認から欠陥は増えていません。
hist-nao-gravada = 今回の確認は履歴に保存されませんでした（{ $erro }）。
aviso-titulo = コンピューター起動時の確認
aviso-texto = Windows にサインインしてから 2 分後に、Kestrune が静かにディスクを確認し、悪化したディスクがあるときだけ表示されます。

## 読み取りテスト

teste-voltar = ディスク一覧に戻る
teste-eyebrow = 読み取りテスト
teste-lead = Kestrune は何も書き込まずにディスクを読み取ります。読み取りが遅い区間や読み取れない区間は、ディスクが弱っている場所を示します。
teste-tipo = テストの種類
teste-rapido = クイックテスト
teste-rapido-d = ディスク全体に散らばる { $pontos } か所を、先頭から末尾まで読み取ります。約 1 分で終わり、大きな不良区間があるかどうかがすぐにわかります。
teste-completo = 完全テスト
teste-completo-d = ディスク全体を先頭から末尾まで読み取ります。大きなディスクでは数時間かかることがありますが、遅い区間や読み取れない区間をすべて見つけます。
teste-critico = このディスクは危険な状態です。全体を読み取ると何時間も負荷がかかります。先に大切なファイルをコピーするか、クイックテストを選んでください。
teste-comecar = テストを開始
teste-lendo-amostras = ディスク全体からサンプルを読み取っています…
teste-lendo-tudo = ディスク全体を読み取っています…
teste-lidos-em = { $tempo } で { $lido } を読み取り
teste-interrompido = 途中で中断
teste-faltam = 残り約 { $tempo }
teste-comecando = 開始しています…
teste-parar = 中止
teste-lido = 読み取り量
teste-velocidade = 速度
teste-lentos = 遅い区間
teste-nao-leram = 読み取れなかった区間
mapa-titulo = ディスクマップ
mapa-sentido = ディスクの先頭 → ディスクの末尾
mapa-ok = 正常
mapa-lento = 遅い
mapa-muito-lento = 非常に遅い
mapa-erro = 読み取りエラー
mapa-nao-lido = 未読み取り
teste-fim-erros = ディスクの一部の区間を読み取れませんでした。そこに保存されたファイルは壊れている可能性があります。今すぐ大切なファイルを別のディスクにコピーしてください。
teste-fim-lentos = 読み取りが遅い区間がありましたが、すべて読み取れました。遅いだけでは故障ではありません。遅い区間が増えていくようなら、ディスクが消耗しています。
teste-fim-ok = 読み取ったすべての区間が、エラーなく正常に応答しました。
teste-fim-amostras = クイックテストはサンプルだけを読み取ります。ディスク全体を確認するには完全テストを実行してください。
teste-de-novo = もう一度テスト
teste-relatorio = レポートを作成
teste-err-abrir = Windows がディスクを読み取り用に開くことを許可しませんでした（{ $mensagem }）。ディスクを使っているプログラムを閉じ、Kestrune が管理者として開かれているか確認してください。
teste-err-interno = 予期しないエラーでテストが止まりました（{ $mensagem }）。

## レポート

relp-titulo = 健康レポート
relp-texto = Kestrune がこのディスクの健康状態をまとめたページを作成して開きます。そのまま印刷や送信に使えます。
relp-texto-com-teste = Kestrune がこのディスクの健康状態と読み取りテストの結果をまとめたページを作成して開きます。そのまま印刷や送信に使えます。
relp-loja = 作成者（店名または個人名）
relp-loja-ex = 例: みどり町パソコン修理店
relp-cliente = お客様
relp-cliente-ex = 例: 佐藤 美咲 様、Nimbra のノートパソコン
relp-pronto = レポートを作成して開きました。レポートフォルダーに保存されています。
relp-pasta = レポートフォルダーを開く
relp-gerar = レポートを作成
relp-de-novo = もう一度作成
