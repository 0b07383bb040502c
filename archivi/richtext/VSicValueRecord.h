#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QString>

// A safety node's rich text with states: plain text, the document's bytes
// and three state blocks kept as they are.
struct DEDEZOV_EXPORT VSicValueRecord {
    QString text;
    QByteArray document;
    QByteArray states[3];
    void Empty()
    {
        text.clear();
        document.clear();
        for (QByteArray &s : states)
            s.clear();
    }
};
