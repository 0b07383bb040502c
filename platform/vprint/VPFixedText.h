#pragma once
#include "vprint_export.h"
#include <QByteArray>
#include <QMap>
#include <QString>

// A fixed text of a print layout: a rich text with parameters, chosen by
// id. A parameter is a key in braces inside the text (for example
// "{Descrizione}"); the print fills it through its own id.
struct VPRINT_EXPORT VPFixedText {
    int id = 0;
    QByteArray rtf;            // the text, RTF or plain
    QMap<int, QString> params; // parameter id -> key text (without braces)
};
