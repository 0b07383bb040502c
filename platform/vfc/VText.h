#pragma once
#include "vfc_export.h"
#include <QByteArray>
#include <QString>

// Small text and path services.

// printf-style formatting ("%d", "%s" with UTF-8 bytes, "%f" in the C locale).
VFC_EXPORT QString VFormatString(const char *format, ...)
#if defined(__GNUC__)
    VFC_EXPORT __attribute__((format(printf, 1, 2)))
#endif
    ;

// text cut to at most maxLength characters, the cut marked with "...".
VFC_EXPORT QString VLimitString(const QString &text, int maxLength = 255);

// The version text of a build: the name, then the C timestamp ("Mon Apr  1
// 17:36:23 2019") in brackets as "(2019.04.01 17:36:23)"; without a name the
// timestamp alone. A timestamp in another form is kept as it stands.
VFC_EXPORT QByteArray VCreateTextVersion(const char *timestamp, const char *name);

// Creates folder path with every missing parent; 1 when it exists
// afterwards, else 0.
VFC_EXPORT int VPathCreate(const QString &path);

// name without the characters a file name may not hold on any of the
// systems the files travel to (\ / : * ? " < > | and control characters).
VFC_EXPORT QString VPathRemoveInvalidChars(const QString &name);
