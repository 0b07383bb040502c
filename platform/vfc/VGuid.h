#pragma once
#include "vfc_export.h"
#include <QString>
#include <QUuid>

// GUID text: written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case;
// read in either case, with or without the braces.
class VFC_EXPORT VGuid {
public:
    static QString ToString(const QUuid &guid);
    // The GUID of text; a null QUuid (and *ok false) when text is not one.
    static QUuid FromString(const QString &text, bool *ok = nullptr);
};
