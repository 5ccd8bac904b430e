// A source of the model may not include a header of the widgets' platform.
#include "platform/widgets/Dialogs.h"
