/*
 * Checks the recording attached to an answer file, from naming its tracks to storing and playing
 * them. The first tests take the pure parts: sorting track names, guessing a first question from a
 * name, and turning a TRecording into three text values and back. The middle ones write those
 * values into a real file in a temporary folder, then save pages, convert, rename and detach,
 * comparing raw bytes and loading through a new TFrmInfo so that the result comes from disk and
 * not from memory. Damaged values are tried both directly and inside a file. The last test hands a
 * loaded recording to a silent player.
 */
#include "Tones.h"
#include "model/FrmInfo.h"
#include "model/Recording.h"
#include "ModelSupport.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/IniFile.h"
#include "platform/core/MediaPlayer.h"
#include <QtTest>

// Qt Test runs the slots in the order they are declared; a slot ending in _data only fills the
// table of rows for the slot of the same name, which then runs once per row.
class TRecordingTest : public QObject {
    Q_OBJECT
private slots:
    // Digit runs compare by value, so 2 stands before 10 and full-width ９ before １０. Letter case
    // does not count, which puts "track 1" first. 2 and 02 have the same value and stand together,
    // ahead of "2b", whose extra letter sorts after the dot.
    void naturalOrder()
    {
        QStringList names{QStringLiteral("Track 10.mp3"), QStringLiteral("Track 2.mp3"),      QStringLiteral("track 1.mp3"),
                          QStringLiteral("Track 02.mp3"), QStringLiteral("トラック１０.mp3"), QStringLiteral("トラック９.mp3"),
                          QStringLiteral("Track 2b.mp3")};
        SortNaturally(names);
        QCOMPARE(names, (QStringList{QStringLiteral("track 1.mp3"), QStringLiteral("Track 2.mp3"), QStringLiteral("Track 02.mp3"),
                                     QStringLiteral("Track 2b.mp3"), QStringLiteral("Track 10.mp3"),
                                     QStringLiteral("トラック９.mp3"), QStringLiteral("トラック１０.mp3")}));
    }
    // The number expected is the question a track starts with, and 0 means that none was found.
    // "07 Part3 Q32-34" must give 32: not the leading 07, not the 3 of the part, not the 34 that
    // ends the range. 101 gives 0; it also lies above 100, the highest question a map accepts.
    void guess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("question");
        QTest::newRow("Q range") << QStringLiteral("07 Part3 Q32-34.mp3") << 32;
        QTest::newRow("kanji") << QStringLiteral("問71～73.m4a") << 71;
        QTest::newRow("No.") << QStringLiteral("No.7.mp3") << 7;
        QTest::newRow("full width") << QStringLiteral("Ｑ１０１.mp3") << 0;
        QTest::newRow("directions") << QStringLiteral("Part1 Directions.mp3") << 0;
    }
    void guess()
    {
        QFETCH(QString, name);
        QFETCH(int, question);
        QCOMPARE(GuessedFirstQuestion(name), question);
    }
    void keysRoundTrip()
    {
        TRecording r;
        // The comma in "Track 1,2" is there on purpose: commas separate the tracks in the stored
        // list, so one inside a path has to be encoded or the path would come back as two tracks.
        // The space and the non-ASCII letters have to be encoded as well.
        r.Tracks = {QStringLiteral("/home/a/問題集/CD1/Track 1,2.mp3"), QStringLiteral("/media/x y/é.m4a")};
        r.FirstQuestion = {0, 7};
        r.Track = 1;
        r.Milliseconds = 61234;
        r.SpeedTenths = 12;
        const auto keys = r.ToKeys();
        // The values become lines of an INI-like file, so they may hold printable ASCII alone,
        // without the space, and neither ';' nor '=', which have a meaning of their own there.
        for (const QByteArray &v : {keys.Tracks, keys.Map, keys.Place})
            for (char c : v)
                QVERIFY(uchar(c) > 0x20 && uchar(c) < 0x7f && c != ';' && c != '=');
        const auto back = TRecording::FromKeys(keys);
        QVERIFY(back);
        QCOMPARE(back->Tracks, r.Tracks);
        QCOMPARE(back->FirstQuestion, r.FirstQuestion);
        QCOMPARE(back->Milliseconds, 61234);
        QCOMPARE(back->SpeedTenths, 12);
        // The second track starts at question 7 and the next start is absent, so question 8
        // belongs to index 1. Question 3 comes before 7, and the first track's 0 claims no
        // question, so the answer is -1 and not track 0.
        QCOMPARE(back->TrackOfQuestion(8), 1);
        QCOMPARE(back->TrackOfQuestion(3), -1);
    }
    // Attached and detached again, the file is byte for byte what it was; a page save, a
    // conversion and a detach keep or drop the recording exactly; a value not whole reads as
    // unreadable, never half-used.
    void inTheAnswerFile()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("a.KVZ"));
        TFrmInfo::CreateAnswerFile(path, TTestFormat::Classic());
        const QByteArray before = ReadBytes(path);
        TRecording r;
        r.Tracks = {QStringLiteral("/home/a/問題集/Track 2.mp3"), QStringLiteral("/home/a/問題集/Track 10.mp3")};
        r.FirstQuestion = {1, 32};
        r.Milliseconds = 1500;
        TFrmInfo info(path);
        QVERIFY(info.Load());
        QVERIFY(!info.Recording());
        QVERIFY(info.SaveRecording(r));
        const QByteArray attached = ReadBytes(path);
        // Attaching only appends: the old content stays as an unbroken prefix. The loop after it
        // proves that the Japanese folder name was stored encoded, with no byte of 0x80 or above.
        QVERIFY(attached.startsWith(before));
        for (const char c : attached)
            QVERIFY(uchar(c) < 0x80);

        info.SetAnswer(1, QStringLiteral("1234"));
        QCOMPARE(info.SavePage(1, true), TFrmInfo::TSaved::Saved);
        QVERIFY(info.ConvertTo(TTestFormat::Current()).isEmpty());
        // A second object, because the first still holds the recording in memory and would hide
        // its loss from the file.
        TFrmInfo again(path);
        QVERIFY(again.Load());
        QVERIFY(again.Recording());
        QCOMPARE(again.Recording()->Tracks, r.Tracks);
        QCOMPARE(again.Recording()->FirstQuestion, r.FirstQuestion);
        QCOMPARE(again.Recording()->Milliseconds, 1500);

        // Saving what is there writes nothing.
        const QByteArray converted = ReadBytes(path);
        QVERIFY(again.SaveRecording(*again.Recording()));
        QCOMPARE(ReadBytes(path), converted);

        // An empty TRecording is how a recording is detached. Searching for "Recording" covers all
        // three keys, as RecordingMap and RecordingPlace begin with the same word.
        QVERIFY(again.SaveRecording(TRecording()));
        QVERIFY(!ReadBytes(path).contains("Recording"));
        // The byte comparison with the untouched content needs a second file: the first now holds
        // an answer and another format, so it could not equal "before" even after a perfect
        // detach.
        TFrmInfo fresh(folder.FilePath(QStringLiteral("b.KVZ")));
        TFrmInfo::CreateAnswerFile(fresh.FileName(), TTestFormat::Classic());
        QVERIFY(fresh.SaveRecording(r));
        QVERIFY(fresh.SaveRecording(TRecording()));
        QCOMPARE(ReadBytes(fresh.FileName()), before);

        // %FF decodes to the byte 0xFF, which never occurs in UTF-8. The file still loads;
        // Recording() is empty as if nothing were attached, and RecordingUnreadable() is what
        // tells the two cases apart.
        WriteBytes(path, before + "Recording=/a/%FF.mp3\r\n");
        TFrmInfo hostile(path);
        QVERIFY(hostile.Load());
        QVERIFY(!hostile.Recording());
        QVERIFY(hostile.RecordingUnreadable());
    }
    void conversionAndRenameKeepIt_data()
    {
        QTest::addColumn<bool>("fromClassic");
        QTest::newRow("classic to current and back") << true;
        QTest::newRow("current to classic and back") << false;
    }
    // Converted to the other format and back, and renamed, the file keeps the recording's three
    // values as they were written; the rename keeps every byte.
    void conversionAndRenameKeepIt()
    {
        QFETCH(bool, fromClassic);
        const TTestFormat &first = fromClassic ? TTestFormat::Classic() : TTestFormat::Current();
        const TTestFormat &second = fromClassic ? TTestFormat::Current() : TTestFormat::Classic();
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("a.KVZ"));
        TFrmInfo::CreateAnswerFile(path, first);
        TRecording r;
        r.Tracks = {QStringLiteral("/home/a/問題集/Track 2.mp3"), QStringLiteral("/home/a/問題集/Track 10.mp3")};
        r.FirstQuestion = {1, 32};
        r.Track = 1;
        r.Milliseconds = 1500;
        r.SpeedTenths = 8;
        const TRecording::TKeys keys = r.ToKeys();
        // Looks up the raw text of the three keys instead of parsing it, so a value that was
        // rewritten in another but equivalent spelling would fail too. A missing key also gives
        // false.
        const auto keptIn = [&keys](const QByteArray &content) {
            QByteArray tracks, map, place;
            return TIniFile::Lookup(content, "SETTING", "Recording", tracks) && tracks == keys.Tracks &&
                   TIniFile::Lookup(content, "SETTING", "RecordingMap", map) && map == keys.Map &&
                   TIniFile::Lookup(content, "SETTING", "RecordingPlace", place) && place == keys.Place;
        };
        {
            // The block ends this object before the conversions begin, so they work on what was
            // written to disk. An answer is saved along with the recording to give the conversion
            // real content to carry.
            TFrmInfo info(path, first);
            QVERIFY(info.Load());
            info.SetAnswer(1, QStringLiteral("1231231231"));
            QCOMPARE(info.SavePage(1, true), TFrmInfo::TSaved::Saved);
            QVERIFY(info.SaveRecording(r));
        }
        QVERIFY(keptIn(ReadBytes(path)));
        // The first pass converts away from the starting format and the second converts its result
        // back, so the passes depend on their order. Both construct the object with the starting
        // format, and in the second pass the file is already in the other one.
        for (const TTestFormat *target : {&second, &first}) {
            TFrmInfo info(path, first);
            QVERIFY(info.Load());
            QVERIFY(info.ConvertTo(*target).isEmpty());
            QVERIFY(info.Format() == *target);
            QVERIFY2(keptIn(ReadBytes(path)), ReadBytes(path).constData());
            TFrmInfo read(path, *target);
            QVERIFY(read.Load());
            QVERIFY(read.Recording());
            QCOMPARE(read.Recording()->ToKeys().Tracks, keys.Tracks);
            QCOMPARE(read.Recording()->ToKeys().Map, keys.Map);
            QCOMPARE(read.Recording()->ToKeys().Place, keys.Place);
        }

        const QByteArray before = ReadBytes(path);
        const QString renamed = folder.FilePath(QStringLiteral("renamed.KVZ"));
        // A rename must move the bytes as they are, so the comparison is with the file as the last
        // conversion left it, and the old name must be gone.
        QCOMPARE(RenameWithoutReplacing(path, renamed), TFileChange::Done);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(ReadBytes(renamed), before);
        TFrmInfo moved(renamed, first);
        QVERIFY(moved.Load());
        QVERIFY(moved.Recording());
        QCOMPARE(moved.Recording()->Tracks, r.Tracks);
    }
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("tracks");
        QTest::addColumn<QByteArray>("map");
        QTest::newRow("relative") << QByteArray("a.mp3") << QByteArray();
        QTest::newRow("step up") << QByteArray("/a/../etc/x.mp3") << QByteArray();
        QTest::newRow("not utf-8") << QByteArray("/a/%FF.mp3") << QByteArray();
        QTest::newRow("nul") << QByteArray("/a/%00.mp3") << QByteArray();
        QTest::newRow("raw non-ascii") << QByteArray("/a/\xe5\x95\x8f.mp3") << QByteArray();
        QTest::newRow("space") << QByteArray("/a b.mp3") << QByteArray();
        // A well-formed absolute path of 1,048,577 bytes: nothing but its length is wrong with it.
        QTest::newRow("1 MB") << ("/" + QByteArray(1024 * 1024, 'a')) << QByteArray();
        // Two tracks need two map entries. This row has one and "map longer than the tracks" has
        // three, so a count that is off in either direction is refused.
        QTest::newRow("map short") << QByteArray("/a.mp3,/b.mp3") << QByteArray("1");
        QTest::newRow("map junk") << QByteArray("/a.mp3") << QByteArray("x");
        QTest::newRow("map over 100") << QByteArray("/a.mp3") << QByteArray("101");
        QTest::newRow("map longer than the tracks") << QByteArray("/a.mp3,/b.mp3") << QByteArray("1,7,32");
        QTest::newRow("map of 1 MB") << QByteArray("/a.mp3") << QByteArray(1024 * 1024, '1');
        QTest::newRow("map not ascii") << QByteArray("/a.mp3") << QByteArray("\xef\xbc\x91"); // a full-width 1
        // Seven bytes a track make 1,050,000, less the last comma, which is just above 1 MB
        // (1,048,576). chopped(1) matters: with the trailing comma left on, the list would end in
        // an empty track and be refused for that instead.
        QTest::newRow("1 MB of tracks") << QByteArray("/a.mp3,").repeated(150000).chopped(1) << QByteArray();
        QTest::newRow("a track too many") << QByteArray("/a.mp3,").repeated(TRecording::MaxTracks + 1).chopped(1) << QByteArray();
        QTest::newRow("empty track") << QByteArray("/a.mp3,,/b.mp3") << QByteArray();
    }
    void hostile()
    {
        QFETCH(QByteArray, tracks);
        QFETCH(QByteArray, map);
        // The place "0:0:10" is a good one, so a refusal can only come from the tracks or the map.
        QVERIFY(!TRecording::FromKeys({tracks, map, QByteArray("0:0:10")}));
    }
    // The same values in an answer file: the recording reads as unreadable, the answers still
    // load, a page still saves without touching them, and attaching a recording replaces them.
    void hostileInTheAnswerFile_data() { hostile_data(); }
    void hostileInTheAnswerFile()
    {
        QFETCH(QByteArray, tracks);
        QFETCH(QByteArray, map);
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("a.KVZ"));
        TFrmInfo::CreateAnswerFile(path, TTestFormat::Classic());
        const QByteArray lines = "Recording=" + tracks + "\r\nRecordingMap=" + map + "\r\nRecordingPlace=0:0:10\r\n";
        // The bad lines are appended as raw bytes, since going through ToKeys() would encode them
        // properly. Answer2 is written first so that these lines stay the end of the file, which
        // the check after the page save relies on.
        WriteBytes(path, TIniFile::ApplyWrite(ReadBytes(path), "SETTING", "Answer2", "4444444444") + lines);
        TFrmInfo info(path);
        QVERIFY(info.Load());
        QVERIFY(!info.Recording());
        QVERIFY(info.RecordingUnreadable());
        QCOMPARE(info.GetAnswer(2), QStringLiteral("4444444444"));
        info.SetAnswer(1, QStringLiteral("1234123412"));
        QCOMPARE(info.SavePage(1, true), TFrmInfo::TSaved::Saved);
        // The new Answer1 has to go in ahead of the unreadable lines, which stay last and
        // unchanged.
        QVERIFY(ReadBytes(path).endsWith(lines));
        TFrmInfo again(path);
        QVERIFY(again.Load());
        QCOMPARE(again.GetAnswer(1), QStringLiteral("1234123412"));
        QCOMPARE(again.GetAnswer(2), QStringLiteral("4444444444"));

        TRecording r;
        r.Tracks = {QStringLiteral("/home/a/Track 1.mp3")};
        r.FirstQuestion = {1};
        QVERIFY(again.SaveRecording(r));
        TFrmInfo attached(path);
        QVERIFY(attached.Load());
        QVERIFY(!attached.RecordingUnreadable());
        QVERIFY(attached.Recording());
        QCOMPARE(attached.Recording()->Tracks, r.Tracks);
        QCOMPARE(attached.GetAnswer(2), QStringLiteral("4444444444"));
    }
    // A key written twice reads as the first, as every key of the file does; a new recording
    // replaces that one, and a detach removes every line of the keys, so none comes back.
    void repeatedKeys()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("a.KVZ"));
        TFrmInfo::CreateAnswerFile(path, TTestFormat::Classic());
        const QByteArray created = ReadBytes(path);
        WriteBytes(path, created + "Recording=/a/first.mp3\r\nRecordingMap=1\r\nRecording=/a/second.mp3\r\n"
                                   "RecordingMap=32\r\nRecordingPlace=0:5:10\r\nRecordingPlace=0:9:20\r\n");
        TFrmInfo info(path);
        QVERIFY(info.Load());
        QVERIFY(info.Recording());
        QCOMPARE(info.Recording()->Tracks, QStringList{QStringLiteral("/a/first.mp3")});
        QCOMPARE(info.Recording()->FirstQuestion, QList<int>{1});
        // 5 comes from the first place, "0:5:10"; 9 would mean that the second line had won.
        QCOMPARE(info.Recording()->Milliseconds, 5);

        TRecording r;
        r.Tracks = {QStringLiteral("/a/third.mp3")};
        r.FirstQuestion = {71};
        QVERIFY(info.SaveRecording(r));
        TFrmInfo again(path);
        QVERIFY(again.Load());
        QCOMPARE(again.Recording()->Tracks, r.Tracks);
        QCOMPARE(again.Recording()->FirstQuestion, r.FirstQuestion);

        QVERIFY(again.SaveRecording(TRecording()));
        // Equal to the file as created, so the duplicates are gone too. Had only the first line of
        // a key been removed, /a/second.mp3 would now read as the recording.
        QCOMPARE(ReadBytes(path), created);
        TFrmInfo detached(path);
        QVERIFY(detached.Load());
        QVERIFY(!detached.Recording());
        QVERIFY(!detached.RecordingUnreadable());
    }
    // A device is a path like any other to the record (it may be a track again tomorrow), but it
    // is named among the missing tracks, and the player refuses it and goes on.
    void deviceIsMissingAndRefused()
    {
        QTemporaryDir dir;
        const QString named = dir.filePath(QStringLiteral("x.mp3"));
        // The link has an audio file's name but leads to a device that yields zeros without end,
        // so judging by the extension, or by whether the path exists, would let it through.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), named));
        const QString tone = dir.filePath(QStringLiteral("tone.wav"));
        QVERIFY(Tones::WriteWave(tone, Tones::Steps({440}, 0.3)));
        const QStringList tracks{QStringLiteral("/dev/zero"), named, tone};

        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("a.KVZ"));
        TFrmInfo::CreateAnswerFile(path, TTestFormat::Classic());
        TRecording r;
        r.Tracks = tracks;
        QVERIFY(TFrmInfo(path).SaveRecording(r));
        TFrmInfo info(path);
        QVERIFY(info.Load());
        QVERIFY(info.Recording());
        QCOMPARE(info.Recording()->Tracks, tracks);
        QCOMPARE(info.Recording()->MissingTracks(), (QList<int>{0, 1}));

        TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::Silent, {}});
        TMediaPlayer player;
        QVERIFY2(player.Start(), qPrintable(player.Error()));
        player.SetTracks(info.Recording()->Tracks);
        // Both spies are connected before playing starts, so that a track refused at once is
        // counted too.
        QSignalSpy failed(&player, &TMediaPlayer::TrackFailed);
        QSignalSpy finished(&player, &TMediaPlayer::Finished);
        player.SetPaused(false);
        player.PlayTrack(0);
        // Waiting runs the event loop, which the player's signals may need. The expected course is
        // 0 refused, 1 refused, 2 played to its end, then one Finished: two failures, in list
        // order, with the player still on index 2.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(failed.size(), 2);
        QCOMPARE(failed.at(0).at(0).toInt(), 0);
        QCOMPARE(failed.at(1).at(0).toInt(), 1);
        QCOMPARE(player.Track(), 2);
    }
};
// Runs on a QCoreApplication, without a display, so nothing in this class may create a widget.
QTEST_GUILESS_MAIN(TRecordingTest)
#include "tst_recording.moc"
