#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QString>

// A safety node's rich-text value: its plain text and the document's bytes.
struct DEDEZOV_EXPORT VSicValueRtf {
    QString text;
    QByteArray document;
    void Empty()
    {
        text.clear();
        document.clear();
    }
};
