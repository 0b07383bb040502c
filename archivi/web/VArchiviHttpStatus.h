#pragma once
#include "dedezov_web_export.h"
#include <QString>

// The one error text for a reply whose status is not in 200..299.
DEDEZOV_WEB_EXPORT QString VArchiviHttpStatusText(int status);
// Shows that text through the prompt service, as an error with OK.
DEDEZOV_WEB_EXPORT void VArchiviHttpStatusMessage(int status);
