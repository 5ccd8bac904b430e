<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>TAtomicFile</name>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
</context>
<context>
    <name>TAttempt</name>
    <message>
        <source>%1 %2回目</source>
        <translation>%1 attempt %2</translation>
    </message>
    <message>
        <source>「%1」の次の回に使える名前がないため、新しいファイルは作っていません。</source>
        <translation>No name is free for the next attempt of &quot;%1&quot;, so no new file was created.</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>%1 ファイル</source>
        <comment>a kind of file in the file dialog&apos;s filter</comment>
        <translation>%1 file</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <comment>the file dialog&apos;s first column</comment>
        <translation>File name</translation>
    </message>
</context>
<context>
    <name>TFrmHistory</name>
    <message>
        <source>成績の推移</source>
        <translation>Score history</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>成績の一覧</source>
        <translation>Score list</translation>
    </message>
</context>
<context>
    <name>TFrmInfo</name>
    <message>
        <source>「%1」は、このプログラムの知らない形式（Format=%2）のため開けません。
ファイルには何も書き込んでいません。</source>
        <translation>&quot;%1&quot; cannot be opened: its format (Format=%2) is unknown to this program.
Nothing was written to the file.</translation>
    </message>
    <message>
        <source>「%1」を読み込めません。ファイルには何も書き込んでいません。</source>
        <translation>Cannot read &quot;%1&quot;. Nothing was written to the file.</translation>
    </message>
    <message>
        <source>「%1」は %2 バイトあり、解答ファイルとしては大きすぎるため開けません（解答ファイルは 1 KB 未満です）。
ファイルが壊れている可能性があります。ファイルには何も書き込んでいません。</source>
        <translation>&quot;%1&quot; is %2 bytes, too large for an answer file, so it cannot be opened (answer files are under 1 KB).
The file may be damaged. Nothing was written to the file.</translation>
    </message>
    <message>
        <source>「%1」の解き直しは、別に起動した KVIZO PRACTICE Ⅱ で消去されました。
この画面での解き直しの回答は保存していません。</source>
        <translation>The retry of &quot;%1&quot; was erased by another running copy of KVIZO PRACTICE Ⅱ.
The retry answers on this sheet were not saved.</translation>
    </message>
    <message>
        <source>「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で削除されたか名前が変更されたため、見つかりません。</source>
        <translation>&quot;%1&quot; cannot be found: after it was opened here, it was deleted or renamed by another running copy of KVIZO PRACTICE Ⅱ.</translation>
    </message>
    <message>
        <source>（控え）</source>
        <translation> (backup)</translation>
    </message>
    <message>
        <source>（控え %1）</source>
        <translation> (backup %1)</translation>
    </message>
    <message>
        <source>「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「%2」に名前が変更されました。
この PART の内容は「%2」に保存しました。</source>
        <translation>After &quot;%1&quot; was opened here, it was renamed to &quot;%2&quot; by another running copy of KVIZO PRACTICE Ⅱ.
This PART was saved to &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>この PART で変更した内容は、問題番号どおりに新しい形式で保存しました。</source>
        <translation>The changes to this PART were saved in the new format, by question number.</translation>
    </message>
    <message>
        <source>この PART の内容を新しいファイル「%1」に保存しようとしましたが、書き込めませんでした。
内容はこの画面に残っています。</source>
        <translation>Tried to save this PART to a new file, &quot;%1&quot;, but could not write it.
The contents are still on this sheet.</translation>
    </message>
    <message>
        <source>この PART の内容は、新しいファイル「%1」に保存しました。</source>
        <translation>This PART was saved to a new file, &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>新しいファイルの名前が見つからないため、保存できませんでした。内容はこの画面に残っています。</source>
        <translation>No name could be found for a new file, so nothing was saved. The contents are still on this sheet.</translation>
    </message>
    <message>
        <source>「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で別の形式に変換されたため、クリアしませんでした。
画面を閉じて、開き直して下さい。</source>
        <translation>&quot;%1&quot; was not cleared: after it was opened here, it was converted to another format by another running copy of KVIZO PRACTICE Ⅱ.
Please close this sheet and open it again.</translation>
    </message>
    <message>
        <source>情報ﾌｧｲﾙが存在しません。</source>
        <translation>The answer file does not exist.</translation>
    </message>
    <message>
        <source>「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「%2」に変換されました。</source>
        <translation>After &quot;%1&quot; was opened here, it was converted to &quot;%2&quot; by another running copy of KVIZO PRACTICE Ⅱ.</translation>
    </message>
</context>
<context>
    <name>TFrmInput</name>
    <message>
        <source>回答画面</source>
        <translation>Answer sheet</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>【タイトル】 </source>
        <translation>[Title] </translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>正&#x3000;解</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>不正解</source>
        <translation>Wrong</translation>
    </message>
    <message>
        <source>正解率</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>【解き直し】 %1</source>
        <translation>[Retry] %1</translation>
    </message>
    <message>
        <source>【タイトル】 %1</source>
        <translation>[Title] %1</translation>
    </message>
    <message>
        <source>「%1」は、別に起動した KVIZO PRACTICE Ⅱ でも開かれています。
同じ PART を両方で変更したときは、保存するときにどちらを残すか確認します。</source>
        <translation>&quot;%1&quot; is also open in another running copy of KVIZO PRACTICE Ⅱ.
If the same PART is changed in both, you will be asked which to keep when saving.</translation>
    </message>
    <message>
        <source>解き直し画面</source>
        <translation>Retry sheet</translation>
    </message>
    <message>
        <source>採点画面</source>
        <translation>Scoring sheet</translation>
    </message>
    <message>
        <source>問%1 %2</source>
        <comment>a question and one of its choices</comment>
        <translation>Question %1 %2</translation>
    </message>
    <message>
        <source>入力が全て完了しましたので、(2/2)に移動しますか？</source>
        <translation>Everything is entered. Go to (2/2)?</translation>
    </message>
    <message>
        <source>入力が全て完了しましたので、次のPARTに移動しますか？</source>
        <translation>Everything is entered. Go to the next PART?</translation>
    </message>
    <message>
        <source>入力内容を全てクリアして、このPARTを最初からやり直しますか？</source>
        <translation>Clear everything entered and start this PART over?</translation>
    </message>
    <message>
        <source>正解を貼り付け(&amp;P)</source>
        <translation>&amp;Paste key</translation>
    </message>
    <message>
        <source>%1

