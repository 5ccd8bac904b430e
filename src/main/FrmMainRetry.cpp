/*
 * Builds the function that runs a file's answer sheet modally in retry mode.
 */
#include "main/FrmMain.h"

#include "sheet/FrmInput.h"

#include <memory>

TRetryOpener TFrmMain::RetryOpener(const QString &fileName, const TTestFormat *format) const
{
    // The path is copied but the split only pointed to, so it must outlive the returned function.
    return [fileName, format, smallFonts = FSmallFonts](QWidget *over, TPartPage page) {
        TSheetRequest request{fileName, format, page, true, smallFonts};
        request.Retry = true;
        request.PickRecording = SheetRecordingPicker(fileName);
        std::make_unique<TFrmInput>(request, over)->exec();
    };
}
