// A source of the model may not include a window's header.
#include "sheet/FrmInput.h"
