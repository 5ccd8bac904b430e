// A source of the platform's core may not include a header of the widgets' platform.
#include "platform/widgets/Form.h"
