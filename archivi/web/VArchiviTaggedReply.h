#pragma once
#include "dedezov_web_export.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The line form of the web services' replies: a banner line, the line
// "[FileVersion]1", then lines searched for tags. A tag counts anywhere in
// a line (first occurrence, case-sensitive) and its value is the whole rest
// of the line; the tags found in one line act in the order given. Lines end
// at a line feed; the bytes are Windows-1252.
//
// Returns false, having read nothing, when the banner or the version line
// does not match.
DEDEZOV_WEB_EXPORT bool VArchiviReadTaggedReply(const QByteArray &reply, const QString &banner, const QStringList &tags,
                                            const std::function<void(int tag, const QString &value)> &onTag);

// The leading decimal digits of text (after an optional sign), 0 when none.
DEDEZOV_WEB_EXPORT int VArchiviLeadingInt(const QString &text);
