#pragma once

// Shared by the answer sheet's tests: a program folder with one answer file, the main window
// over it, and the sheet opened on a page without a modal loop; plus readers of the sheet's
// state by the names its controls carry.

#include "MainFixture.h"
#include "model/FrmInfo.h"
#include "platform/core/IniFile.h"
#include "platform/widgets/ClickLabel.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/ScreenInfo.h"
#include "sheet/FrmInput.h"
#include "TestSupport.h"

#include <memory>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// A new file's template with "Key=Value" edits applied as the INI layer applies them.
inline QByteArray AnswerFileWith(const QStringList &values, QByteArray bytes = TFrmInfo::AnswerFileTemplate())
{
    for (const QString &text : values) {
        const TEntry entry = SplitEntry(text);
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", entry.Key.toLatin1(), entry.Value.toLatin1());
    }
    return bytes;
}

inline QString StoredValue(const QByteArray &bytes, const char *key)
{
    QByteArray value;
    TIniFile::Lookup(bytes, "SETTING", key, value);
    return QString::fromLatin1(value);
}

class TSheetFixture {
public:
    explicit TSheetFixture(const QByteArray &fileBytes, int screenWidth = DesignScreenWidth,
                           int pixelsPerInch = DesignScreenPixelsPerInch)
        : FScreen(screenWidth, pixelsPerInch)
    {
        FFileName = FMain.Folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        WriteBytes(FFileName, fileBytes);
        FMain.Open();
    }
    ~TSheetFixture()
    {
        FSheet.reset();
        FMain.Main.reset();
    }
    TSheetFixture(const TSheetFixture &) = delete;
    TSheetFixture &operator=(const TSheetFixture &) = delete;

    TFrmMain &Main() { return *FMain.Main; }
    const QString &FileName() const { return FFileName; }
    QByteArray Bytes() const { return ReadBytes(FFileName); }
    // The page the open sheet shows.
    TPartPage Page() const { return FSheet ? FSheet->CurrentPart() : TPartPage(0); }

    // The sheet on that page and mode, shown as the main window would show it, minus the loop.
    TFrmInput &Open(TPartPage page, bool answerMode)
    {
        TFrmMain &main = *FMain.Main;
        FSheet.reset();
        FSheet = std::make_unique<TFrmInput>(main.SheetRequest(page, answerMode).value(), &main);
        FSheet->show();
        return *FSheet;
    }

private:
    TScreenOverride FScreen;
    TMainFixture FMain;
    QString FFileName;
    std::unique_ptr<TFrmInput> FSheet;
};

inline TClickLabel *Cell(TFrmInput &sheet, int position, int choice)
{
    return Control<TClickLabel>(sheet, ChoiceCellName(static_cast<std::uint16_t>(position), choice));
}

inline TClickLabel *NumberLabel(TFrmInput &sheet, int position)
{
    return Control<TClickLabel>(sheet, NumberLabelName(static_cast<std::uint16_t>(position)));
}

inline QLabel *MarkLabel(TFrmInput &sheet, int position)
{
    return Control<QLabel>(sheet, MarkLabelName(static_cast<std::uint16_t>(position)));
}

inline QString LabelText(TFrmInput &sheet, const char *name)
{
    return Control<QLabel>(sheet, QLatin1String(name))->text();
}

// The questions the tally on the sheet counts, as it shows them: correct plus wrong.
inline int GradedShown(TFrmInput &sheet)
{
    return LabelText(sheet, "LblCValue").toInt() + LabelText(sheet, "LblWValue").toInt();
}

inline void Click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

inline void ClickCell(TFrmInput &sheet, int position, int choice)
{
    Click(Cell(sheet, position, choice));
}

// Per question 1 to n, the shown choice in that colour ("0" when none): "2013".
inline QString ChoicesColoured(TFrmInput &sheet, int n, const QColor &color)
{
    QString text;
    for (int q = 1; q <= n; ++q) {
        QChar found = QLatin1Char('0');
        for (int c = 1; c <= SheetMaxChoices; ++c) {
            TClickLabel *cell = Cell(sheet, q, c);
            if (cell->isVisibleTo(&sheet) && BackgroundColor(cell) == color) {
                found = QLatin1Char(char('0' + c));
                break;
            }
        }
        text += found;
    }
    return text;
}

// Per question 1 to n, its mark: ' ' none, '?' flagged, 'o' correct, 'x' wrong.
inline QString Marks(TFrmInput &sheet, int n)
{
    QString text;
    for (int q = 1; q <= n; ++q) {
        const QString mark = MarkLabel(sheet, q)->text();
        if (mark.isEmpty())
            text += QLatin1Char(' ');
        else if (mark == QStringLiteral("？"))
            text += QLatin1Char('?');
        else if (mark == QStringLiteral("○"))
            text += QLatin1Char('o');
        else if (mark == QStringLiteral("×"))
            text += QLatin1Char('x');
        else
            text += QLatin1Char('!');
    }
    return text;
}

// A key press as the keyboard delivers it: to the widget holding the sheet's focus.
inline void PressKey(TFrmInput &sheet, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = sheet.focusWidget() ? sheet.focusWidget() : &sheet;
    QTest::keyClick(target, key, modifiers);
}

inline const QString MissingFileText = QStringLiteral("情報ﾌｧｲﾙが存在しません。");
