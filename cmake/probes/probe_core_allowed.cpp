// A source of the platform's core may include the core.
#include "platform/core/Paths.h"
#include "platform/core/WebArchive.h"

bool ProbeCoreAllowed()
{
    return FileExists(QString());
}
