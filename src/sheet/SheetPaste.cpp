// The scoring sheet's paste of a key as text: read and planned by the model (model/KeyPaste.h),
// confirmed by the user, then written page by page through the sheet's own page saves.

#include "model/KeyPaste.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "sheet/FrmInput.h"
#include "sheet/SheetSave.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

void TFrmInput::SetUpKeyPaste()
{
    auto *paste = new QAction(tr("正解を貼り付け(&P)"), this);
    paste->setObjectName(QStringLiteral("ActPasteKey"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WindowShortcut);
    addAction(paste);
    // The sheet's own context menu; a control with a menu of its own keeps it.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(paste, &QAction::triggered, this, Guarded([this] { PasteKey(QGuiApplication::clipboard()->text()); }));
}

void TFrmInput::PasteKey(const QString &text)
{
    if (FAnswerMode)
        return;
    const TTestFormat &format = FInfo.Format();
    const int position = CursorPosition();
    const TKeyPasteReading reading = ReadKeyPaste(text);
    const TKeyPastePlan plan = PlanKeyPaste(format, reading, format.QuestionOffset(FCurrentPart) + position);
    if (const QString refusal = KeyPasteRefusal(format, reading, plan); !refusal.isEmpty()) {
        MessageDlg(refusal, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    if (MessageDlg(tr("%1\n\nよろしいですか？").arg(KeyPasteConfirmation(format, plan)), TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    // The page shown is saved as it stands first, so that each page below starts from the file.
    if (!SavePart())
        return;
    QList<TPartPage> pages;
    for (const TKeyPasteItem &item : plan.Keys)
        if (const TPartPage page = format.PlaceOf(item.Question).Page; !pages.contains(page))
            pages.append(page);
    for (const TPartPage page : pages) {
        // Another copy converted the file meanwhile: the plan's pages are no longer its pages.
        if (!(FInfo.Format() == format) || !FInfo.LoadItem(ikCorrect, page))
            break;
        TPageScoring keys(format, page, QString(), QString(), FInfo.GetCorrect(page));
        bool changed = false;
        for (const TKeyPasteItem &item : plan.Keys)
            if (const TTestFormat::TPlace place = format.PlaceOf(item.Question); place.Page == page)
                changed = keys.SelectKey(place.Position, item.Choice) || changed;
        if (!changed)
            continue;
        FInfo.SetCorrect(page, keys.KeyString());
        if (SaveSheetPage(FInfo, page, false) == TFrmInfo::TSaved::NotSaved)
            break;
    }
    ShowPart();
    MoveCursor(position);
}
