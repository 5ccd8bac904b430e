/*
 * Reads, checks and writes tables that turn a number of correct answers into a range of scores,
 * and estimates a result from them. Text passes through ParseScoreCsv and ParseScoreRows, which
 * only recognise the fields, and then through TScoreTable::Check, which judges the figures;
 * ReadScoreTable and SaveScoreTable both apply Check, so neither hands on a table that fails it.
 * An answer file carries just the table's name, percent-encoded under one INI key. EstimateScoreOf
 * reads that name, loads the table from the answer file's own folder and lets EstimateScore apply
 * it to the tally. Problems in reading a table come back as text, while those in saving are
 * thrown.
 */
#include "model/ScoreTable.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/FileContent.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace {

// Reading, writing and removing the key all go through these two names, so they cannot drift
// apart.
const QByteArray SettingSection = QByteArrayLiteral("SETTING");
const QByteArray TableKey = QByteArrayLiteral("ScoreTable");

QString SectionName(TScoreSection section)
{
    return section == TScoreSection::Listening ? QStringLiteral("Listening") : QStringLiteral("Reading");
}

// A band with the row it was entered in. CheckSection sorts the bands, and its messages must still
// name the row the user sees.
struct TNumbered {
    TScoreBand Band;
    int Row = 0;
};

TScoreTableProblem Problem(int row, const QString &text)
{
    return {row, text};
}

// The rules one row must keep on its own.
TScoreTableProblem CheckRow(const TScoreBand &b, int row)
{
    // Both ends belong to the band, so equal counts are allowed and cover a single count.
    // CheckSection relies on the low end not exceeding the high one.
    if (b.LowCount < 0 || b.HighCount > TScoreTable::MaxCount || b.LowCount > b.HighCount)
        return Problem(row, QCoreApplication::translate("TScoreTable",
                                                        "%1 行目：正解数 %2〜%3 は 0〜100 の間で、小さいほうから書いてください。")
                                .arg(row)
                                .arg(b.LowCount)
                                .arg(b.HighCount));
    for (const int score : {b.LowScore, b.HighScore}) {
        if (score < TScoreTable::LowestScore || score > TScoreTable::HighestScore)
            return Problem(
                row,
                QCoreApplication::translate("TScoreTable", "%1 行目：スコア %2 は 5〜495 の範囲外です。").arg(row).arg(score));
        // Tested after the range, so each score gets one message. For example 475 leaves no
        // remainder and passes, while 473 leaves 3 and is refused.
        if (score % TScoreTable::ScoreStep != 0)
            return Problem(
                row,
                QCoreApplication::translate("TScoreTable", "%1 行目：スコア %2 は 5 点刻みではありません。").arg(row).arg(score));
    }
    if (b.LowScore > b.HighScore)
        return Problem(row,
                       QCoreApplication::translate("TScoreTable", "%1 行目：スコアの下限 %2 が上限 %3 より大きくなっています。")
                           .arg(row)
                           .arg(b.LowScore)
                           .arg(b.HighScore));
    // An empty problem is what Ok() accepts, here and in the other checks.
    return {};
}

