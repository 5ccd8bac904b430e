#pragma once

// The retry's dialog ("解き直し"): the learner ticks the groups (wrong, flagged, unanswered) and
// the parts (or all) whose questions to answer again, each with how many questions it holds;
// "解き直す" saves that retry (replacing one there, after asking when it has answers) and opens
// the sheet in retry mode; "続きから" goes on with the retry there; "解き直しを消去" clears it
// after asking, leaving the first attempt as it is. The figures per part (first attempt,
// retried, right on retry) follow each sheet closed. Opened from the results window and the
// review list over the file and split handed over; the sheet is opened by whoever opened the
// dialog, through the request's OpenRetry, so that nothing here knows the sheet.

#include "model/Retry.h"
#include "model/TestFormat.h"
#include "platform/widgets/Form.h"

#include <array>
#include <functional>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

// Opens the answer sheet of the file in retry mode modally over the window given, on that page;
// returns once the sheet has closed.
using TRetryOpener = std::function<void(QWidget *over, TPartPage page)>;

struct TRetryRequest {
    QString FileName;
    const TTestFormat *Format = &TTestFormat::Classic();
    TRetryOpener OpenRetry = {};
};

class TFrmRetry : public TForm {
    Q_OBJECT
public:
    explicit TFrmRetry(const TRetryRequest &request, QWidget *parent = nullptr);
    ~TFrmRetry() override;

    // What is ticked, and the questions it picks from the file as last read.
    TRetryChoice Choice() const;
    TRetry Picked() const;

    // Handlers, public so that tests drive them as the toolkit would.
    void BtnStartClick();
    void BtnContinueClick();
    void BtnClearClick();

private:
    void Load();
    void ShowCounts();
    void OpenSheet();

    TRetryRequest FRequest;
    TPageStrings FAnswers, FChecks, FKeys;
    std::optional<TRetry> FRetry;
    std::array<QCheckBox *, RetryGroupCount> FGroups{};
    std::array<QCheckBox *, PartCount + 1> FParts{};
    QCheckBox *FAllParts = nullptr;
    QLabel *FLblCount = nullptr;
    QLabel *FLblCurrent = nullptr;
    QPushButton *FBtnStart = nullptr;
    QPushButton *FBtnContinue = nullptr;
    QPushButton *FBtnClear = nullptr;
};

// Opens the dialog modally over parent.
void ShowRetry(const TRetryRequest &request, QWidget *parent);
