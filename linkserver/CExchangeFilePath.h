#pragma once
#include "lumolink_export.h"

#include <QString>

// What an automation method accepts as the path of its exchange file,
// checked before anything opens it: an absolute path to an existing regular
// file, not a link, that the calling user owns and may write. Anything else
// (a named pipe that would block the server, a device, a folder, a file of
// another user or one its owner made read-only, a path relative to the
// server's own working folder) is refused.
class LUMOLINK_EXPORT CExchangeFilePath {
public:
    // Empty when the file may be used; otherwise why not (for the log).
    static QString Refusal(const QString &strPath, uint nCallerUid);
};