// One section's bands, in order of their counts: from 0 to 100 with no gap and no overlap,
// and no score falling as the count rises.
TScoreTableProblem CheckSection(QList<TNumbered> rows, TScoreSection section, int lastRow)
{
    // No row can be blamed here, so the message names lastRow, the row after the last one entered,
    // where the section's rows could be added.
    if (rows.isEmpty())
        return Problem(
            lastRow, QCoreApplication::translate("TScoreTable", "%1 の行がありません。正解数 0〜100 を覆う行を入力してください。")
                         .arg(SectionName(section)));
    // Rows may be entered in any order. Once they are sorted, each band needs comparing only with
    // the one before it, and a stable sort keeps equal starts in entry order, so an overlap is
    // reported at the later row. The list is a copy, so the caller's order is untouched.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TNumbered &a, const TNumbered &b) { return a.Band.LowCount < b.Band.LowCount; });
    if (rows.first().Band.LowCount > 0)
        return Problem(rows.first().Row, QCoreApplication::translate("TScoreTable", "%1 行目：%2 の正解数 0〜%3 が抜けています。")
                                             .arg(rows.first().Row)
                                             .arg(SectionName(section))
                                             .arg(rows.first().Band.LowCount - 1));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const TNumbered &before = rows[i - 1];
        const TNumbered &row = rows[i];
        // Both ends are inclusive, so sharing one count is an overlap already: 0–10 followed by
        // 10–20 is refused.
        if (row.Band.LowCount <= before.Band.HighCount)
            return Problem(row.Row, QCoreApplication::translate("TScoreTable",
                                                                "%1 行目：正解数 %2〜%3 が %4 行目（%5〜%6）と重なっています。")
                                        .arg(row.Row)
                                        .arg(row.Band.LowCount)
                                        .arg(row.Band.HighCount)
                                        .arg(before.Row)
                                        .arg(before.Band.LowCount)
                                        .arg(before.Band.HighCount));
        // The next band must start exactly one above the last end. After 0–10, a band starting at
        // 12 leaves out 11, and the message gives 11 as both ends of the gap.
        if (row.Band.LowCount > before.Band.HighCount + 1)
            return Problem(row.Row,
                           QCoreApplication::translate("TScoreTable", "%1 行目の前で、%2 の正解数 %3〜%4 が抜けています。")
                               .arg(row.Row)
                               .arg(SectionName(section))
                               .arg(before.Band.HighCount + 1)
                               .arg(row.Band.LowCount - 1));
        // The two bounds are compared separately and may stay equal. After 400–420, a band of
        // 395–430 is refused for its lower bound although its upper one rises.
        if (row.Band.LowScore < before.Band.LowScore || row.Band.HighScore < before.Band.HighScore)
            return Problem(
                row.Row, QCoreApplication::translate(
                             "TScoreTable", "%1 行目：正解数が増えたのに、スコア %2〜%3 が %4 行目の %5〜%6 より下がっています。")
                             .arg(row.Row)
                             .arg(row.Band.LowScore)
                             .arg(row.Band.HighScore)
                             .arg(before.Row)
                             .arg(before.Band.LowScore)
                             .arg(before.Band.HighScore));
    }
    // The last band in sorted order also has the highest end, since overlaps are ruled out by now.
    // If it ends at 95, the message names 96 as the first count left out.
    if (rows.last().Band.HighCount < TScoreTable::MaxCount)
        return Problem(rows.last().Row,
                       QCoreApplication::translate("TScoreTable", "%1 行目：%2 の正解数 %3〜100 が抜けています。")
                           .arg(rows.last().Row)
                           .arg(SectionName(section))
                           .arg(rows.last().Band.HighCount + 1));
    return {};
}

// A field as a number: ASCII or full-width digits, blanks around it allowed, nothing else.
std::optional<int> Number(const QString &field)
{
    // Compatibility normalisation turns full-width digits into ASCII ones, so the pattern below
    // needs only 0 to 9.
    const QString text = field.normalized(QString::NormalizationForm_KC).trimmed();
    // No sign and at most three digits, so the conversion cannot overflow and gives 0 to 999.
    // Whether the figure suits its column is left to CheckRow.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

std::optional<TScoreSection> Section(const QString &field)
{
    // Normalised before folding, so that a full-width "Ｌ" is matched like "L" or "l". Apart from
    // case, width and outer blanks the word must match exactly.
    const QString text = field.normalized(QString::NormalizationForm_KC).trimmed().toCaseFolded();
    if (text == QLatin1String("l") || text == QLatin1String("listening"))
        return TScoreSection::Listening;
    if (text == QLatin1String("r") || text == QLatin1String("reading"))
        return TScoreSection::Reading;
    return std::nullopt;
}

// Accepts visible ASCII except the semicolon and the double quote. Percent-encoding writes those
// two as %3B and %22, so a value written by WithScoreTableKey holds neither. An empty value
// passes, so the caller tests for that itself.
bool ValidPercentValue(const QByteArray &value)
{
    return std::all_of(value.begin(), value.end(),
                       [](char c) { return uchar(c) > 0x20 && uchar(c) < 0x7f && c != ';' && c != '"'; });
}
} // namespace