よろしいですか？</source>
        <translation>%1

Proceed?</translation>
    </message>
    <message>
        <source>解き直し中：このPART %1/%2 問回答</source>
        <translation>Retrying: %1/%2 answered in this PART</translation>
    </message>
    <message>
        <source>解き直しの問題だけに回答できます。最初の回答は表示しません。</source>
        <translation>Only the questions to retry can be answered. The first answers are not shown.</translation>
    </message>
    <message>
        <source>「%1」の Part%2 は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で変更されました。

はい: この画面の内容で保存します（もう一方での変更はこの PART から消えます）。
いいえ: もう一方の内容を残し、この画面での変更を捨てます。
キャンセル: まだ保存せず、この画面に戻ります。</source>
        <translation>After &quot;%1&quot; was opened here, its Part %2 was changed by another running copy of KVIZO PRACTICE Ⅱ.

Yes: save what this sheet shows (the other&apos;s changes to this PART are lost).
No: keep the other&apos;s contents and discard the changes on this sheet.
Cancel: do not save yet; return to this sheet.</translation>
    </message>
    <message>
        <source>新しい形式では問 %1 は3択の問題のため、この画面の D を入れられません。

はい: それ以外を問題番号どおりに保存します（これらの問題はファイルのままです）。
いいえ: まだ保存せず、この画面に戻ります。</source>
        <translation>The new format gives question(s) %1 only three choices, so the D on this sheet cannot be entered.

