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

Q_DECLARE_METATYPE(CFindRow)
