<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="ja_JP">
<context>
    <name>TAtomicFile</name>
    <message>
        <source>%1 に書き込めません</source>
        <translation>%1에 쓸 수 없습니다</translation>
    </message>
</context>
<context>
    <name>TAttempt</name>
    <message>
        <source>%1 %2回目</source>
        <translation>%1 %2회차</translation>
    </message>
    <message>
        <source>「%1」の次の回に使える名前がないため、新しいファイルは作っていません。</source>
        <translation>&apos;%1&apos;의 다음 회차에 쓸 수 있는 이름이 없어 새 파일을 만들지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>警告</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>%1 ファイル</source>
        <comment>a kind of file in the file dialog&apos;s filter</comment>
        <translation>%1 파일</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>%1 バイト</source>
        <translation>%1바이트</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <comment>the file dialog&apos;s first column</comment>
        <translation>파일 이름</translation>
    </message>
</context>
<context>
    <name>TFrmHistory</name>
    <message>
        <source>成績の推移</source>
        <translation>성적 추이</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>成績の一覧</source>
        <translation>성적 목록</translation>
    </message>
</context>
<context>
    <name>TFrmInfo</name>
    <message>
        <source>「%1」は、このプログラムの知らない形式（Format=%2）のため開けません。
ファイルには何も書き込んでいません。</source>
        <translation>&apos;%1&apos;은(는) 이 프로그램이 모르는 형식(Format=%2)이라 열 수 없습니다.
파일에는 아무것도 쓰지 않았습니다.</translation>
    </message>
    <message>
        <source>「%1」を読み込めません。ファイルには何も書き込んでいません。</source>
        <translation>&apos;%1&apos;을(를) 읽을 수 없습니다. 파일에는 아무것도 쓰지 않았습니다.</translation>
    </message>
    <message>
        <source>「%1」は %2 バイトあり、解答ファイルとしては大きすぎるため開けません（解答ファイルは 1 KB 未満です）。
ファイルが壊れている可能性があります。ファイルには何も書き込んでいません。</source>
        <translation>&apos;%1&apos;은(는) %2바이트로, 답안 파일로는 너무 커서 열 수 없습니다(답안 파일은 1KB 미만입니다).
파일이 손상되었을 수 있습니다. 파일에는 아무것도 쓰지 않았습니다.</translation>
    </message>
    <message>
        <source>「%1」の解き直しは、別に起動した KVIZO PRACTICE Ⅱ で消去されました。
この画面での解き直しの回答は保存していません。</source>
        <translation>&apos;%1&apos;의 다시 풀기가 따로 실행한 KVIZO PRACTICE Ⅱ에서 삭제되었습니다.
이 화면의 다시 풀기 답은 저장하지 않았습니다.</translation>
    </message>
    <message>
        <source>「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で削除されたか名前が変更されたため、見つかりません。</source>
        <translation>&apos;%1&apos;을(를) 찾을 수 없습니다. 여기서 연 뒤에 따로 실행한 KVIZO PRACTICE Ⅱ에서 삭제되었거나 이름이 변경되었습니다.</translation>
    </message>
    <message>
        <source>（控え）</source>
        <translation> (사본)</translation>
    </message>
    <message>
        <source>（控え %1）</source>
        <translation> (사본 %1)</translation>
    </message>
    <message>
        <source>「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「%2」に名前が変更されました。
この PART の内容は「%2」に保存しました。</source>
        <translation>&apos;%1&apos;은(는) 여기서 연 뒤에 따로 실행한 KVIZO PRACTICE Ⅱ에서 &apos;%2&apos;(으)로 이름이 변경되었습니다.
이 PART의 내용은 &apos;%2&apos;에 저장했습니다.</translation>
    </message>
    <message>
        <source>この PART で変更した内容は、問題番号どおりに新しい形式で保存しました。</source>
        <translation>이 PART에서 변경한 내용은 문제 번호대로 새 형식으로 저장했습니다.</translation>
    </message>
    <message>
        <source>この PART の内容を新しいファイル「%1」に保存しようとしましたが、書き込めませんでした。
内容はこの画面に残っています。</source>
        <translation>이 PART의 내용을 새 파일 &apos;%1&apos;에 저장하려 했지만 쓸 수 없었습니다.
내용은 이 화면에 남아 있습니다.</translation>
    </message>
    <message>
        <source>この PART の内容は、新しいファイル「%1」に保存しました。</source>
        <translation>이 PART의 내용은 새 파일 &apos;%1&apos;에 저장했습니다.</translation>
    </message>
    <message>
        <source>新しいファイルの名前が見つからないため、保存できませんでした。内容はこの画面に残っています。</source>
        <translation>새 파일의 이름을 찾지 못해 저장할 수 없었습니다. 내용은 이 화면에 남아 있습니다.</translation>
    </message>
    <message>
        <source>「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で別の形式に変換されたため、クリアしませんでした。
画面を閉じて、開き直して下さい。</source>
        <translation>&apos;%1&apos;은(는) 여기서 연 뒤에 따로 실행한 KVIZO PRACTICE Ⅱ에서 다른 형식으로 변환되어 지우지 않았습니다.
화면을 닫고 다시 여세요.</translation>
    </message>
    <message>
        <source>情報ﾌｧｲﾙが存在しません。</source>
        <translation>답안 파일이 없습니다.</translation>
    </message>
    <message>
        <source>「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「%2」に変換されました。</source>
        <translation>&apos;%1&apos;은(는) 여기서 연 뒤에 따로 실행한 KVIZO PRACTICE Ⅱ에서 &apos;%2&apos;(으)로 변환되었습니다.</translation>
    </message>
</context>
<context>
    <name>TFrmInput</name>
    <message>
        <source>回答画面</source>
        <translation>답안지</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>【タイトル】 </source>
        <translation>[제목] </translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>End</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>正&#x3000;解</source>
        <translation>정답</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>不正解</source>
        <translation>오답</translation>
    </message>
    <message>
        <source>正解率</source>
        <translation>정답률</translation>
    </message>
    <message>
        <source>【解き直し】 %1</source>
        <translation>[다시 풀기] %1</translation>
    </message>
    <message>
        <source>【タイトル】 %1</source>
        <translation>[제목] %1</translation>
    </message>
    <message>
        <source>「%1」は、別に起動した KVIZO PRACTICE Ⅱ でも開かれています。
同じ PART を両方で変更したときは、保存するときにどちらを残すか確認します。</source>
        <translation>&apos;%1&apos;은(는) 따로 실행한 KVIZO PRACTICE Ⅱ에서도 열려 있습니다.
같은 PART를 양쪽에서 변경하면 저장할 때 어느 쪽을 남길지 확인합니다.</translation>
    </message>
    <message>
        <source>解き直し画面</source>
        <translation>다시 풀기 화면</translation>
    </message>
    <message>
        <source>採点画面</source>
        <translation>채점 화면</translation>
    </message>
    <message>
        <source>問%1 %2</source>
        <comment>a question and one of its choices</comment>
        <translation>%1번 %2</translation>
    </message>
    <message>
        <source>入力が全て完了しましたので、(2/2)に移動しますか？</source>
        <translation>모두 입력했습니다. (2/2)로 이동하시겠습니까?</translation>
    </message>
    <message>
        <source>入力が全て完了しましたので、次のPARTに移動しますか？</source>
        <translation>모두 입력했습니다. 다음 PART로 이동하시겠습니까?</translation>
    </message>
    <message>
        <source>入力内容を全てクリアして、このPARTを最初からやり直しますか？</source>
        <translation>입력한 내용을 모두 지우고 이 PART를 처음부터 다시 하시겠습니까?</translation>
    </message>
    <message>
        <source>正解を貼り付け(&amp;P)</source>
        <translation>정답 붙여넣기(&amp;P)</translation>
    </message>
    <message>
        <source>%1