// Returns the first problem only: the row limit, then each row on its own in order, then Listening
// as a whole, then Reading. The rows come before the sections because CheckSection takes their
// ranges for granted. An empty list is reported as lacking its Listening rows.
TScoreTableProblem TScoreTable::Check(const QList<TScoreBand> &bands)
{
    // Names the first row beyond the limit, as ParseScoreRows does.
    if (bands.size() > MaxRows)
        return Problem(
            MaxRows + 1,
            QCoreApplication::translate("TScoreTable", "%1 行目：行が多すぎます（%2 行まで）。").arg(MaxRows + 1).arg(MaxRows));
    QList<TNumbered> listening, reading;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        // Rows are numbered from 1 for the user, across both sections together.
        const int row = int(i) + 1;
        if (const TScoreTableProblem p = CheckRow(bands[i], row); !p.Ok())
            return p;
        (bands[i].Section == TScoreSection::Listening ? listening : reading).append({bands[i], row});
    }
    // The row following the last one: a list of 12 bands gives 13.
    const int after = int(bands.size()) + 1;
    if (const TScoreTableProblem p = CheckSection(listening, TScoreSection::Listening, after); !p.Ok())
        return p;
    return CheckSection(reading, TScoreSection::Reading, after);
}

// Takes the first band of the section that holds the count. In a table that passed Check there is
// exactly one for each count from 0 to 100; a count outside the bands gives no range. With the row
// L,96,100,475,495, a Listening count of 98 gives 475 to 495. The clamping matters only for bands
// that were not checked.
std::optional<TScoreRange> TScoreTable::Range(TScoreSection section, int correct) const
{
    for (const TScoreBand &b : Bands)
        if (b.Section == section && correct >= b.LowCount && correct <= b.HighCount)
            return TScoreRange{std::clamp(b.LowScore, LowestScore, HighestScore),
                               std::clamp(b.HighScore, LowestScore, HighestScore)};
    return std::nullopt;
}

// The name becomes a file name in ScoreTablePath, which does not test it, so callers must ask here
// first. An empty result means the name may be used.
QString ScoreTableNameProblem(const QString &name)
{
    // Must come first: the tests of the first and last character below need a name that is not
    // empty.
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate("TScoreTable", "スコア表の名前を入力してください。");
    // The size counts UTF-16 units, so a character outside the basic plane counts as two.
    if (name.size() > TScoreTable::MaxNameLength)
        return QCoreApplication::translate("TScoreTable", "スコア表の名前は %1 文字までです。").arg(TScoreTable::MaxNameLength);
    // On Unix a leading dot would make the table a hidden file.
    if (name.front().isSpace() || name.back().isSpace() || name.front() == QLatin1Char('.'))
        return QCoreApplication::translate("TScoreTable", "スコア表の名前は、空白や「.」で始めたり空白で終えたりできません。");
    // Separators are refused so that the name stays a single file name and cannot point to another
    // folder.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull())
            return QCoreApplication::translate("TScoreTable", "スコア表の名前に「/」「\\」や制御文字は使えません。");
    return {};
}

// Writes the bands in the order given. The heading may be in any language, since ParseScoreCsv
// recognises it by its lack of a section and a figure rather than by its words.
QByteArray ScoreTableCsv(const QList<TScoreBand> &bands)
{
    QByteArray csv =
        QCoreApplication::translate("TScoreTable", "区分,正解数（下限）,正解数（上限）,スコア（下限）,スコア（上限）").toUtf8() +
        "\r\n";
    for (const TScoreBand &b : bands)
        csv += (b.Section == TScoreSection::Listening ? "L," : "R,") + QByteArray::number(b.LowCount) + ',' +
               QByteArray::number(b.HighCount) + ',' + QByteArray::number(b.LowScore) + ',' + QByteArray::number(b.HighScore) +
               "\r\n";
    return csv;
}