Yes: save the rest by question number (those questions stay as in the file).
No: do not save yet; return to this sheet.</translation>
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
        <translation>Registered files</translation>
    </message>
    <message>
        <source>選択ファイル</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>&#x3000;【ファイル】</source>
        <translation>  [File]</translation>
    </message>
    <message>
        <source>新規登録</source>
        <translation>New</translation>
    </message>
    <message>
        <source>名称変更</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>削&#x3000;&#x3000;除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>フォルダー参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>&#x3000;【回&#x3000;&#x3000;答】</source>
        <translation>  [Answer]</translation>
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
        <translation>  [Score]</translation>
    </message>
    <message>
        <source>総合結果</source>
        <translation>Overall results</translation>
    </message>
    <message>
        <source>見直し</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>終&#x3000;了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>成績(&amp;S)</source>
        <translation>&amp;Scores</translation>
    </message>
    <message>
        <source>録音(&amp;R)</source>
        <translation>&amp;Recording</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>成績の推移(&amp;T)...</source>
        <translation>Score his&amp;tory...</translation>
    </message>
    <message>
        <source>CSVに書き出す(&amp;E)...</source>
        <translation>&amp;Export CSV...</translation>
    </message>
    <message>
        <source>もう一度解く(&amp;A)...</source>
        <translation>Solve &amp;again...</translation>
    </message>
    <message>
        <source>録音を付ける(&amp;A)...</source>
        <translation>&amp;Attach recording...</translation>
    </message>
    <message>
        <source>録音を外す(&amp;D)...</source>
        <translation>&amp;Detach recording...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>ファイル（タイトル）名</source>
        <translation>File name (title)</translation>
    </message>
    <message>
        <source>更新日</source>
        <translation>Updated</translation>
    </message>
    <message>
        <source>形式：不明（大きすぎるため開けません）</source>
        <translation>Format: unknown (too large to open)</translation>
    </message>
    <message>
        <source>形式：%1</source>
        <translation>Format: %1</translation>
    </message>
    <message>
        <source>形式：不明（このプログラムでは開けません）</source>
        <translation>Format: unknown (this program cannot open it)</translation>
    </message>
    <message>
        <source>新規登録ボタンから、ファイルを入力して下さい。</source>
        <translation>Create a file with the New button.</translation>
    </message>
    <message>
        <source>ファイルが選択されていません。新規登録ボタンでファイルを作成して下さい。</source>
        <translation>No file is selected. Please create one with the New button.</translation>
    </message>
    <message>
        <source>「%1」を削除できませんでした。ファイルはそのまま残っています。</source>
        <translation>Could not delete &quot;%1&quot;. The file is still there.</translation>
    </message>
    <message>
        <source>「%1」を削除しましたが、ディスクに書き込まれたことを確認できませんでした。電源が切れると、ファイルが元に戻っていることがあります。</source>
        <translation>&quot;%1&quot; was deleted, but it could not be confirmed that this reached the disk. If the power fails, the file may come back.</translation>
    </message>
    <message>
        <source>そのファイルは既に存在します。名前を変更して下さい。</source>
        <translation>That file already exists. Please choose another name.</translation>
    </message>
    <message>
        <source>不正なファイル名です。</source>
        <translation>Invalid file name.</translation>
    </message>
    <message>
        <source>タイトルが長すぎます。ファイル名（.KVZ を含む）は %1 バイトまでですが、このタイトルでは %2 バイトになります。</source>
        <translation>The title is too long. A file name (including .KVZ) can have up to %1 bytes, but this title makes it %2 bytes.</translation>
    </message>
    <message>
        <source>%1を削除しますか？</source>
        <translation>Delete %1?</translation>
    </message>
    <message>
        <source>採点済みのファイルがありません。</source>
        <translation>There are no scored files.</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>CSV files (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>成績.csv</source>
        <comment>the proposed name of the history&apos;s CSV file</comment>
        <translation>Scores.csv</translation>
    </message>
    <message>
        <source>「%1」をもう一度解くために、同じ正解の入った新しい回答ファイルを作りますか？新しいファイルの回答と時間は空で、成績の推移ではこのファイルと並んで表示されます。</source>
        <translation>Create a new answer file with the same key to solve &quot;%1&quot; again? The new file&apos;s answers and times are empty, and Score history shows it next to this file.</translation>
    </message>
    <message>
        <source>ほか %1 個</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>この回答ファイルの録音のうち、次の %1 個の音声ファイルが見つかりません。フォルダーが移されたか、ファイルが消された可能性があります。

%2

録音のファイルを選び直しますか？（「いいえ」で今は選び直さずに続けます）</source>
        <translation>%1 audio file(s) of this answer file&apos;s recording, listed below, cannot be found. The folder may have been moved or the files deleted.

%2

Choose the recording&apos;s files again? (&quot;No&quot; goes on without choosing them now.)</translation>
    </message>
    <message>
        <source>「%1」には録音が付いていません。</source>
        <translation>&quot;%1&quot; has no recording attached.</translation>
    </message>
    <message>
        <source>「%1」から録音を外しますか？音声ファイルそのものは消えず、回答や採点もそのまま残ります。</source>
        <translation>Detach the recording from &quot;%1&quot;? The audio files themselves are not deleted, and the answers and scoring stay as they are.</translation>
    </message>
</context>
<context>
    <name>TFrmManual</name>
    <message>
        <source>マニュアル</source>
        <translation>Manual</translation>
    </message>
</context>
<context>
    <name>TFrmNewReg</name>
    <message>
        <source>新規登録画面</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>【ファイル名】</source>
        <translation>[File name]</translation>
    </message>
    <message>
        <source>登&#x3000;録</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>2016年5月以降の形式</source>
        <translation>May 2016 format (and later)</translation>
    </message>
    <message>
        <source>2016年4月までの形式</source>
        <translation>Format up to April 2016</translation>
    </message>
    <message>
        <source>%1に変換すると、次の問題の選択肢 D が失われるため変換できません（その問題は A〜C の3択になります）。
問題番号: %2
ファイルは変更していません。</source>
        <translation>Cannot convert to %1: choice D of the following questions would be lost (they become three-choice, A–C).
Questions: %2
The file has not been changed.</translation>
    </message>
    <message>
        <source>「%1」の名前を「%2」に変更しましたが、ディスクに書き込まれたことを確認できませんでした。電源が切れると、元の名前に戻っていることがあります。
形式は変換していません。</source>
        <translation>&quot;%1&quot; was renamed to &quot;%2&quot;, but it could not be confirmed that this reached the disk. If the power fails, the old name may come back.
The format was not converted.</translation>
    </message>
    <message>
        <source>「%1」の名前を「%2」に変更しましたが、ディスクに書き込まれたことを確認できませんでした。電源が切れると、元の名前に戻っていることがあります。</source>
        <translation>&quot;%1&quot; was renamed to &quot;%2&quot;, but it could not be confirmed that this reached the disk. If the power fails, the old name may come back.</translation>
    </message>
    <message>
        <source>%1（%2問）(&amp;N)</source>
        <translation>%1 (%2 questio&amp;ns)</translation>
    </message>
    <message>
        <source>%1（%2問）(&amp;O)</source>
        <translation>%1 (%2 questi&amp;ons)</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>変更画面</source>
        <translation>Change file</translation>
    </message>
    <message>
        <source>変&#x3000;更</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>ファイル名を入力して下さい。</source>
        <translation>Please enter a file name.</translation>
    </message>
</context>
<context>
    <name>TFrmRecording</name>
    <message>
        <source>録音（音声トラック）を選ぶ</source>
        <translation>Choose Recording (Audio Tracks)</translation>
    </message>
    <message>
        <source>この回の録音の音声ファイルを、フォルダーから、またはファイルを一つずつ選んで下さい。各トラックの最初の問題は、ファイル名から推測したものを直せます。</source>
        <translation>Choose the audio files of this test&apos;s recording, from a folder or one file at a time. You can correct each track&apos;s first question, which is guessed from the file name.</translation>
    </message>
    <message>
        <source>フォルダーを選ぶ(&amp;F)...</source>
        <translation>Choose &amp;Folder...</translation>
    </message>
    <message>
        <source>ファイルを追加する(&amp;A)...</source>
        <translation>&amp;Add Files...</translation>
    </message>
    <message>
        <source>最初のファイル(&amp;S)：</source>
        <translation>&amp;Start file:</translation>
    </message>
    <message>
        <source>最後のファイル(&amp;E)：</source>
        <translation>&amp;End file:</translation>
    </message>
    <message>
        <source>選んだトラックの一覧</source>
        <translation>Selected tracks</translation>
    </message>
    <message>
        <source>順</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>最初の問題</source>
        <translation>First question</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>選んだトラックの最初の問題(&amp;Q)：</source>
        <translation>First &amp;question of selected track:</translation>
    </message>
    <message>
        <source>選んだトラックの最初の問題</source>
        <translation>First question of selected track</translation>
    </message>
    <message>
        <source>上へ(&amp;U)</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>下へ(&amp;D)</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>外す(&amp;R)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>録音のフォルダーを選ぶ</source>
        <translation>Choose Recording Folder</translation>
    </message>
    <message>
        <source>録音のファイルを選ぶ</source>
        <translation>Choose Recording Files</translation>
    </message>
    <message>
        <source>音声ファイル</source>
        <translation>Audio files</translation>
    </message>
    <message>
        <source>フォルダー「%1」には音声ファイルがありません。</source>
        <translation>The folder &quot;%1&quot; has no audio files.</translation>
    </message>
    <message>
        <source>問%1</source>
        <translation>Q%1</translation>
    </message>
    <message>
        <source>フォルダー：%1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>トラックが選ばれていません。</source>
        <translation>No tracks selected.</translation>
    </message>
    <message>
        <source>%1 個のトラックを選んでいます。</source>
        <translation>%1 track(s) selected.</translation>
    </message>
</context>
<context>
    <name>TFrmResult</name>
    <message>
        <source>総合結果</source>
        <translation>Overall results</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>End</translation>
    </message>
    <message>
        <source>【Part別】</source>
        <translation>By Part</translation>
    </message>
    <message>
        <source>【Section別】</source>
        <translation>By Section</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>見直し</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>解き直し(&amp;T)...</source>
        <translation>Re&amp;try...</translation>
    </message>
    <message>
        <source>プリント設定</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>Part別の結果</source>
        <translation>Results by Part</translation>
    </message>
    <message>
        <source>Section別の結果</source>
        <translation>Results by Section</translation>
    </message>
    <message>
        <source>【形式】 %1
Part 1〜4：%2 問
Part 5〜7：%3 問
計 %4 問（L %5・R %6）</source>
        <translation>Format: %1
Part 1–4: %2 questions
Part 5–7: %3 questions
Total %4 questions (L %5, R %6)</translation>
    </message>
    <message>
        <source>Part %1：%2 問</source>
        <translation>Part %1: %2 questions</translation>
    </message>
    <message>
        <source>スコア表(&amp;S)...</source>
        <translation>&amp;Score table...</translation>
    </message>
    <message>
        <source>＜解き直し＞</source>
        <translation>Retry:</translation>
    </message>
    <message>
        <source>＜更新日＞ </source>
        <translation>Updated: </translation>
    </message>
    <message>
        <source>「%1」が見つからないため、更新日を印刷できません。
ファイルが削除または移動された可能性があります。</source>
        <translation>Cannot print the date updated: &quot;%1&quot; was not found.
The file may have been deleted or moved.</translation>
    </message>
    <message>
        <source>＜形式＞ %1</source>
        <translation>Format: %1</translation>
    </message>
    <message>
        <source>解き直しの結果</source>
        <translation>Retry results</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>初回の正解</source>
        <translation>First correct</translation>
    </message>
    <message>
        <source>解き直し</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>解き直しで正解</source>
        <translation>Correct on retry</translation>
    </message>
</context>
<context>
    <name>TFrmRetry</name>
    <message>
        <source>解き直し</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>【タイトル】 %1</source>
        <translation>Title: %1</translation>
    </message>
    <message>
        <source>解き直す問題を選んで下さい。解き直しでは最初の回答を表示せず、解き直しの回答は最初の回答とは別に保存します。</source>
        <translation>Choose the questions to retry. A retry does not show your first answers, and its answers are saved apart from the first ones.</translation>
    </message>
    <message>
        <source>問題の種類</source>
        <translation>Question types</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>すべての Part(&amp;A)</source>
        <translation>&amp;All Parts</translation>
    </message>
    <message>
        <source>解き直す(&amp;S)</source>
        <translation>&amp;Start retry</translation>
    </message>
    <message>
        <source>続きから(&amp;C)</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>解き直しを消去(&amp;D)...</source>
        <translation>&amp;Delete retry...</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1（%2 問）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Part %1（%2 問）</source>
        <translation>Part %1 (%2)</translation>
    </message>
    <message>
        <source>選んだ種類と Part には、解き直す問題がありません。</source>
        <translation>No questions to retry in the chosen types and Parts.</translation>
    </message>
    <message>
        <source>解き直す問題：%1 問（問 %2）</source>
        <translation>Questions to retry: %1 (Nos. %2)</translation>
    </message>
    <message>
        <source>問 %1</source>
        <translation>Nos. %1</translation>
    </message>
    <message>
        <source>解き直しの途中です。
%1</source>
        <translation>Retry in progress.
%1</translation>
    </message>
    <message>
        <source>解き直しはまだありません。</source>
        <translation>No retry yet.</translation>
    </message>
    <message>
        <source>今の解き直しの回答を消して、選んだ %1 問で新しく解き直しますか？最初の回答はそのまま残ります。</source>
        <translation>Clear the current retry&apos;s answers and start a new retry with the %1 chosen questions? Your first answers stay as they are.</translation>
    </message>
    <message>
        <source>「%1」の解き直しを消去しますか？解き直しの回答は消えますが、最初の回答・採点・？はそのまま残ります。</source>
        <translation>Delete the retry of &quot;%1&quot;? The retry&apos;s answers are deleted, but the first answers, the scoring and the ？ flags stay as they are.</translation>
    </message>
</context>
<context>
    <name>TFrmReview</name>
    <message>
        <source>見直し</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>見直しの一覧</source>
        <translation>Review list</translation>
    </message>
    <message>
        <source>Part・分類</source>
        <translation>Part / Group</translation>
    </message>
    <message>
        <source>問題数</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>問題番号</source>
        <translation>Question Nos.</translation>
    </message>
    <message>
        <source>問題をダブルクリックするか Enter キーを押すと、その問題のページを開きます。</source>
        <translation>Double-click a question or press Enter to open its page.</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>音声を再生</source>
        <translation>Play audio</translation>
    </message>
    <message>
        <source>選んだ問題の録音のトラックを、その始めから再生します（Ctrl+P）。</source>
        <translation>Plays the recording&apos;s track of the chosen question from its start (Ctrl+P).</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>解き直し(&amp;T)...</source>
        <translation>Re&amp;try...</translation>
    </message>
    <message>
        <source>この問題の音声を再生(&amp;P)</source>
        <translation>&amp;Play this question&apos;s audio</translation>
    </message>
    <message>
        <source>問題をダブルクリックするか Enter キーを押すと、その問題のページを開きます。▶ の付いた問題は、「音声を再生」か Ctrl+P で、その問題の録音を再生できます。</source>
        <translation>Double-click a question or press Enter to open its page. For a question marked ▶, &quot;Play audio&quot; or Ctrl+P plays its recording.</translation>
    </message>
    <message>
        <source>正解が入力されていません。不正解や正解の一覧は、採点画面で正解を入力すると表示されます。</source>
        <translation>No key has been entered. The lists of wrong and correct answers appear once you enter the key on the Scoring sheet.</translation>
    </message>
    <message>
        <source>この問題の録音を Ctrl+P で再生できます。</source>
        <translation>Ctrl+P plays this question&apos;s recording.</translation>
    </message>
    <message>
        <source>解き直し</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>【タイトル】 %1</source>
        <translation>Title: %1</translation>
    </message>
    <message>
        <source>＜解き直し＞</source>
        <translation>Retry:</translation>
    </message>
    <message>
        <source> 見直し</source>
        <comment>added to the proposed name of the PDF file</comment>
        <translation> review</translation>
    </message>
    <message>
        <source>見直し&#x3000;%1&#x3000;形式：%2</source>
        <translation>Review  %1  Format: %2</translation>
    </message>
</context>
<context>
    <name>TFrmScoreTable</name>
    <message>
        <source>スコア表</source>
        <translation>Score table</translation>
    </message>
    <message>
        <source>問題集のスコア表（正解数の範囲ごとのスコアの範囲）を、Listening と Reading について入力します。表計算ソフトからの貼り付けや CSV ファイルの読み込みもできます。表は問題集の出版社のものです。</source>
        <translation>Enter the workbook&apos;s score table (the score range for each range of correct answers) for Listening and Reading. You can also paste from a spreadsheet or import a CSV file. The table comes from the workbook&apos;s publisher.</translation>
    </message>
    <message>
        <source>スコア表(&amp;T)：</source>
        <translation>Score &amp;table:</translation>
    </message>
    <message>
        <source>名前(&amp;M)：</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <source>スコア表の行</source>
        <translation>Score table rows</translation>
    </message>
    <message>
        <source>区分（L/R）</source>
        <translation>Section (L/R)</translation>
    </message>
    <message>
        <source>正解数 下限</source>
        <translation>Correct min</translation>
    </message>
    <message>
        <source>正解数 上限</source>
        <translation>Correct max</translation>
    </message>
    <message>
        <source>スコア 下限</source>
        <translation>Score min</translation>
    </message>
    <message>
        <source>スコア 上限</source>
        <translation>Score max</translation>
    </message>
    <message>
        <source>行を追加(&amp;A)</source>
        <translation>&amp;Add row</translation>
    </message>
    <message>
        <source>行を削除(&amp;D)</source>
        <translation>&amp;Delete row</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>CSV を読み込む(&amp;I)...</source>
        <translation>&amp;Import CSV...</translation>
    </message>
    <message>
        <source>CSV に書き出す(&amp;E)...</source>
        <translation>&amp;Export CSV...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>このファイルに使う(&amp;U)</source>
        <translation>&amp;Use for this file</translation>
    </message>
    <message>
        <source>使わない(&amp;N)</source>
        <translation>&amp;No table</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>（新しい表）</source>
        <translation>(New table)</translation>
    </message>
    <message>
        <source>「%1」はスコア表を使っていません。</source>
        <translation>&quot;%1&quot; uses no score table.</translation>
    </message>
    <message>
        <source>「%1」はスコア表「%2」を使っています。</source>
        <translation>&quot;%1&quot; uses the score table &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>「%1」を CSV として読み込めません（64 KB までの UTF-8 のテキストを読み込めます）。</source>
        <translation>Cannot read &quot;%1&quot; as CSV (UTF-8 text of up to 64 KB can be read).</translation>
    </message>
</context>
<context>
    <name>TFrmVersion</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>KVIZO PRACTICE</source>
        <translation>KVIZO PRACTICE</translation>
    </message>
    <message>
        <source>Version 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 KVIZO PRACTICE Project</source>
        <translation>Copyright (C) 2026 KVIZO PRACTICE Project</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>THistory</name>
    <message>
        <source>%1回目</source>
        <translation>Attempt %1</translation>
    </message>
    <message>
        <source>未採点</source>
        <translation>Not scored</translation>
    </message>
    <message>
        <source>ファイルが壊れています</source>
        <translation>File is damaged</translation>
    </message>
    <message>
        <source>形式が不明です</source>
        <translation>Unknown format</translation>
    </message>
    <message>
        <source>ファイルを読み込めません</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>更新日時</source>
        <translation>Updated</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1 問題数</source>
        <translation>%1 Questions</translation>
    </message>
    <message>
        <source>%1 正解数</source>
        <translation>%1 Correct</translation>
    </message>
    <message>
        <source>%1 正解率</source>
        <translation>%1 Rate</translation>
    </message>
    <message>
        <source>最も弱いパート</source>
        <translation>Weakest part</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Listening 時間</source>
        <translation>Listening time</translation>
    </message>
    <message>
        <source>Reading 時間</source>
        <translation>Reading time</translation>
    </message>
    <message>
        <source>推定スコア（参考） スコア表</source>
        <translation>Estimated score (for reference) score table</translation>
    </message>
    <message>
        <source>Listening 推定 下限</source>
        <translation>Listening estimate low</translation>
    </message>
    <message>
        <source>Listening 推定 上限</source>
        <translation>Listening estimate high</translation>
    </message>
    <message>
        <source>Reading 推定 下限</source>
        <translation>Reading estimate low</translation>
    </message>
    <message>
        <source>Reading 推定 上限</source>
        <translation>Reading estimate high</translation>
    </message>
    <message>
        <source>Total 推定 下限</source>
        <translation>Total estimate low</translation>
    </message>
    <message>
        <source>Total 推定 上限</source>
        <translation>Total estimate high</translation>
    </message>
    <message>
        <source>テスト</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>回目</source>
        <translation>Attempt</translation>
    </message>
    <message>
        <source>採点済み</source>
        <translation>Scored</translation>
    </message>
</context>
<context>
    <name>THistoryChart</name>
    <message>
        <source>「%1」の%2回目</source>
        <translation>Attempt %2 of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: 正解 %2 / %3 (%4)</source>
        <translation>%1: %2 / %3 correct (%4)</translation>
    </message>
</context>
<context>
    <name>THistoryTable</name>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>回</source>
        <translation>Attempt</translation>
    </message>
    <message>
        <source>R 時間</source>
        <translation>R time</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>%1（「%2」の%3回目）</source>
        <translation>%1 (attempt %3 of &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>最も弱いパート</source>
        <translation>Weakest part</translation>
    </message>
    <message>
        <source>推定スコア（参考）</source>
        <translation>Estimated score (for reference)</translation>
    </message>
    <message>
        <source>L 時間</source>
        <translation>L time</translation>
    </message>
</context>
<context>
    <name>TKeyPaste</name>
    <message>
        <source>問%1</source>
        <translation>Q%1</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the questions of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>貼り付けた文字を正解として読めません。「%1」は選択肢（A〜D または 1〜4）ではありません。
正解は何も変更していません。</source>
        <translation>The pasted text cannot be read as a key. &quot;%1&quot; is not a choice (A–D or 1–4).
No key has been changed.</translation>
    </message>
    <message>
        <source>貼り付けた文字に正解（A〜D または 1〜4）がありません。正解は何も変更していません。</source>
        <translation>The pasted text has no key (A–D or 1–4). No key has been changed.</translation>
    </message>
    <message>
        <source>貼り付けた一覧には、同じ問題番号が2回以上あります: %1
正解は何も変更していません。</source>
        <translation>The pasted list has the same question number more than once: %1
No key has been changed.</translation>
    </message>
    <message>
        <source>貼り付けた正解の問題番号が 1〜200 の外にあるため、入れられません。正解は何も変更していません。</source>
        <translation>The pasted keys cannot be entered: their question numbers are outside 1–200. No key has been changed.</translation>
    </message>
    <message>
        <source>貼り付けた正解はどれも、その問題にない選択肢です:
%1
正解は何も変更していません。</source>
        <translation>Every pasted key is a choice its question does not have:
%1
No key has been changed.</translation>
    </message>
    <message>
        <source>次の %1 問に正解を入れます（入っている正解は置き換えます）。</source>
        <translation>The key will be entered for these %1 questions (keys already entered are replaced).</translation>
    </message>
    <message>
        <source>問%1 %2</source>
        <translation>Q%1 %2</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <comment>between the questions of a line</comment>
        <translation>   </translation>
    </message>
    <message>
        <source>問%1 には選択肢 %2 がないため入れません（この問題の選択肢は A〜%3 です）。</source>
        <translation>Q%1 has no choice %2, so it is not entered (this question&apos;s choices are A–%3).</translation>
    </message>
    <message>
        <source>問200 を超える分と 1〜200 の外の番号、%1 個は入れません。</source>
        <translation>%1 key(s) past Q200 or numbered outside 1–200 are not entered.</translation>
    </message>
</context>
<context>
    <name>TMediaPlayer</name>
    <message>
        <source>音声を再生するためのライブラリ（libmpv）が見つかりません。パッケージ libmpv2 をインストールして下さい。</source>
        <translation>The library for playing audio (libmpv) was not found. Please install the libmpv2 package.</translation>
    </message>
    <message>
        <source>音声を再生するためのライブラリ（libmpv）のバージョンが合いません。パッケージ libmpv2 をインストールし直して下さい。</source>
        <translation>The version of the library for playing audio (libmpv) does not match. Please reinstall the libmpv2 package.</translation>
    </message>
    <message>
        <source>音声を再生する準備ができませんでした。</source>
        <translation>Could not get ready to play audio.</translation>
    </message>
    <message>
        <source>「%1」が見つかりません。</source>
        <translation>&quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>「%1」を開けません（%2）。</source>
        <translation>Cannot open &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>「%1」は普通のファイルではないため、再生しません。</source>
        <translation>&quot;%1&quot; is not a regular file, so it is not played.</translation>
    </message>
    <message>
        <source>音声の出力先（サウンドデバイス）を開けないため、音が聞こえません。サウンドの設定を確かめて下さい。</source>
        <translation>Cannot open the audio output (sound device), so there is no sound. Please check the sound settings.</translation>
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
        <translation>Cannot create the folder &quot;%1&quot; for saving files.
Please check the folder&apos;s location and write permission.</translation>
    </message>
</context>
<context>
    <name>TPlayerPanel</name>
    <message>
        <source>この回答ファイルには録音が付いていません。</source>
        <translation>This answer file has no recording attached.</translation>
    </message>
    <message>
        <source>録音を付ける...</source>
        <translation>Attach Recording...</translation>
    </message>
    <message>
        <source>ワークブックの音声ファイルを選んで、この回答ファイルに付けます。</source>
        <translation>Choose the workbook&apos;s audio files and attach them to this answer file.</translation>
    </message>
    <message>
        <source>本番モードと練習モードを切り替えます。</source>
        <translation>Switch between Test mode and Practice mode.</translation>
    </message>
    <message>
        <source>この回答ファイルの録音を選びます。</source>
        <translation>Choose the recording for this answer file.</translation>
    </message>
    <message>
        <source>録音を選ぶ...</source>
        <translation>Choose Recording...</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>前のトラック（Ctrl+PageUp）</source>
        <translation>Previous track (Ctrl+PageUp)</translation>
    </message>
    <message>
        <source>再生・一時停止（Ctrl+Space）</source>
        <translation>Play/Pause (Ctrl+Space)</translation>
    </message>
    <message>
        <source>次のトラック（Ctrl+PageDown）</source>
        <translation>Next track (Ctrl+PageDown)</translation>
    </message>
    <message>
        <source>再生位置（Ctrl+←、Ctrl+→ で 5 秒戻す・進める）</source>
        <translation>Playback position (Ctrl+←, Ctrl+→: back, forward 5 seconds)</translation>
    </message>
    <message>
        <source>再生位置</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <source>再生時間</source>
        <translation>Playback time</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>再生速度（Ctrl+[、Ctrl+] で 0.1 ずつ変えます）</source>
        <translation>Playback speed (Ctrl+[, Ctrl+] change it by 0.1)</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>Playback speed</translation>
    </message>
    <message>
        <source>ここを A 地点にします（Ctrl+A）</source>
        <translation>Set point A here (Ctrl+A)</translation>
    </message>
    <message>
        <source>ここを B 地点にして A から B を繰り返します（Ctrl+B）</source>
        <translation>Set point B here and repeat from A to B (Ctrl+B)</translation>
    </message>
    <message>
        <source>A-B の繰り返しを解除します（Ctrl+BackSpace）</source>
        <translation>Clear the A-B repeat (Ctrl+BackSpace)</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>A-B の繰り返し</source>
        <translation>A-B repeat</translation>
    </message>
    <message>
        <source>再生の状態</source>
        <translation>Playback status</translation>
    </message>
    <message>
        <source>トラックの一覧</source>
        <translation>Track list</translation>
    </message>
    <message>
        <source>ダブルクリック：そのトラックを再生します。「最初の問題」はそのトラックが読み上げる最初の問題番号です（0：なし）。</source>
        <translation>Double-click: play the track. &quot;First question&quot; is the number of the first question the track reads out (0: none).</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>最初の問題</source>
        <translation>First question</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>最後のトラックまで再生しました。</source>
        <translation>Played to the last track.</translation>
    </message>
    <message>
        <source>「%1」は通常のファイルではないため、再生しません。</source>
        <translation>&quot;%1&quot; is not a regular file, so it is not played.</translation>
    </message>
    <message>
        <source>「%1」が見つかりません。録音を選び直して下さい。</source>
        <translation>&quot;%1&quot; was not found. Please choose the recording again.</translation>
    </message>
    <message>
        <source>録音が選ばれていません。</source>
        <translation>No recording is chosen.</translation>
    </message>
    <message>
        <source>「%1」を再生できません。壊れているか、音声のファイルではありません（%2）。</source>
        <translation>Cannot play &quot;%1&quot;. It is damaged or not an audio file (%2).</translation>
    </message>
    <message>
        <source>A %1 – B %2 を繰り返し中</source>
        <translation>Repeating A %1 – B %2</translation>
    </message>
    <message>
        <source>A %1</source>
        <translation>A %1</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>本番モード</source>
        <translation>Test mode</translation>
    </message>
    <message>
        <source>練習モード</source>
        <translation>Practice mode</translation>
    </message>
    <message>
        <source>練習モードにする</source>
        <translation>Switch to Practice mode</translation>
    </message>
    <message>
        <source>本番モードにする</source>
        <translation>Switch to Test mode</translation>
    </message>
    <message>
        <source>最初の問題は 1 から 100 までの番号で入力して下さい（0：なし）。</source>
        <translation>Enter the first question as a number from 1 to 100 (0: none).</translation>
    </message>
</context>
<context>
    <name>TPracticeClock</name>
    <message>
        <source>%1 超過</source>
        <translation>%1 over</translation>
    </message>
    <message>
        <source>残り %1</source>
        <translation>%1 left</translation>
    </message>
</context>
<context>
    <name>TPrintJob</name>
    <message>
        <source>印刷しますか？</source>
        <translation>Print?</translation>
    </message>
</context>
<context>
    <name>TPrinter</name>
    <message>
        <source>印刷先が選ばれていません。「プリント設定」で印刷先を選んで下さい。</source>
        <translation>No printer is chosen. Please choose one in &quot;Printer setup&quot;.</translation>
    </message>
    <message>
        <source>印刷を開始できません。プリンターの設定を確かめて下さい。</source>
        <translation>Cannot start printing. Please check the printer settings.</translation>
    </message>
    <message>
        <source>印刷を終了できません。</source>
        <translation>Cannot finish printing.</translation>
    </message>
    <message>
        <source>次のページを印刷できません。</source>
        <translation>Cannot print the next page.</translation>
    </message>
    <message>
        <source>プリンターの設定</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>印刷に必要なファイル %1 が見つかりません（%2）。プログラムをインストールし直して下さい。</source>
        <translation>The file %1 needed for printing was not found (%2). Please reinstall the program.</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the folders of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>印刷に必要なファイル %1 を読み込めません（%2）。プログラムをインストールし直して下さい。</source>
        <translation>Cannot load the file %1 needed for printing (%2). Please reinstall the program.</translation>
    </message>
    <message>
        <source>印刷に必要なファイル %1 はこのプログラムのものではありません。プログラムをインストールし直して下さい。</source>
        <translation>The file %1 needed for printing does not belong to this program. Please reinstall the program.</translation>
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
        <translation>Title: %1</translation>
    </message>
    <message>
        <source>問題数</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>正解数</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>正解率</source>
        <translation>Rate</translation>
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
        <translation>Reading %1 (of %2, %3)</translation>
    </message>
    <message>
        <source>【時間】 %1</source>
        <translation>Time: %1</translation>
    </message>
</context>
<context>
    <name>TRetry</name>
    <message>
        <source>初回 %1/%2 正解&#x3000;解き直し %3 問（回答 %4 問）&#x3000;解き直しで正解 %5 問</source>
        <translation>First %1/%2 correct, retried %3 (%4 answered), %5 correct on retry</translation>
    </message>
    <message>
        <source>Part %1：%2</source>
        <translation>Part %1: %2</translation>
    </message>
    <message>
        <source>合計：%1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>不正解の問題</source>
        <translation>Wrong answers</translation>
    </message>
    <message>
        <source>？を付けた問題</source>
        <translation>Flagged questions</translation>
    </message>
    <message>
        <source>未回答の問題</source>
        <translation>Unanswered questions</translation>
    </message>
    <message>
        <source>問%1 解き直しの対象外</source>
        <translation>Q%1: not in the retry</translation>
    </message>
    <message>
        <source>%1 解き直し</source>
        <translation>%1, retry</translation>
    </message>
</context>
<context>
    <name>TReview</name>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>不正解</source>
        <translation>Wrong</translation>
    </message>
    <message>
        <source>？付きで正解</source>
        <translation>Flagged, correct</translation>
    </message>
    <message>
        <source>？付きで不正解</source>
        <translation>Flagged, wrong</translation>
    </message>
    <message>
        <source>？付きで正解未入力</source>
        <translation>Flagged, no key</translation>
    </message>
    <message>
        <source>未回答</source>
        <translation>Unanswered</translation>
    </message>
    <message>
        <source>問%1 回答 %2 正解 %3</source>
        <translation>Q%1: answer %2, key %3</translation>
    </message>
    <message>
        <source>問%1 回答 %2</source>
        <translation>Q%1: answer %2</translation>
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
        <translation>No key entered (scoring needs the key)</translation>
    </message>
    <message>
        <source>正解が入力されていないため、採点の結果（不正解など）はまだありません。</source>
        <translation>No key has been entered, so there are no scoring results (wrong answers etc.) yet.</translation>
    </message>
    <message>
        <source>Part %1（%2 問）</source>
        <translation>Part %1 (%2 questions)</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <comment>a group and its count</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>見直し：%1
形式：%2
</source>
        <translation>Review: %1
Format: %2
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
        <translation>Row %1: correct counts %2–%3 must lie within 0–100, lower first.</translation>
    </message>
    <message>
        <source>%1 行目：スコア %2 は 5〜495 の範囲外です。</source>
        <translation>Row %1: score %2 is outside 5–495.</translation>
    </message>
    <message>
        <source>%1 行目：スコア %2 は 5 点刻みではありません。</source>
        <translation>Row %1: score %2 is not a multiple of 5.</translation>
    </message>
    <message>
        <source>%1 行目：スコアの下限 %2 が上限 %3 より大きくなっています。</source>
        <translation>Row %1: the lower score %2 is above the upper score %3.</translation>
    </message>
    <message>
        <source>%1 の行がありません。正解数 0〜100 を覆う行を入力してください。</source>
        <translation>No rows for %1. Enter rows that cover correct counts 0–100.</translation>
    </message>
    <message>
        <source>%1 行目：%2 の正解数 0〜%3 が抜けています。</source>
        <translation>Row %1: %2 correct counts 0–%3 are missing.</translation>
    </message>
    <message>
        <source>%1 行目：正解数 %2〜%3 が %4 行目（%5〜%6）と重なっています。</source>
        <translation>Row %1: correct counts %2–%3 overlap row %4 (%5–%6).</translation>
    </message>
    <message>
        <source>%1 行目の前で、%2 の正解数 %3〜%4 が抜けています。</source>
        <translation>Before row %1, %2 correct counts %3–%4 are missing.</translation>
    </message>
    <message>
        <source>%1 行目：正解数が増えたのに、スコア %2〜%3 が %4 行目の %5〜%6 より下がっています。</source>
        <translation>Row %1: correct counts go up, but scores %2–%3 are below row %4&apos;s %5–%6.</translation>
    </message>
    <message>
        <source>%1 行目：%2 の正解数 %3〜100 が抜けています。</source>
        <translation>Row %1: %2 correct counts %3–100 are missing.</translation>
    </message>
    <message>
        <source>%1 行目：行が多すぎます（%2 行まで）。</source>
        <translation>Row %1: too many rows (up to %2).</translation>
    </message>
    <message>
        <source>スコア表の名前を入力してください。</source>
        <translation>Enter a name for the score table.</translation>
    </message>
    <message>
        <source>スコア表の名前は %1 文字までです。</source>
        <translation>A score table&apos;s name can have up to %1 characters.</translation>
    </message>
    <message>
        <source>スコア表の名前は、空白や「.」で始めたり空白で終えたりできません。</source>
        <translation>A score table&apos;s name cannot start with a space or &quot;.&quot; or end with a space.</translation>
    </message>
    <message>
        <source>スコア表の名前に「/」「\」や制御文字は使えません。</source>
        <translation>A score table&apos;s name cannot contain &quot;/&quot;, &quot;\&quot; or control characters.</translation>
    </message>
    <message>
        <source>区分,正解数（下限）,正解数（上限）,スコア（下限）,スコア（上限）</source>
        <translation>Section,Correct (min),Correct (max),Score (min),Score (max)</translation>
    </message>
    <message>
        <source>%1 行目を読めません。「L または R, 正解数の下限, 上限, スコアの下限, 上限」の 5 項目を書いてください（例：L,96,100,475,495）。</source>
        <translation>Cannot read row %1. Write the 5 fields &quot;L or R, lowest correct, highest, lowest score, highest&quot; (e.g. L,96,100,475,495).</translation>
    </message>
    <message>
        <source>スコア表の名前「%1」は使えません。</source>
        <translation>The score table name &quot;%1&quot; cannot be used.</translation>
    </message>
    <message>
        <source>スコア表「%1」が見つかりません。</source>
        <translation>Score table &quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>スコア表「%1」はスコア表のファイルではありません。</source>
        <translation>Score table &quot;%1&quot; is not a score table file.</translation>
    </message>
    <message>
        <source>スコア表「%1」に誤りがあります。%2</source>
        <translation>Score table &quot;%1&quot; has an error. %2</translation>
    </message>
    <message>
        <source>%1〜%2</source>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>推定スコア（参考）：スコア表「%1」を使えません。</source>
        <translation>Estimated score (for reference): cannot use score table &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>推定スコア（参考）：スコア表が選ばれていません。</source>
        <translation>Estimated score (for reference): no score table chosen.</translation>
    </message>
    <message>
        <source>「スコア表」で問題集の表を入力して選ぶと、範囲を表示します。</source>
        <translation>Enter and choose the workbook&apos;s table under &quot;Score table&quot; to show the ranges.</translation>
    </message>
    <message>
        <source>推定スコア（参考）&#x3000;スコア表「%1」による範囲</source>
        <translation>Estimated score (for reference): ranges from score table &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Listening %1&#x3000;Reading %2&#x3000;Total %3</source>
        <translation>Listening %1  Reading %2  Total %3</translation>
    </message>
    <message>
        <source>スコア表「%1」を使えません</source>
        <translation>Cannot use score table &quot;%1&quot;</translation>
    </message>
    <message>
        <source>L %1 / R %2 / 計 %3（%4）</source>
        <translation>L %1 / R %2 / Total %3 (%4)</translation>
    </message>
</context>
<context>
    <name>TSheetClock</name>
    <message>
        <source>クリック（またはメニューキー、Shift+F10）：時間を計る・計らない、時間のリセット</source>
        <translation>Click (or the Menu key, Shift+F10): time it or not, reset the times</translation>
    </message>
    <message>
        <source>この解答ファイルに記録した時間を全て消して、0 から計り直しますか？
解答は消えません。</source>
        <translation>Erase all times recorded in this answer file and time again from 0?
The answers are kept.</translation>
    </message>
    <message>
        <source>時間を計っていません</source>
        <translation>Not timing</translation>
    </message>
    <message>
        <source>Reading 超過 %1</source>
        <translation>Reading: %1 over</translation>
    </message>
    <message>
        <source>Reading 残り %1</source>
        <translation>Reading: %1 left</translation>
    </message>
    <message>
        <source>Listening 経過 %1</source>
        <translation>Listening: %1 elapsed</translation>
    </message>
    <message>
        <source>%1（停止中）</source>
        <translation>%1 (paused)</translation>
    </message>
    <message>
        <source>時間を計る</source>
        <translation>Time it</translation>
    </message>
    <message>
        <source>記録した時間のリセット...</source>
        <translation>Reset recorded times...</translation>
    </message>
</context>
<context>
    <name>TSheetPlayer</name>
    <message>
        <source>録音のトラックが見つかりません：%1。フォルダーが移動されたか、ファイルが削除されました。</source>
        <translation>Recording tracks not found: %1. The folder was moved or the files were deleted.</translation>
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
        <translation>Format %1</translation>
    </message>
    <message>
        <source>2016年5月以降</source>
        <translation>from May 2016</translation>
    </message>
    <message>
        <source>2016年4月まで</source>
        <translation>up to April 2016</translation>
    </message>
    <message>
        <source>Part 1–7: %1 問</source>
        <translation>Part 1–7: %1 questions</translation>
    </message>
</context>
</TS>
