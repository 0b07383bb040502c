#pragma once
#include "dedezov_export.h"
#include <QString>

// A text of the archive browser, its new-archive sheet and the find-archive
// dialog, in the current language.
DEDEZOV_EXPORT QString VArchiviBrowserString(int id);
// Shows a message of the browser through the user-prompt service.
DEDEZOV_EXPORT int VArchiviBrowserMessage(const QString &text, unsigned type = 0);