よろしいですか？</source>
        <translation>%1

계속하시겠습니까?</translation>
    </message>
    <message>
        <source>解き直し中：このPART %1/%2 問回答</source>
        <translation>다시 풀기 중: 이 PART %1/%2문항 답함</translation>
    </message>
    <message>
        <source>解き直しの問題だけに回答できます。最初の回答は表示しません。</source>
        <translation>다시 풀 문제에만 답할 수 있습니다. 처음 답은 표시하지 않습니다.</translation>
    </message>
    <message>
        <source>「%1」の Part%2 は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で変更されました。

はい: この画面の内容で保存します（もう一方での変更はこの PART から消えます）。
いいえ: もう一方の内容を残し、この画面での変更を捨てます。
キャンセル: まだ保存せず、この画面に戻ります。</source>
        <translation>&apos;%1&apos;의 Part %2은(는) 여기서 연 뒤에 따로 실행한 KVIZO PRACTICE Ⅱ에서 변경되었습니다.

예: 이 화면의 내용으로 저장합니다(다른 쪽의 변경은 이 PART에서 사라집니다).
아니요: 다른 쪽의 내용을 남기고 이 화면의 변경을 버립니다.
취소: 아직 저장하지 않고 이 화면으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>新しい形式では問 %1 は3択の問題のため、この画面の D を入れられません。

はい: それ以外を問題番号どおりに保存します（これらの問題はファイルのままです）。
いいえ: まだ保存せず、この画面に戻ります。</source>
        <translation>새 형식에서는 %1번 문제가 3지선다라 이 화면의 D를 넣을 수 없습니다.

