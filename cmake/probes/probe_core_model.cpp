// A source of the platform's core may not include the model, which stands on it.
#include "model/TestFormat.h"
