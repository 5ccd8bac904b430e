// A source of the results may not include the answer sheet's header: the results and the sheet
// are windows side by side, and only the main window, above both, includes either.
#include "sheet/FrmInput.h"
