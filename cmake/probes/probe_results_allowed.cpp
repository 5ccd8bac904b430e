// A source of the results may include the results, the model and both platforms.
#include "model/Review.h"
#include "platform/core/Format.h"
#include "platform/widgets/Dialogs.h"
#include "results/FrmResult.h"

bool ProbeResultsAllowed(const TFrmResult *window)
{
    return window != nullptr && !RateText(1, 2).isEmpty();
}