// Splits the text into rows of fields and leaves their meaning to ParseScoreRows. Blank lines and
// the heading are dropped first, so the row numbers in messages count rows of data, not lines of
// the text.
TScoreParse ParseScoreCsv(const QString &text)
{
    QList<QStringList> rows;
    QString plain = text;
    // A byte-order mark left in place would cling to the first field, and a first row starting
    // with "L" would not be recognised.
    if (plain.startsWith(QChar(0xFEFF)))
        plain.remove(0, 1);
    // CR LF is tried first, so that the pair counts as one line end.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    // Tabs come from cells pasted out of a spreadsheet, the full-width marks from Japanese input.
    // Quotes do not protect a separator here; a section and four figures never need one.
    static const QRegularExpression separators(QStringLiteral("[,\t;，、]"));
    const QStringList lines = plain.split(lineEnds);
    bool first = true;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields = line.split(separators);
        for (QString &field : fields) {
            field = field.trimmed();
            // The length test keeps a lone quote from being taken for both the opening and the
            // closing one.
            if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
                field = field.mid(1, field.size() - 2).trimmed();
        }
        // Spreadsheets may pad rows with empty cells: L,96,100,475,495,, is cut back to its five
        // fields. An empty field in the middle stays and makes the row unreadable later.
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        // Cleared before the heading is tested, so only the first line that is not blank can be
        // skipped as one; a similar line further down is reported as unreadable.
        const bool wasFirst = first;
        first = false;
        // A line of separators alone has lost all its fields above, so there may be no first field
        // to look at.
        const std::optional<TScoreSection> section = fields.isEmpty() ? std::nullopt : Section(fields[0]);
        // A heading row is the first line when it holds no section and no figure.
        if (wasFirst && !section && (fields.size() < 2 || !Number(fields[1])))
            continue;
        rows.append(fields);
    }
    return ParseScoreRows(rows);
}

// Stops at the first row it cannot read. The bands before that row stay in the result, so a caller
// must look at Problem before using them. Ranges, gaps and overlaps are not looked at here.
TScoreParse ParseScoreRows(const QList<QStringList> &rows)
{
    TScoreParse parse;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        const QStringList &fields = rows[i];
        if (row > TScoreTable::MaxRows) {
            parse.Problem = Problem(row, QCoreApplication::translate("TScoreTable", "%1 行目：行が多すぎます（%2 行まで）。")
                                             .arg(row)
                                             .arg(TScoreTable::MaxRows));
            return parse;
        }
        const std::optional<TScoreSection> section = fields.isEmpty() ? std::nullopt : Section(fields[0]);
        std::optional<int> figures[4];
        // The second condition keeps a short row from being read past its end; its remaining
        // figures stay empty and the test below refuses it. A row with too many fields is caught
        // there by its size.
        for (int f = 0; f < 4 && f + 1 < fields.size(); ++f)
            figures[f] = Number(fields[f + 1]);
        if (!section || fields.size() != 5 || !figures[0] || !figures[1] || !figures[2] || !figures[3]) {
            parse.Problem = Problem(
                row, QCoreApplication::translate(
                         "TScoreTable", "%1 行目を読めません。「L または R, 正解数の下限, 上限, スコアの下限, 上限」の 5 項目を"
                                        "書いてください（例：L,96,100,475,495）。")
                         .arg(row));
            return parse;
        }
        // The same order as the columns: section, lower and upper count, lower and upper score.
        parse.Bands.append({*section, *figures[0], *figures[1], *figures[2], *figures[3]});
    }
    return parse;
}

QString ScoreTablePath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + QLatin1String(ScoreTableSuffix));
}

