#pragma once

// A page's save as the sheet makes it: the record saves and says what it found; what is left for
// the user to decide (another copy changed the same page; it converted the file, and a "D" does
// not fit the new split) is asked here, and the page is saved again with the answer.

#include "model/FrmInfo.h"

// Saves the page's answers and flags (answers) or its key, asking the user through the message
// box as needed. Closing a question chooses nothing: NotSaved, and the record keeps the page.
TFrmInfo::TSaved SaveSheetPage(TFrmInfo &info, TPartPage page, bool answers);
