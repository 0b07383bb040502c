#pragma once
#include <QByteArray>
#include <QString>

// A safety node's rich-text value: its plain text and the document's bytes.
struct VSicValueRtf {
    QString text;
    QByteArray document;
    void Empty()
    {
        text.clear();
        document.clear();
    }
};