예: 나머지를 문제 번호대로 저장합니다(이 문제들은 파일 그대로 둡니다).
아니요: 아직 저장하지 않고 이 화면으로 돌아갑니다.</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>KVIZO PRACTICE Ⅱ</source>
        <translation>KVIZO PRACTICE Ⅱ</translation>
    </message>
    <message>
        <source>登録ファイル一覧</source>
        <translation>등록된 파일 목록</translation>
    </message>
    <message>
        <source>選択ファイル</source>
        <translation>선택 파일</translation>
    </message>
    <message>
        <source>&#x3000;【ファイル】</source>
        <translation>  [파일]</translation>
    </message>
    <message>
        <source>新規登録</source>
        <translation>새로 만들기</translation>
    </message>
    <message>
        <source>名称変更</source>
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>削&#x3000;&#x3000;除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>フォルダー参照</source>
        <translation>찾아보기</translation>
    </message>
    <message>
        <source>&#x3000;【回&#x3000;&#x3000;答】</source>
        <translation>  [답안 작성]</translation>
    </message>
    <message>
        <source>Listening</source>
        <translation>Listening</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>&#x3000;【採&#x3000;&#x3000;点】</source>
        <translation>  [채점]</translation>
    </message>
    <message>
        <source>総合結果</source>
        <translation>종합 결과</translation>
    </message>
    <message>
        <source>見直し</source>
        <translation>검토</translation>
    </message>
    <message>
        <source>終&#x3000;了</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>成績(&amp;S)</source>
        <translation>성적(&amp;S)</translation>
    </message>
    <message>
        <source>録音(&amp;R)</source>
        <translation>녹음(&amp;R)</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>成績の推移(&amp;T)...</source>
        <translation>성적 추이(&amp;T)...</translation>
    </message>
    <message>
        <source>CSVに書き出す(&amp;E)...</source>
        <translation>CSV로 내보내기(&amp;E)...</translation>
    </message>
    <message>
        <source>もう一度解く(&amp;A)...</source>
        <translation>한 번 더 풀기(&amp;A)...</translation>
    </message>
    <message>
        <source>録音を付ける(&amp;A)...</source>
        <translation>녹음 연결(&amp;A)...</translation>
    </message>
    <message>
        <source>録音を外す(&amp;D)...</source>
        <translation>녹음 연결 해제(&amp;D)...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>종료(&amp;X)</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>버전 정보(&amp;A)</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>ファイル（タイトル）名</source>
        <translation>파일(제목) 이름</translation>
    </message>
    <message>
        <source>更新日</source>
        <translation>수정일</translation>
    </message>
    <message>
        <source>形式：不明（大きすぎるため開けません）</source>
        <translation>형식: 알 수 없음(너무 커서 열 수 없음)</translation>
    </message>
    <message>
        <source>形式：%1</source>
        <translation>형식: %1</translation>
    </message>
    <message>
        <source>形式：不明（このプログラムでは開けません）</source>
        <translation>형식: 알 수 없음(이 프로그램에서 열 수 없음)</translation>
    </message>
    <message>
        <source>新規登録ボタンから、ファイルを入力して下さい。</source>
        <translation>새로 만들기 버튼으로 파일을 만드세요.</translation>
    </message>
    <message>
        <source>ファイルが選択されていません。新規登録ボタンでファイルを作成して下さい。</source>
        <translation>파일이 선택되지 않았습니다. 새로 만들기 버튼으로 파일을 만드세요.</translation>
    </message>
    <message>
        <source>「%1」を削除できませんでした。ファイルはそのまま残っています。</source>
        <translation>&apos;%1&apos;을(를) 삭제할 수 없었습니다. 파일은 그대로 남아 있습니다.</translation>
    </message>
    <message>
        <source>「%1」を削除しましたが、ディスクに書き込まれたことを確認できませんでした。電源が切れると、ファイルが元に戻っていることがあります。</source>
        <translation>&apos;%1&apos;을(를) 삭제했지만 디스크에 기록되었는지 확인할 수 없었습니다. 전원이 꺼지면 파일이 되살아날 수 있습니다.</translation>
    </message>
    <message>
        <source>そのファイルは既に存在します。名前を変更して下さい。</source>
        <translation>같은 이름의 파일이 이미 있습니다. 이름을 바꾸세요.</translation>
    </message>
    <message>
        <source>不正なファイル名です。</source>
        <translation>잘못된 파일 이름입니다.</translation>
    </message>
    <message>
        <source>タイトルが長すぎます。ファイル名（.KVZ を含む）は %1 バイトまでですが、このタイトルでは %2 バイトになります。</source>
        <translation>제목이 너무 깁니다. 파일 이름(.KVZ 포함)은 %1바이트까지인데 이 제목으로는 %2바이트가 됩니다.</translation>
    </message>
    <message>
        <source>%1を削除しますか？</source>
        <translation>%1을(를) 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>採点済みのファイルがありません。</source>
        <translation>채점한 파일이 없습니다.</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>CSV 파일 (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>成績.csv</source>
        <comment>the proposed name of the history&apos;s CSV file</comment>
        <translation>성적.csv</translation>
    </message>
    <message>
        <source>「%1」をもう一度解くために、同じ正解の入った新しい回答ファイルを作りますか？新しいファイルの回答と時間は空で、成績の推移ではこのファイルと並んで表示されます。</source>
        <translation>&apos;%1&apos;을(를) 한 번 더 풀기 위해 같은 정답이 들어간 새 답안 파일을 만드시겠습니까? 새 파일의 답과 시간은 비어 있으며, 성적 추이에서 이 파일과 나란히 표시됩니다.</translation>
    </message>
    <message>
        <source>ほか %1 個</source>
        <translation>외 %1개</translation>
    </message>
    <message>
        <source>この回答ファイルの録音のうち、次の %1 個の音声ファイルが見つかりません。フォルダーが移されたか、ファイルが消された可能性があります。

%2

録音のファイルを選び直しますか？（「いいえ」で今は選び直さずに続けます）</source>
        <translation>이 답안 파일의 녹음 중 다음 음성 파일 %1개를 찾을 수 없습니다. 폴더가 옮겨졌거나 파일이 삭제되었을 수 있습니다.

%2

녹음 파일을 다시 선택하시겠습니까? (&apos;아니요&apos;를 누르면 지금은 다시 선택하지 않고 계속합니다)</translation>
    </message>
    <message>
        <source>「%1」には録音が付いていません。</source>
        <translation>&apos;%1&apos;에는 연결된 녹음이 없습니다.</translation>
    </message>
    <message>
        <source>「%1」から録音を外しますか？音声ファイルそのものは消えず、回答や採点もそのまま残ります。</source>
        <translation>&apos;%1&apos;에서 녹음 연결을 해제하시겠습니까? 음성 파일 자체는 삭제되지 않으며, 답과 채점도 그대로 남습니다.</translation>
    </message>
</context>
<context>
    <name>TFrmManual</name>
    <message>
        <source>マニュアル</source>
        <translation>설명서</translation>
    </message>
</context>
<context>
    <name>TFrmNewReg</name>
    <message>
        <source>新規登録画面</source>
        <translation>새로 만들기</translation>
    </message>
    <message>
        <source>【ファイル名】</source>
        <translation>[파일 이름]</translation>
    </message>
    <message>
        <source>登&#x3000;録</source>
        <translation>만들기</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>2016年5月以降の形式</source>
        <translation>2016년 5월 이후 형식</translation>
    </message>
    <message>
        <source>2016年4月までの形式</source>
        <translation>2016년 4월까지의 형식</translation>
    </message>
    <message>
        <source>%1に変換すると、次の問題の選択肢 D が失われるため変換できません（その問題は A〜C の3択になります）。
問題番号: %2
ファイルは変更していません。</source>
        <translation>%1으로 변환하면 다음 문제의 선택지 D가 없어지므로 변환할 수 없습니다(해당 문제는 A–C의 3지선다가 됩니다).
문제 번호: %2
파일은 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>「%1」の名前を「%2」に変更しましたが、ディスクに書き込まれたことを確認できませんでした。電源が切れると、元の名前に戻っていることがあります。
形式は変換していません。</source>
        <translation>&apos;%1&apos;의 이름을 &apos;%2&apos;(으)로 변경했지만 디스크에 기록되었는지 확인할 수 없었습니다. 전원이 꺼지면 원래 이름으로 돌아갈 수 있습니다.
형식은 변환하지 않았습니다.</translation>
    </message>
    <message>
        <source>「%1」の名前を「%2」に変更しましたが、ディスクに書き込まれたことを確認できませんでした。電源が切れると、元の名前に戻っていることがあります。</source>
        <translation>&apos;%1&apos;의 이름을 &apos;%2&apos;(으)로 변경했지만 디스크에 기록되었는지 확인할 수 없었습니다. 전원이 꺼지면 원래 이름으로 돌아갈 수 있습니다.</translation>
    </message>
    <message>
        <source>%1（%2問）(&amp;N)</source>
        <translation>%1(%2문항)(&amp;N)</translation>
    </message>
    <message>
        <source>%1（%2問）(&amp;O)</source>
        <translation>%1(%2문항)(&amp;O)</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>파일 이름</translation>
    </message>
    <message>
        <source>変更画面</source>
        <translation>파일 변경</translation>
    </message>
    <message>
        <source>変&#x3000;更</source>
        <translation>변경</translation>
    </message>
    <message>
        <source>ファイル名を入力して下さい。</source>
        <translation>파일 이름을 입력하세요.</translation>
    </message>
</context>
<context>
    <name>TFrmRecording</name>
    <message>
        <source>録音（音声トラック）を選ぶ</source>
        <translation>녹음(음성 트랙) 선택</translation>
    </message>
    <message>
        <source>この回の録音の音声ファイルを、フォルダーから、またはファイルを一つずつ選んで下さい。各トラックの最初の問題は、ファイル名から推測したものを直せます。</source>
        <translation>이 테스트 녹음의 음성 파일을 폴더에서, 또는 파일을 하나씩 선택하세요. 각 트랙의 첫 문제는 파일 이름에서 추측한 것을 고칠 수 있습니다.</translation>
    </message>
    <message>
        <source>フォルダーを選ぶ(&amp;F)...</source>
        <translation>폴더 선택(&amp;F)...</translation>
    </message>
    <message>
        <source>ファイルを追加する(&amp;A)...</source>
        <translation>파일 추가(&amp;A)...</translation>
    </message>
    <message>
        <source>最初のファイル(&amp;S)：</source>
        <translation>첫 파일(&amp;S):</translation>
    </message>
    <message>
        <source>最後のファイル(&amp;E)：</source>
        <translation>마지막 파일(&amp;E):</translation>
    </message>
    <message>
        <source>選んだトラックの一覧</source>
        <translation>선택한 트랙 목록</translation>
    </message>
    <message>
        <source>順</source>
        <translation>순서</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>最初の問題</source>
        <translation>첫 문제</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>選んだトラックの最初の問題(&amp;Q)：</source>
        <translation>선택한 트랙의 첫 문제(&amp;Q):</translation>
    </message>
    <message>
        <source>選んだトラックの最初の問題</source>
        <translation>선택한 트랙의 첫 문제</translation>
    </message>
    <message>
        <source>上へ(&amp;U)</source>
        <translation>위로(&amp;U)</translation>
    </message>
    <message>
        <source>下へ(&amp;D)</source>
        <translation>아래로(&amp;D)</translation>
    </message>
    <message>
        <source>外す(&amp;R)</source>
        <translation>제거(&amp;R)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>録音のフォルダーを選ぶ</source>
        <translation>녹음 폴더 선택</translation>
    </message>
    <message>
        <source>録音のファイルを選ぶ</source>
        <translation>녹음 파일 선택</translation>
    </message>
    <message>
        <source>音声ファイル</source>
        <translation>음성 파일</translation>
    </message>
    <message>
        <source>フォルダー「%1」には音声ファイルがありません。</source>
        <translation>폴더 &apos;%1&apos;에 음성 파일이 없습니다.</translation>
    </message>
    <message>
        <source>問%1</source>
        <translation>%1번</translation>
    </message>
    <message>
        <source>フォルダー：%1</source>
        <translation>폴더: %1</translation>
    </message>
    <message>
        <source>トラックが選ばれていません。</source>
        <translation>선택한 트랙이 없습니다.</translation>
    </message>
    <message>
        <source>%1 個のトラックを選んでいます。</source>
        <translation>트랙 %1개를 선택했습니다.</translation>
    </message>
</context>
<context>
    <name>TFrmResult</name>
    <message>
        <source>総合結果</source>
        <translation>종합 결과</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>【Part別】</source>
        <translation>Part별</translation>
    </message>
    <message>
        <source>【Section別】</source>
        <translation>Section별</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>인쇄</translation>
    </message>
    <message>
        <source>見直し</source>
        <translation>검토</translation>
    </message>
    <message>
        <source>解き直し(&amp;T)...</source>
        <translation>다시 풀기(&amp;T)...</translation>
    </message>
    <message>
        <source>プリント設定</source>
        <translation>프린터 설정</translation>
    </message>
    <message>
        <source>Part別の結果</source>
        <translation>Part별 결과</translation>
    </message>
    <message>
        <source>Section別の結果</source>
        <translation>Section별 결과</translation>
    </message>
    <message>
        <source>【形式】 %1
Part 1〜4：%2 問
Part 5〜7：%3 問
計 %4 問（L %5・R %6）</source>
        <translation>형식: %1
Part 1–4: %2문항
Part 5–7: %3문항
계 %4문항(L %5, R %6)</translation>
    </message>
    <message>
        <source>Part %1：%2 問</source>
        <translation>Part %1: %2문항</translation>
    </message>
    <message>
        <source>スコア表(&amp;S)...</source>
        <translation>점수표(&amp;S)...</translation>
    </message>
    <message>
        <source>＜解き直し＞</source>
        <translation>다시 풀기:</translation>
    </message>
    <message>
        <source>＜更新日＞ </source>
        <translation>수정일: </translation>
    </message>
    <message>
        <source>「%1」が見つからないため、更新日を印刷できません。
ファイルが削除または移動された可能性があります。</source>
        <translation>&apos;%1&apos; 파일을 찾을 수 없어 수정일을 인쇄할 수 없습니다.
파일이 삭제되었거나 이동되었을 수 있습니다.</translation>
    </message>
    <message>
        <source>＜形式＞ %1</source>
        <translation>형식: %1</translation>
    </message>
    <message>
        <source>解き直しの結果</source>
        <translation>다시 풀기 결과</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>합계</translation>
    </message>
    <message>
        <source>初回の正解</source>
        <translation>처음 정답</translation>
    </message>
    <message>
        <source>解き直し</source>
        <translation>다시 풀기</translation>
    </message>
    <message>
        <source>解き直しで正解</source>
        <translation>다시 풀기 정답</translation>
    </message>
</context>
<context>
    <name>TFrmRetry</name>
    <message>
        <source>解き直し</source>
        <translation>다시 풀기</translation>
    </message>
    <message>
        <source>【タイトル】 %1</source>
        <translation>제목: %1</translation>
    </message>
    <message>
        <source>解き直す問題を選んで下さい。解き直しでは最初の回答を表示せず、解き直しの回答は最初の回答とは別に保存します。</source>
        <translation>다시 풀 문항을 선택하세요. 다시 풀기에서는 처음 답을 표시하지 않으며, 다시 푼 답은 처음 답과 따로 저장합니다.</translation>
    </message>
    <message>
        <source>問題の種類</source>
        <translation>문항 종류</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>すべての Part(&amp;A)</source>
        <translation>모든 Part(&amp;A)</translation>
    </message>
    <message>
        <source>解き直す(&amp;S)</source>
        <translation>다시 풀기 시작(&amp;S)</translation>
    </message>
    <message>
        <source>続きから(&amp;C)</source>
        <translation>이어서 풀기(&amp;C)</translation>
    </message>
    <message>
        <source>解き直しを消去(&amp;D)...</source>
        <translation>다시 풀기 삭제(&amp;D)...</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>%1（%2 問）</source>
        <translation>%1(%2문항)</translation>
    </message>
    <message>
        <source>Part %1（%2 問）</source>
        <translation>Part %1(%2문항)</translation>
    </message>
    <message>
        <source>選んだ種類と Part には、解き直す問題がありません。</source>
        <translation>선택한 종류와 Part에는 다시 풀 문항이 없습니다.</translation>
    </message>
    <message>
        <source>解き直す問題：%1 問（問 %2）</source>
        <translation>다시 풀 문항: %1문항(%2번)</translation>
    </message>
    <message>
        <source>問 %1</source>
        <translation>%1번</translation>
    </message>
    <message>
        <source>解き直しの途中です。
%1</source>
        <translation>다시 풀기 진행 중입니다.
%1</translation>
    </message>
    <message>
        <source>解き直しはまだありません。</source>
        <translation>아직 다시 풀기가 없습니다.</translation>
    </message>
    <message>
        <source>今の解き直しの回答を消して、選んだ %1 問で新しく解き直しますか？最初の回答はそのまま残ります。</source>
        <translation>현재 다시 풀기의 답을 지우고 선택한 %1문항으로 새로 다시 푸시겠습니까? 처음 답은 그대로 남습니다.</translation>
    </message>
    <message>
        <source>「%1」の解き直しを消去しますか？解き直しの回答は消えますが、最初の回答・採点・？はそのまま残ります。</source>
        <translation>&apos;%1&apos;의 다시 풀기를 삭제하시겠습니까? 다시 푼 답은 지워지지만 처음 답, 채점, ？ 표시는 그대로 남습니다.</translation>
    </message>
</context>
<context>
    <name>TFrmReview</name>
    <message>
        <source>見直し</source>
        <translation>검토</translation>
    </message>
    <message>
        <source>見直しの一覧</source>
        <translation>검토 목록</translation>
    </message>
    <message>
        <source>Part・分類</source>
        <translation>Part/분류</translation>
    </message>
    <message>
        <source>問題数</source>
        <translation>문항 수</translation>
    </message>
    <message>
        <source>問題番号</source>
        <translation>문항 번호</translation>
    </message>
    <message>
        <source>問題をダブルクリックするか Enter キーを押すと、その問題のページを開きます。</source>
        <translation>문항을 더블클릭하거나 Enter 키를 누르면 그 문항의 페이지를 엽니다.</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>音声を再生</source>
        <translation>음성 재생</translation>
    </message>
    <message>
        <source>選んだ問題の録音のトラックを、その始めから再生します（Ctrl+P）。</source>
        <translation>선택한 문항의 녹음 트랙을 처음부터 재생합니다(Ctrl+P).</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>인쇄</translation>
    </message>
    <message>
        <source>解き直し(&amp;T)...</source>
        <translation>다시 풀기(&amp;T)...</translation>
    </message>
    <message>
        <source>この問題の音声を再生(&amp;P)</source>
        <translation>이 문항의 음성 재생(&amp;P)</translation>
    </message>
    <message>
        <source>問題をダブルクリックするか Enter キーを押すと、その問題のページを開きます。▶ の付いた問題は、「音声を再生」か Ctrl+P で、その問題の録音を再生できます。</source>
        <translation>문항을 더블클릭하거나 Enter 키를 누르면 그 문항의 페이지를 엽니다. ▶ 표시가 있는 문항은 &apos;음성 재생&apos; 또는 Ctrl+P로 그 문항의 녹음을 재생할 수 있습니다.</translation>
    </message>
    <message>
        <source>正解が入力されていません。不正解や正解の一覧は、採点画面で正解を入力すると表示されます。</source>
        <translation>정답이 입력되지 않았습니다. 오답과 정답 목록은 채점 화면에서 정답을 입력하면 표시됩니다.</translation>
    </message>
    <message>
        <source>この問題の録音を Ctrl+P で再生できます。</source>
        <translation>Ctrl+P로 이 문항의 녹음을 재생할 수 있습니다.</translation>
    </message>
    <message>
        <source>解き直し</source>
        <translation>다시 풀기</translation>
    </message>
    <message>
        <source>【タイトル】 %1</source>
        <translation>제목: %1</translation>
    </message>
    <message>
        <source>＜解き直し＞</source>
        <translation>다시 풀기:</translation>
    </message>
    <message>
        <source> 見直し</source>
        <comment>added to the proposed name of the PDF file</comment>
        <translation> 검토</translation>
    </message>
    <message>
        <source>見直し&#x3000;%1&#x3000;形式：%2</source>
        <translation>검토  %1  형식: %2</translation>
    </message>
</context>
<context>
    <name>TFrmScoreTable</name>
    <message>
        <source>スコア表</source>
        <translation>점수표</translation>
    </message>
    <message>
        <source>問題集のスコア表（正解数の範囲ごとのスコアの範囲）を、Listening と Reading について入力します。表計算ソフトからの貼り付けや CSV ファイルの読み込みもできます。表は問題集の出版社のものです。</source>
        <translation>문제집의 점수표(정답 수 범위별 점수 범위)를 Listening과 Reading에 대해 입력합니다. 스프레드시트에서 붙여 넣거나 CSV 파일을 불러올 수도 있습니다. 표는 문제집 출판사의 것입니다.</translation>
    </message>
    <message>
        <source>スコア表(&amp;T)：</source>
        <translation>점수표(&amp;T):</translation>
    </message>
    <message>
        <source>名前(&amp;M)：</source>
        <translation>이름(&amp;M):</translation>
    </message>
    <message>
        <source>スコア表の行</source>
        <translation>점수표 행</translation>
    </message>
    <message>
        <source>区分（L/R）</source>
        <translation>구분(L/R)</translation>
    </message>
    <message>
        <source>正解数 下限</source>
        <translation>정답 수 하한</translation>
    </message>
    <message>
        <source>正解数 上限</source>
        <translation>정답 수 상한</translation>
    </message>
    <message>
        <source>スコア 下限</source>
        <translation>점수 하한</translation>
    </message>
    <message>
        <source>スコア 上限</source>
        <translation>점수 상한</translation>
    </message>
    <message>
        <source>行を追加(&amp;A)</source>
        <translation>행 추가(&amp;A)</translation>
    </message>
    <message>
        <source>行を削除(&amp;D)</source>
        <translation>행 삭제(&amp;D)</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>붙여넣기(&amp;P)</translation>
    </message>
    <message>
        <source>CSV を読み込む(&amp;I)...</source>
        <translation>CSV 불러오기(&amp;I)...</translation>
    </message>
    <message>
        <source>CSV に書き出す(&amp;E)...</source>
        <translation>CSV 내보내기(&amp;E)...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>저장(&amp;S)</translation>
    </message>
    <message>
        <source>このファイルに使う(&amp;U)</source>
        <translation>이 파일에 사용(&amp;U)</translation>
    </message>
    <message>
        <source>使わない(&amp;N)</source>
        <translation>사용 안 함(&amp;N)</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>（新しい表）</source>
        <translation>(새 표)</translation>
    </message>
    <message>
        <source>「%1」はスコア表を使っていません。</source>
        <translation>&apos;%1&apos;에는 점수표를 사용하지 않습니다.</translation>
    </message>
    <message>
        <source>「%1」はスコア表「%2」を使っています。</source>
        <translation>&apos;%1&apos;에는 &apos;%2&apos; 점수표를 사용합니다.</translation>
    </message>
    <message>
        <source>「%1」を CSV として読み込めません（64 KB までの UTF-8 のテキストを読み込めます）。</source>
        <translation>&apos;%1&apos; 파일을 CSV로 읽을 수 없습니다(64KB 이하의 UTF-8 텍스트를 읽을 수 있습니다).</translation>
    </message>
</context>
<context>
    <name>TFrmVersion</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>버전 정보</translation>
    </message>
    <message>
        <source>KVIZO PRACTICE</source>
        <translation>KVIZO PRACTICE</translation>
    </message>
    <message>
        <source>Version 2.0</source>
        <translation>버전 2.0</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 KVIZO PRACTICE Project</source>
        <translation>Copyright (C) 2026 KVIZO PRACTICE Project</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>THistory</name>
    <message>
        <source>%1回目</source>
        <translation>%1회차</translation>
    </message>
    <message>
        <source>未採点</source>
        <translation>미채점</translation>
    </message>
    <message>
        <source>ファイルが壊れています</source>
        <translation>파일이 손상되었습니다</translation>
    </message>
    <message>
        <source>形式が不明です</source>
        <translation>형식을 알 수 없습니다</translation>
    </message>
    <message>
        <source>ファイルを読み込めません</source>
        <translation>파일을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>제목</translation>
    </message>
    <message>
        <source>更新日時</source>
        <translation>수정 일시</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>%1 問題数</source>
        <translation>%1 문항 수</translation>
    </message>
    <message>
        <source>%1 正解数</source>
        <translation>%1 정답 수</translation>
    </message>
    <message>
        <source>%1 正解率</source>
        <translation>%1 정답률</translation>
    </message>
    <message>
        <source>最も弱いパート</source>
        <translation>가장 약한 파트</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>Listening 時間</source>
        <translation>Listening 시간</translation>
    </message>
    <message>
        <source>Reading 時間</source>
        <translation>Reading 시간</translation>
    </message>
    <message>
        <source>推定スコア（参考） スコア表</source>
        <translation>예상 점수(참고) 점수표</translation>
    </message>
    <message>
        <source>Listening 推定 下限</source>
        <translation>Listening 예상 하한</translation>
    </message>
    <message>
        <source>Listening 推定 上限</source>
        <translation>Listening 예상 상한</translation>
    </message>
    <message>
        <source>Reading 推定 下限</source>
        <translation>Reading 예상 하한</translation>
    </message>
    <message>
        <source>Reading 推定 上限</source>
        <translation>Reading 예상 상한</translation>
    </message>
    <message>
        <source>Total 推定 下限</source>
        <translation>Total 예상 하한</translation>
    </message>
    <message>
        <source>Total 推定 上限</source>
        <translation>Total 예상 상한</translation>
    </message>
    <message>
        <source>テスト</source>
        <translation>테스트</translation>
    </message>
    <message>
        <source>回目</source>
        <translation>회차</translation>
    </message>
    <message>
        <source>採点済み</source>
        <translation>채점 완료</translation>
    </message>
</context>
<context>
    <name>THistoryChart</name>
    <message>
        <source>「%1」の%2回目</source>
        <translation>&apos;%1&apos; %2회차</translation>
    </message>
    <message>
        <source>%1: 正解 %2 / %3 (%4)</source>
        <translation>%1: 정답 %2 / %3 (%4)</translation>
    </message>
</context>
<context>
    <name>THistoryTable</name>
    <message>
        <source>日付</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>回</source>
        <translation>회차</translation>
    </message>
    <message>
        <source>R 時間</source>
        <translation>R 시간</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>제목</translation>
    </message>
    <message>
        <source>%1（「%2」の%3回目）</source>
        <translation>%1(&apos;%2&apos; %3회차)</translation>
    </message>
    <message>
        <source>最も弱いパート</source>
        <translation>가장 약한 파트</translation>
    </message>
    <message>
        <source>推定スコア（参考）</source>
        <translation>예상 점수(참고)</translation>
    </message>
    <message>
        <source>L 時間</source>
        <translation>L 시간</translation>
    </message>
</context>
<context>
    <name>TKeyPaste</name>
    <message>
        <source>問%1</source>
        <translation>%1번</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the questions of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>貼り付けた文字を正解として読めません。「%1」は選択肢（A〜D または 1〜4）ではありません。
正解は何も変更していません。</source>
        <translation>붙여 넣은 문자를 정답으로 읽을 수 없습니다. &apos;%1&apos;은(는) 선택지(A–D 또는 1–4)가 아닙니다.
정답은 하나도 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>貼り付けた文字に正解（A〜D または 1〜4）がありません。正解は何も変更していません。</source>
        <translation>붙여 넣은 문자에 정답(A–D 또는 1–4)이 없습니다. 정답은 하나도 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>貼り付けた一覧には、同じ問題番号が2回以上あります: %1
正解は何も変更していません。</source>
        <translation>붙여 넣은 목록에 같은 문제 번호가 두 번 이상 있습니다: %1
정답은 하나도 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>貼り付けた正解の問題番号が 1〜200 の外にあるため、入れられません。正解は何も変更していません。</source>
        <translation>붙여 넣은 정답의 문제 번호가 1–200 범위 밖이므로 입력할 수 없습니다. 정답은 하나도 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>貼り付けた正解はどれも、その問題にない選択肢です:
%1
正解は何も変更していません。</source>
        <translation>붙여 넣은 정답은 모두 해당 문제에 없는 선택지입니다:
%1
정답은 하나도 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>次の %1 問に正解を入れます（入っている正解は置き換えます）。</source>
        <translation>다음 %1문항에 정답을 입력합니다(이미 입력된 정답은 바꿉니다).</translation>
    </message>
    <message>
        <source>問%1 %2</source>
        <translation>%1번 %2</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <comment>between the questions of a line</comment>
        <translation>   </translation>
    </message>
    <message>
        <source>問%1 には選択肢 %2 がないため入れません（この問題の選択肢は A〜%3 です）。</source>
        <translation>%1번에는 %2 선택지가 없으므로 입력하지 않습니다(이 문제의 선택지는 A–%3입니다).</translation>
    </message>
    <message>
        <source>問200 を超える分と 1〜200 の外の番号、%1 個は入れません。</source>
        <translation>200번을 넘거나 번호가 1–200 범위 밖인 %1개는 입력하지 않습니다.</translation>
    </message>
</context>
<context>
    <name>TMediaPlayer</name>
    <message>
        <source>音声を再生するためのライブラリ（libmpv）が見つかりません。パッケージ libmpv2 をインストールして下さい。</source>
        <translation>음성을 재생하기 위한 라이브러리(libmpv)를 찾을 수 없습니다. libmpv2 패키지를 설치하세요.</translation>
    </message>
    <message>
        <source>音声を再生するためのライブラリ（libmpv）のバージョンが合いません。パッケージ libmpv2 をインストールし直して下さい。</source>
        <translation>음성을 재생하기 위한 라이브러리(libmpv)의 버전이 맞지 않습니다. libmpv2 패키지를 다시 설치하세요.</translation>
    </message>
    <message>
        <source>音声を再生する準備ができませんでした。</source>
        <translation>음성 재생을 준비하지 못했습니다.</translation>
    </message>
    <message>
        <source>「%1」が見つかりません。</source>
        <translation>&apos;%1&apos; 파일을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>「%1」を開けません（%2）。</source>
        <translation>&apos;%1&apos; 파일을 열 수 없습니다(%2).</translation>
    </message>
    <message>
        <source>「%1」は普通のファイルではないため、再生しません。</source>
        <translation>&apos;%1&apos;은(는) 일반 파일이 아니므로 재생하지 않습니다.</translation>
    </message>
    <message>
        <source>音声の出力先（サウンドデバイス）を開けないため、音が聞こえません。サウンドの設定を確かめて下さい。</source>
        <translation>음성 출력(사운드 장치)을 열 수 없어 소리가 들리지 않습니다. 사운드 설정을 확인하세요.</translation>
    </message>
</context>
<context>
    <name>TPageScoring</name>
    <message>
        <source>？</source>
        <comment>the mark of a flagged question</comment>
        <translation>？</translation>
    </message>
    <message>
        <source>○</source>
        <comment>the mark of a right answer</comment>
        <translation>○</translation>
    </message>
    <message>
        <source>×</source>
        <comment>the mark of a wrong answer</comment>
        <translation>×</translation>
    </message>
</context>
<context>
    <name>TPaths</name>
    <message>
        <source>ファイルを保存するフォルダー「%1」を作成できません。
フォルダーの場所と書き込み権限を確認して下さい。</source>
        <translation>파일을 저장할 폴더(&apos;%1&apos;)를 만들 수 없습니다.
폴더 위치와 쓰기 권한을 확인하세요.</translation>
    </message>
</context>
<context>
    <name>TPlayerPanel</name>
    <message>
        <source>この回答ファイルには録音が付いていません。</source>
        <translation>이 답안 파일에는 녹음이 첨부되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>録音を付ける...</source>
        <translation>녹음 첨부...</translation>
    </message>
    <message>
        <source>ワークブックの音声ファイルを選んで、この回答ファイルに付けます。</source>
        <translation>문제집의 음성 파일을 선택해 이 답안 파일에 첨부합니다.</translation>
    </message>
    <message>
        <source>本番モードと練習モードを切り替えます。</source>
        <translation>실전 모드와 연습 모드를 전환합니다.</translation>
    </message>
    <message>
        <source>この回答ファイルの録音を選びます。</source>
        <translation>이 답안 파일의 녹음을 선택합니다.</translation>
    </message>
    <message>
        <source>録音を選ぶ...</source>
        <translation>녹음 선택...</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>前のトラック（Ctrl+PageUp）</source>
        <translation>이전 트랙(Ctrl+PageUp)</translation>
    </message>
    <message>
        <source>再生・一時停止（Ctrl+Space）</source>
        <translation>재생/일시 정지(Ctrl+Space)</translation>
    </message>
    <message>
        <source>次のトラック（Ctrl+PageDown）</source>
        <translation>다음 트랙(Ctrl+PageDown)</translation>
    </message>
    <message>
        <source>再生位置（Ctrl+←、Ctrl+→ で 5 秒戻す・進める）</source>
        <translation>재생 위치(Ctrl+←, Ctrl+→로 5초 뒤로/앞으로)</translation>
    </message>
    <message>
        <source>再生位置</source>
        <translation>재생 위치</translation>
    </message>
    <message>
        <source>再生時間</source>
        <translation>재생 시간</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>속도</translation>
    </message>
    <message>
        <source>再生速度（Ctrl+[、Ctrl+] で 0.1 ずつ変えます）</source>
        <translation>재생 속도(Ctrl+[, Ctrl+]로 0.1씩 바꿉니다)</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>재생 속도</translation>
    </message>
    <message>
        <source>ここを A 地点にします（Ctrl+A）</source>
        <translation>여기를 A 지점으로 정합니다(Ctrl+A)</translation>
    </message>
    <message>
        <source>ここを B 地点にして A から B を繰り返します（Ctrl+B）</source>
        <translation>여기를 B 지점으로 정하고 A부터 B까지 반복합니다(Ctrl+B)</translation>
    </message>
    <message>
        <source>A-B の繰り返しを解除します（Ctrl+BackSpace）</source>
        <translation>A-B 반복을 해제합니다(Ctrl+BackSpace)</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>해제</translation>
    </message>
    <message>
        <source>A-B の繰り返し</source>
        <translation>A-B 반복</translation>
    </message>
    <message>
        <source>再生の状態</source>
        <translation>재생 상태</translation>
    </message>
    <message>
        <source>トラックの一覧</source>
        <translation>트랙 목록</translation>
    </message>
    <message>
        <source>ダブルクリック：そのトラックを再生します。「最初の問題」はそのトラックが読み上げる最初の問題番号です（0：なし）。</source>
        <translation>더블클릭: 해당 트랙을 재생합니다. &apos;첫 문제&apos;는 그 트랙에서 읽어 주는 첫 문제의 번호입니다(0: 없음).</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>파일 이름</translation>
    </message>
    <message>
        <source>最初の問題</source>
        <translation>첫 문제</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>最後のトラックまで再生しました。</source>
        <translation>마지막 트랙까지 재생했습니다.</translation>
    </message>
    <message>
        <source>「%1」は通常のファイルではないため、再生しません。</source>
        <translation>&apos;%1&apos;은(는) 일반 파일이 아니므로 재생하지 않습니다.</translation>
    </message>
    <message>
        <source>「%1」が見つかりません。録音を選び直して下さい。</source>
        <translation>&apos;%1&apos; 파일을 찾을 수 없습니다. 녹음을 다시 선택하세요.</translation>
    </message>
    <message>
        <source>録音が選ばれていません。</source>
        <translation>녹음이 선택되지 않았습니다.</translation>
    </message>
    <message>
        <source>「%1」を再生できません。壊れているか、音声のファイルではありません（%2）。</source>
        <translation>&apos;%1&apos; 파일을 재생할 수 없습니다. 손상되었거나 음성 파일이 아닙니다(%2).</translation>
    </message>
    <message>
        <source>A %1 – B %2 を繰り返し中</source>
        <translation>A %1 – B %2 반복 중</translation>
    </message>
    <message>
        <source>A %1</source>
        <translation>A %1</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>本番モード</source>
        <translation>실전 모드</translation>
    </message>
    <message>
        <source>練習モード</source>
        <translation>연습 모드</translation>
    </message>
    <message>
        <source>練習モードにする</source>
        <translation>연습 모드로 전환</translation>
    </message>
    <message>
        <source>本番モードにする</source>
        <translation>실전 모드로 전환</translation>
    </message>
    <message>
        <source>最初の問題は 1 から 100 までの番号で入力して下さい（0：なし）。</source>
        <translation>첫 문제는 1부터 100까지의 번호로 입력하세요(0: 없음).</translation>
    </message>
</context>
<context>
    <name>TPracticeClock</name>
    <message>
        <source>%1 超過</source>
        <translation>%1 초과</translation>
    </message>
    <message>
        <source>残り %1</source>
        <translation>%1 남음</translation>
    </message>
</context>
<context>
    <name>TPrintJob</name>
    <message>
        <source>印刷しますか？</source>
        <translation>인쇄하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>TPrinter</name>
    <message>
        <source>印刷先が選ばれていません。「プリント設定」で印刷先を選んで下さい。</source>
        <translation>인쇄할 프린터가 선택되지 않았습니다. &apos;프린터 설정&apos;에서 프린터를 선택하세요.</translation>
    </message>
    <message>
        <source>印刷を開始できません。プリンターの設定を確かめて下さい。</source>
        <translation>인쇄를 시작할 수 없습니다. 프린터 설정을 확인하세요.</translation>
    </message>
    <message>
        <source>印刷を終了できません。</source>
        <translation>인쇄를 마칠 수 없습니다.</translation>
    </message>
    <message>
        <source>次のページを印刷できません。</source>
        <translation>다음 페이지를 인쇄할 수 없습니다.</translation>
    </message>
    <message>
        <source>プリンターの設定</source>
        <translation>프린터 설정</translation>
    </message>
    <message>
        <source>印刷に必要なファイル %1 が見つかりません（%2）。プログラムをインストールし直して下さい。</source>
        <translation>인쇄에 필요한 %1 파일을 찾을 수 없습니다(%2). 프로그램을 다시 설치하세요.</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the folders of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>印刷に必要なファイル %1 を読み込めません（%2）。プログラムをインストールし直して下さい。</source>
        <translation>인쇄에 필요한 %1 파일을 불러올 수 없습니다(%2). 프로그램을 다시 설치하세요.</translation>
    </message>
    <message>
        <source>印刷に必要なファイル %1 はこのプログラムのものではありません。プログラムをインストールし直して下さい。</source>
        <translation>인쇄에 필요한 %1 파일이 이 프로그램의 파일이 아닙니다. 프로그램을 다시 설치하세요.</translation>
    </message>
</context>
<context>
    <name>TResultTable</name>
    <message>
        <source>Part %1 %2</source>
        <translation>Part %1 %2</translation>
    </message>
    <message>
        <source>【タイトル】 %1</source>
        <translation>제목: %1</translation>
    </message>
    <message>
        <source>問題数</source>
        <translation>문항 수</translation>
    </message>
    <message>
        <source>正解数</source>
        <translation>정답 수</translation>
    </message>
    <message>
        <source>正解率</source>
        <translation>정답률</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <comment>between the times of one line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Listening %1</source>
        <translation>Listening %1</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>Reading %1</translation>
    </message>
    <message>
        <source>Reading %1（%2 のうち、%3）</source>
        <translation>Reading %1(%2 중 %3)</translation>
    </message>
    <message>
        <source>【時間】 %1</source>
        <translation>시간: %1</translation>
    </message>
</context>
<context>
    <name>TRetry</name>
    <message>
        <source>初回 %1/%2 正解&#x3000;解き直し %3 問（回答 %4 問）&#x3000;解き直しで正解 %5 問</source>
        <translation>처음 %1/%2 정답, 다시 풀기 %3문항(답 %4문항), 다시 풀기 정답 %5문항</translation>
    </message>
    <message>
        <source>Part %1：%2</source>
        <translation>Part %1: %2</translation>
    </message>
    <message>
        <source>合計：%1</source>
        <translation>합계: %1</translation>
    </message>
    <message>
        <source>不正解の問題</source>
        <translation>오답 문항</translation>
    </message>
    <message>
        <source>？を付けた問題</source>
        <translation>？ 표시 문항</translation>
    </message>
    <message>
        <source>未回答の問題</source>
        <translation>무응답 문항</translation>
    </message>
    <message>
        <source>問%1 解き直しの対象外</source>
        <translation>%1번: 다시 풀기 대상 아님</translation>
    </message>
    <message>
        <source>%1 解き直し</source>
        <translation>%1, 다시 풀기</translation>
    </message>
</context>
<context>
    <name>TReview</name>
    <message>
        <source>なし</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>不正解</source>
        <translation>오답</translation>
    </message>
    <message>
        <source>？付きで正解</source>
        <translation>？ 표시, 정답</translation>
    </message>
    <message>
        <source>？付きで不正解</source>
        <translation>？ 표시, 오답</translation>
    </message>
    <message>
        <source>？付きで正解未入力</source>
        <translation>？ 표시, 정답 미입력</translation>
    </message>
    <message>
        <source>未回答</source>
        <translation>무응답</translation>
    </message>
    <message>
        <source>問%1 回答 %2 正解 %3</source>
        <translation>%1번: 답 %2, 정답 %3</translation>
    </message>
    <message>
        <source>問%1 回答 %2</source>
        <translation>%1번: 답 %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a question&apos;s state and the sheet&apos;s mark</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 ？</source>
        <comment>a question&apos;s state; the question is flagged</comment>
        <translation>%1 ？</translation>
    </message>
    <message>
        <source>正解が未入力です（採点には正解の入力が必要です）</source>
        <translation>정답 미입력(채점하려면 정답을 입력해야 합니다)</translation>
    </message>
    <message>
        <source>正解が入力されていないため、採点の結果（不正解など）はまだありません。</source>
        <translation>정답이 입력되지 않아 아직 채점 결과(오답 등)가 없습니다.</translation>
    </message>
    <message>
        <source>Part %1（%2 問）</source>
        <translation>Part %1(%2문항)</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <comment>a group and its count</comment>
        <translation>%1(%2)</translation>
    </message>
    <message>
        <source>見直し：%1
形式：%2
</source>
        <translation>검토: %1
형식: %2
</translation>
    </message>
    <message>
        <source>  %1：%2
</source>
        <comment>a group and its question numbers</comment>
        <translation>  %1: %2
</translation>
    </message>
</context>
<context>
    <name>TScoreTable</name>
    <message>
        <source>%1 行目：正解数 %2〜%3 は 0〜100 の間で、小さいほうから書いてください。</source>
        <translation>%1행: 정답 수(%2–%3)는 0–100 사이에서 작은 수부터 입력하세요.</translation>
    </message>
    <message>
        <source>%1 行目：スコア %2 は 5〜495 の範囲外です。</source>
        <translation>%1행: 점수(%2)가 5–495 범위를 벗어났습니다.</translation>
    </message>
    <message>
        <source>%1 行目：スコア %2 は 5 点刻みではありません。</source>
        <translation>%1행: 점수(%2)가 5점 단위가 아닙니다.</translation>
    </message>
    <message>
        <source>%1 行目：スコアの下限 %2 が上限 %3 より大きくなっています。</source>
        <translation>%1행: 점수 하한(%2)이 상한(%3)보다 큽니다.</translation>
    </message>
    <message>
        <source>%1 の行がありません。正解数 0〜100 を覆う行を入力してください。</source>
        <translation>%1 행이 없습니다. 정답 수 0–100 범위를 모두 포함하는 행을 입력하세요.</translation>
    </message>
    <message>
        <source>%1 行目：%2 の正解数 0〜%3 が抜けています。</source>
        <translation>%1행: %2 정답 수 0–%3 구간이 빠져 있습니다.</translation>
    </message>
    <message>
        <source>%1 行目：正解数 %2〜%3 が %4 行目（%5〜%6）と重なっています。</source>
        <translation>%1행: 정답 수 %2–%3 구간이 %4행(%5–%6)과 겹칩니다.</translation>
    </message>
    <message>
        <source>%1 行目の前で、%2 の正解数 %3〜%4 が抜けています。</source>
        <translation>%1행 앞에서 %2 정답 수 %3–%4 구간이 빠져 있습니다.</translation>
    </message>
    <message>
        <source>%1 行目：正解数が増えたのに、スコア %2〜%3 が %4 行目の %5〜%6 より下がっています。</source>
        <translation>%1행: 정답 수가 늘었는데 점수 %2–%3 구간이 %4행의 %5–%6보다 낮습니다.</translation>
    </message>
    <message>
        <source>%1 行目：%2 の正解数 %3〜100 が抜けています。</source>
        <translation>%1행: %2 정답 수 %3–100 구간이 빠져 있습니다.</translation>
    </message>
    <message>
        <source>%1 行目：行が多すぎます（%2 行まで）。</source>
        <translation>%1행: 행이 너무 많습니다(최대 %2행).</translation>
    </message>
    <message>
        <source>スコア表の名前を入力してください。</source>
        <translation>점수표 이름을 입력하세요.</translation>
    </message>
    <message>
        <source>スコア表の名前は %1 文字までです。</source>
        <translation>점수표 이름은 %1자까지입니다.</translation>
    </message>
    <message>
        <source>スコア表の名前は、空白や「.」で始めたり空白で終えたりできません。</source>
        <translation>점수표 이름은 공백이나 &apos;.&apos;으로 시작하거나 공백으로 끝날 수 없습니다.</translation>
    </message>
    <message>
        <source>スコア表の名前に「/」「\」や制御文字は使えません。</source>
        <translation>점수표 이름에는 &apos;/&apos;, &apos;\&apos; 또는 제어 문자를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>区分,正解数（下限）,正解数（上限）,スコア（下限）,スコア（上限）</source>
        <translation>구분,정답 수(하한),정답 수(상한),점수(하한),점수(상한)</translation>
    </message>
    <message>
        <source>%1 行目を読めません。「L または R, 正解数の下限, 上限, スコアの下限, 上限」の 5 項目を書いてください（例：L,96,100,475,495）。</source>
        <translation>%1행을 읽을 수 없습니다. &apos;L 또는 R, 정답 수 하한, 상한, 점수 하한, 상한&apos;의 5개 항목을 입력하세요(예: L,96,100,475,495).</translation>
    </message>
    <message>
        <source>スコア表の名前「%1」は使えません。</source>
        <translation>사용할 수 없는 점수표 이름입니다: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>スコア表「%1」が見つかりません。</source>
        <translation>&apos;%1&apos; 점수표를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>スコア表「%1」はスコア表のファイルではありません。</source>
        <translation>&apos;%1&apos; 점수표는 점수표 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>スコア表「%1」に誤りがあります。%2</source>
        <translation>&apos;%1&apos; 점수표에 오류가 있습니다. %2</translation>
    </message>
    <message>
        <source>%1〜%2</source>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>推定スコア（参考）：スコア表「%1」を使えません。</source>
        <translation>예상 점수(참고): &apos;%1&apos; 점수표를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>推定スコア（参考）：スコア表が選ばれていません。</source>
        <translation>예상 점수(참고): 점수표가 선택되지 않았습니다.</translation>
    </message>
    <message>
        <source>「スコア表」で問題集の表を入力して選ぶと、範囲を表示します。</source>
        <translation>&apos;점수표&apos;에서 문제집의 표를 입력하고 선택하면 범위를 표시합니다.</translation>
    </message>
    <message>
        <source>推定スコア（参考）&#x3000;スコア表「%1」による範囲</source>
        <translation>예상 점수(참고): &apos;%1&apos; 점수표 기준 범위</translation>
    </message>
    <message>
        <source>Listening %1&#x3000;Reading %2&#x3000;Total %3</source>
        <translation>Listening %1  Reading %2  Total %3</translation>
    </message>
    <message>
        <source>スコア表「%1」を使えません</source>
        <translation>&apos;%1&apos; 점수표를 사용할 수 없음</translation>
    </message>
    <message>
        <source>L %1 / R %2 / 計 %3（%4）</source>
        <translation>L %1 / R %2 / 계 %3(%4)</translation>
    </message>
</context>
<context>
    <name>TSheetClock</name>
    <message>
        <source>クリック（またはメニューキー、Shift+F10）：時間を計る・計らない、時間のリセット</source>
        <translation>클릭(또는 메뉴 키, Shift+F10): 시간 측정 켜기/끄기, 시간 초기화</translation>
    </message>
    <message>
        <source>この解答ファイルに記録した時間を全て消して、0 から計り直しますか？
解答は消えません。</source>
        <translation>이 답안 파일에 기록한 시간을 모두 지우고 0부터 다시 측정하시겠습니까?
답은 지워지지 않습니다.</translation>
    </message>
    <message>
        <source>時間を計っていません</source>
        <translation>시간 측정 안 함</translation>
    </message>
    <message>
        <source>Reading 超過 %1</source>
        <translation>Reading %1 초과</translation>
    </message>
    <message>
        <source>Reading 残り %1</source>
        <translation>Reading %1 남음</translation>
    </message>
    <message>
        <source>Listening 経過 %1</source>
        <translation>Listening %1 경과</translation>
    </message>
    <message>
        <source>%1（停止中）</source>
        <translation>%1 (정지됨)</translation>
    </message>
    <message>
        <source>時間を計る</source>
        <translation>시간 측정</translation>
    </message>
    <message>
        <source>記録した時間のリセット...</source>
        <translation>기록한 시간 초기화...</translation>
    </message>
</context>
<context>
    <name>TSheetPlayer</name>
    <message>
        <source>録音のトラックが見つかりません：%1。フォルダーが移動されたか、ファイルが削除されました。</source>
        <translation>녹음 트랙을 찾을 수 없습니다: %1. 폴더가 옮겨졌거나 파일이 삭제되었습니다.</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the names of a list</comment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TTestFormat</name>
    <message>
        <source>%1の形式</source>
        <translation>%1 형식</translation>
    </message>
    <message>
        <source>2016年5月以降</source>
        <translation>2016년 5월 이후</translation>
    </message>
    <message>
        <source>2016年4月まで</source>
        <translation>2016년 4월까지</translation>
    </message>
    <message>
        <source>Part 1–7: %1 問</source>
        <translation>Part 1–7: %1문항</translation>
    </message>
</context>
</TS>
