#pragma once
#include "CFindRecord.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

// One row of a search's results: the texts of its columns, its image (an
// index into the page's images), its item data and the record it refers to.
struct CFindRow {
    QStringList columns;
    int image = 0;
    qint64 data = 0;
    CFindRecord record;
};

// Qt's texts move as bytes: lists of rows grow by moving memory rather than
// by moving row after row (a long search holds tens of thousands).
Q_DECLARE_TYPEINFO(CFindRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(CFindRow)