QStringList ScoreTableNames(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    // Hidden and system files are included, so that a table marked as either is still offered.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString file = info.fileName();
        // The comparison minds case, so the suffix must be written exactly as ScoreTablePath
        // writes it.
        if (!file.endsWith(QLatin1String(ScoreTableSuffix)))
            continue;
        const QString name = file.chopped(int(qstrlen(ScoreTableSuffix)));
        // Offers only names that ReadScoreTable would accept; a file named by the suffix alone
        // gives an empty name and is left out.
        if (ScoreTableNameProblem(name).isEmpty())
            names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QString> ReadScoreText(const QString &path)
{
    const QFileInfo info(path);
    // Turns away folders, and large files before any of their bytes are read.
    if (!info.isFile() || info.size() > TScoreTable::MaxFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than allowed, so that a file that has grown since its size was taken
    // is noticed below instead of being cut short.
    const QByteArray bytes = file.read(TScoreTable::MaxFileBytes + 1);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // The decoder's error state is known only after decoding. Bytes that are not UTF-8, or a null
    // character, mean that this is no text table.
    if (bytes.size() > TScoreTable::MaxFileBytes || decoder.hasError() || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

// Each step has its own message, and Table is set only after all have passed, so a caller can tell
// success by Table alone.
TScoreTableRead ReadScoreTable(const QString &folder, const QString &name)
{
    TScoreTableRead read;
    if (!ScoreTableNameProblem(name).isEmpty()) {
        // The refused name may be of any length, so the message shows only its beginning.
        read.Problem = QCoreApplication::translate("TScoreTable", "スコア表の名前「%1」は使えません。")
                           .arg(name.left(TScoreTable::MaxNameLength));
        return read;
    }
    const QString path = ScoreTablePath(folder, name);
    const QFileInfo info(path);
    if (!info.exists()) {
        read.Problem = QCoreApplication::translate("TScoreTable", "スコア表「%1」が見つかりません。").arg(name);
        return read;
    }
    const std::optional<QString> text = ReadScoreText(path);
    if (!text) {
        read.Problem = QCoreApplication::translate("TScoreTable", "スコア表「%1」はスコア表のファイルではありません。").arg(name);
        return read;
    }
    const TScoreParse parse = ParseScoreCsv(*text);
    TScoreTableProblem problem = parse.Problem;
    // Check runs only on a complete parse. After a parse problem the list is cut short, and Check
    // would report gaps that the file may not have.
    if (problem.Ok())
        problem = TScoreTable::Check(parse.Bands);
    if (!problem.Ok()) {
        // Both texts go in through one call, so that a "%2" within the table's name is not taken
        // for the second place.
        read.Problem = QCoreApplication::translate("TScoreTable", "スコア表「%1」に誤りがあります。%2").arg(name, problem.Text);
        return read;
    }
    read.Table = TScoreTable{name, parse.Bands};
    return read;
}

void SaveScoreTable(const QString &folder, const TScoreTable &table)
{
    // Name and bands are both checked before the lock and the write, so a refused table leaves an
    // existing file as it was.
    if (const QString problem = ScoreTableNameProblem(table.Name); !problem.isEmpty())
        throw EAppError(problem);
    if (const TScoreTableProblem problem = TScoreTable::Check(table.Bands); !problem.Ok())
        throw EAppError(problem.Text);
    const QString path = ScoreTablePath(folder, table.Name);
    // Lives to the end of the function, and so covers the replacement of the file.
    const TFolderLock lock(path);
    ReplaceFileContents(path, ScoreTableCsv(table.Bands));
}

// Gives an empty name for a value that is absent, too long or not in the form WithScoreTableKey
// writes; the caller then sees a file without a table, not an error.
QString ReadScoreTableKey(const QByteArray &content)
{
    QByteArray value;
    if (!TIniFile::Lookup(content, SettingSection, TableKey, value) || value.isEmpty() || value.size() > 1024 ||
        !ValidPercentValue(value))
        return {};
    const QByteArray decoded = QByteArray::fromPercentEncoding(value);
    // Invalid UTF-8 becomes U+FFFD here and so differs when encoded again: %FF comes back as
    // %EF%BF%BD. The encoding must also be the one Qt writes, so "%41" for "A" is refused as well.
    const QString name = QString::fromUtf8(decoded);
    // Whole: the name reads back to the same bytes and is one a table may have.
    if (name.toUtf8() != decoded || QUrl::toPercentEncoding(name) != value || !ScoreTableNameProblem(name).isEmpty())
        return {};
    return name;
}

// Works on the bytes alone and leaves the file to SaveScoreTableKey. An empty name removes the
// key. The encoded name is plain ASCII, whatever encoding the rest of the content has.
QByteArray WithScoreTableKey(const QByteArray &content, const QString &name)
{
    if (name.isEmpty())
        return TIniFile::RemoveKey(content, SettingSection, TableKey);
    const QByteArray value = QUrl::toPercentEncoding(name);
    QByteArray old;
    // Handing back the same content lets the caller see that there is nothing to write.
    if (TIniFile::Lookup(content, SettingSection, TableKey, old) && old == value)
        return content;
    return TIniFile::ApplyWrite(content, SettingSection, TableKey, value);
}

bool SaveScoreTableKey(const QString &answerFile, const QString &name)
{
    // Taken before the file is looked at, so that reading, changing and replacing happen under one
    // lock.
    const TFolderLock lock(answerFile);
    // A file that is gone gives false, whereas one that cannot be read or written throws.
    if (!FileExists(answerFile))
        return false;
    TFileContent file(answerFile);
    if (!file.Load())
        throw EInOutError(WriteErrorText(answerFile));
    const QByteArray content(file.Content().constData(), file.Content().size());
    const QByteArray changed = WithScoreTableKey(content, name);
    // Comes before the read-only test, so that choosing the table already named succeeds on a
    // read-only file too.
    if (changed == content)
        return true;
    if (IsReadOnlyFile(answerFile))
        throw EInOutError(WriteErrorText(answerFile));
    ReplaceFileContents(answerFile, changed);
    return true;
}

// Leaves three cases for the texts below to tell apart: no name, so neither HasTable nor a
// problem; a name whose table failed, with TableProblem; and a usable table, with HasTable set
// even if no range can be given.
TScoreEstimate EstimateScore(const TResultTally &tally, const TScoreTableRead &table, const QString &name)
{
    TScoreEstimate estimate;
    estimate.TableName = name;
    if (name.isEmpty())
        return estimate;
    if (!table.Table) {
        estimate.TableProblem = table.Problem;
        return estimate;
    }
    estimate.HasTable = true;
    // A part left unanswered still counts, as wrong answers: the key alone decides.
    const auto keyed = [&tally](int first, int last) {
        for (int part = first; part <= last; ++part)
            if (!tally.KeyWhole[part])
                return false;
        return true;
    };
    // Parts 1 to 4 make up Listening, the rest Reading. Each section is judged alone, so an
    // incomplete key in one does not take away the other's range.
    if (keyed(1, 4))
        estimate.Listening = table.Table->Range(TScoreSection::Listening, tally.Listening.Correct);
    if (keyed(5, PartCount))
        estimate.Reading = table.Table->Range(TScoreSection::Reading, tally.Reading.Correct);
    // Lows and highs are added separately: 475–495 and 300–330 give 775–825. A total from one
    // section alone would mislead, so both are needed.
    if (estimate.Listening && estimate.Reading)
        estimate.Total =
            TScoreRange{estimate.Listening->Low + estimate.Reading->Low, estimate.Listening->High + estimate.Reading->High};
    return estimate;
}

TScoreEstimate EstimateScoreOf(const QString &answerFile, const QByteArray &content, const TResultTally &tally)
{
    const QString name = ReadScoreTableKey(content);
    // Without a name no file is looked for, and EstimateScore returns before it looks at the empty
    // result.
    const TScoreTableRead table = name.isEmpty() ? TScoreTableRead() : ReadScoreTable(QFileInfo(answerFile).absolutePath(), name);
    return EstimateScore(tally, table, name);
}

QString ScoreRangeText(const std::optional<TScoreRange> &range)
{
    if (!range)
        return QStringLiteral("—");
    return QCoreApplication::translate("TScoreTable", "%1〜%2").arg(range->Low).arg(range->High);
}

// Gives two lines in each case, so the space they take does not depend on the outcome.
QStringList EstimateLines(const TScoreEstimate &estimate)
{
    if (!estimate.HasTable) {
        if (!estimate.TableProblem.isEmpty())
            return {QCoreApplication::translate("TScoreTable", "推定スコア（参考）：スコア表「%1」を使えません。")
                        .arg(estimate.TableName),
                    estimate.TableProblem};
        return {QCoreApplication::translate("TScoreTable", "推定スコア（参考）：スコア表が選ばれていません。"),
                QCoreApplication::translate("TScoreTable", "「スコア表」で問題集の表を入力して選ぶと、範囲を表示します。")};
    }
    return {QCoreApplication::translate("TScoreTable", "推定スコア（参考）　スコア表「%1」による範囲").arg(estimate.TableName),
            QCoreApplication::translate("TScoreTable", "Listening %1　Reading %2　Total %3")
                .arg(ScoreRangeText(estimate.Listening), ScoreRangeText(estimate.Reading), ScoreRangeText(estimate.Total))};
}

QString EstimateLine(const TScoreEstimate &estimate)
{
    // Must precede the test of HasTable, which is false here too: a table that failed is to be
    // reported, while a file naming none gives an empty text.
    if (!estimate.TableProblem.isEmpty())
        return QCoreApplication::translate("TScoreTable", "スコア表「%1」を使えません").arg(estimate.TableName);
    if (!estimate.HasTable)
        return {};
    return QCoreApplication::translate("TScoreTable", "L %1 / R %2 / 計 %3（%4）")
        .arg(ScoreRangeText(estimate.Listening), ScoreRangeText(estimate.Reading), ScoreRangeText(estimate.Total),
             estimate.TableName);
}
