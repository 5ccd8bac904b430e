#pragma once

// Helpers shared by the windows' tests: answers to message boxes without a window and errors
// routed as the windows route them, on top of ModelSupport.h.

#include "model/FrmInfo.h"
#include "ModelSupport.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h" // FindComponent: how the tests reach a window's controls, by name
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScreenInfo.h"

#include <optional>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <utility>

// The colours a control is painted in, as SetBackgroundColor and SetTextColor leave them.
inline QColor BackgroundColor(const QWidget *control)
{
    return control->palette().color(QPalette::Window);
}
inline QColor TextColor(const QWidget *control)
{
    return control->palette().color(QPalette::WindowText);
}

// An answer file's record as the windows make it: it reports through the message boxes.
inline TFrmInfo WindowRecord(const QString &path, const TTestFormat &format = TTestFormat::Classic())
{
    return TFrmInfo(path, format, MessageDlg);
}

// The screen the windows are laid out on in the tests: 1024 pixels wide at 96 pixels per inch.
inline constexpr int DesignScreenWidth = 1024;
inline constexpr int DesignScreenPixelsPerInch = 96;

// The window fitting sees that screen (or the one given) in place of the real one for the
// guard's lifetime.
class TScreenOverride {
public:
    explicit TScreenOverride(int width = DesignScreenWidth, int pixelsPerInch = DesignScreenPixelsPerInch)
    {
        SetScreenOverride(width, pixelsPerInch);
    }
    ~TScreenOverride() { ClearScreenOverride(); }
    TScreenOverride(const TScreenOverride &) = delete;
    TScreenOverride &operator=(const TScreenOverride &) = delete;
};

// A window's control by its name; a control that is not there ends the run with its name.
template <typename T = QWidget> T *Control(QWidget &window, const QString &name)
{
    T *control = FindComponent<T>(&window, name);
    if (!control)
        qFatal("no control named %s", qPrintable(name));
    return control;
}

inline QPushButton *Button(QWidget &window, const char *name)
{
    return Control<QPushButton>(window, QLatin1String(name));
}

// One word of `pdftotext -bbox`, in points from the page's top-left corner.
struct TWord {
    QString Text;
    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0;
};
// The words of a PDF file (empty when pdftotext fails), and the size of its pages.
QList<TWord> PdfWords(const QString &pdf, QSizeF *pageSize);

// Where no printer is, a print asks for a PDF file: while this lives, the question is answered
// with a file of a temporary folder of its own.
class TPdfFileAnswer {
public:
    TPdfFileAnswer();
    ~TPdfFileAnswer();
    TPdfFileAnswer(const TPdfFileAnswer &) = delete;
    TPdfFileAnswer &operator=(const TPdfFileAnswer &) = delete;
    const QString &Path() const { return FPath; }

private:
    QTemporaryDir FFolder;
    QString FPath;
};

// The lines of text a widget draws when it paints itself, as the painter gets them (a text the
// style elided reads elided here), each with where it starts, in the widget's coordinates.
struct TPaintedText {
    QString Text;
    QPointF At;
};
QList<TPaintedText> PaintedTexts(QWidget &widget);

// Records every message box and answers it as TReportRecorder does. Installs itself for its
// lifetime.
class TMessageRecorder : public TReportRecorder {
public:
    explicit TMessageRecorder(int defaultYesNoAnswer = mrNo);
    ~TMessageRecorder();
};

// The main function of a windows' test that needs the program's own application object (errors
// escaping a handler reach the general error box), with a time limit on every test function so
// that a modal window nothing closes fails the test instead of hanging it.
template <typename TTest> int RunWithProgramApplication(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "60000");
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    TTest test;
    return QTest::qExec(&test, argc, argv);
}

// Runs a handler as its connection does (Guarded): an error it raises goes to the general error
// box, which a TMessageRecorder records, and never ends the test executable.
template <typename F> void CallGuarded(F handler)
{
    Guarded(std::move(handler))();
}
