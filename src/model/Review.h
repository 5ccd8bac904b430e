#pragma once

// The review of one answer file: for each part, the questions answered wrongly, the flagged
// ones that turned out right or wrong or have no key yet, and those without a response. Graded
// as the sheet grades (GradeResponse), so that each count agrees with the marks the sheet shows
// page by page. Free of widgets; the review window, its print-out and its copied text read it.

#include "model/PageScoring.h"
#include "model/ResultTally.h"
#include "model/TestFormat.h"

#include <array>
#include <QChar>
#include <QList>
#include <QString>

enum class TReviewGroup { Wrong, FlaggedCorrect, FlaggedWrong, FlaggedUnkeyed, Unanswered };
inline constexpr int ReviewGroupCount = 5;

struct TReviewQuestion {
    int Number = 0;     // in the whole test, 1 to 200
    TPartPage Page = 0; // the sheet page it is on
    int Position = 0;   // on that page, from 1
    QChar Response;     // '0' for none
    QChar Key;          // '0' for none
    bool Flagged = false;
    TGrade Grade = TGrade::Ungraded;
};

struct TReviewPart {
    std::array<QList<TReviewQuestion>, ReviewGroupCount> Groups;
    int QuestionCount = 0;
    int KeyedCount = 0; // questions of the part with a key

    const QList<TReviewQuestion> &Group(TReviewGroup group) const { return Groups[static_cast<int>(group)]; }
};

struct TFileReview {
    // Index 1 to 7 is the part; index 0 stays empty.
    std::array<TReviewPart, PartCount + 1> Parts;

    // Some question of the file has a key: without one nothing can be right or wrong.
    bool Keyed() const;
    int Count(TReviewGroup group) const;
};

// From the strings stored for each page (index 1 to 8), read as tolerantly as the sheet reads them.
TFileReview ReviewFile(const TTestFormat &format, const TPageStrings &answers, const TPageStrings &checks,
                       const TPageStrings &keys);

// "不正解", "？付きで正解", … as the window and the print-out head each group.
QString ReviewGroupCaption(TReviewGroup group);

// How one question stands, as a screen reader says it and the review lists it:
// "問35 回答 D ？", "問35 回答 D 正解 B ×", "問12 回答 なし". The key is named only when withKey.
QString QuestionStatusText(int number, QChar response, QChar key, bool flagged, bool withKey);
QString QuestionStatusText(const TReviewQuestion &question);

// The review's lines under its heading, as the copied text and the print-out set them out: the
// notice of a file without any key, then each part's heading and its note or its groups.
struct TReviewLine {
    enum class TKind { Notice, Part, PartNote, Group };
    TKind Kind = TKind::Notice;
    QString Text;    // a group's caption with its count: "不正解（5）"
    QString Numbers; // a group's numbers written compactly
};
QList<TReviewLine> ReviewLines(const TFileReview &review);

// The whole review as plain text, for the clipboard: a heading, then each part's groups with
// their counts and numbers written compactly.
QString ReviewText(const TFileReview &review, const QString &title, const TTestFormat &format);

// What a part without any key says in place of the graded groups.
QString UnkeyedPartNote();

// The groups a part lists, in order: without any key, only those that need none.
QList<TReviewGroup> ReviewGroupsShown(const TReviewPart &part);

// A group's question numbers written compactly ("32–35, 40"), or "なし".
QString ReviewNumbersText(const QList<TReviewQuestion> &questions);
