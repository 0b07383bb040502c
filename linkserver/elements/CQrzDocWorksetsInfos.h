#pragma once
#include "lumolink_export.h"
#include <QList>
#include <QString>

class CQrzTextArchive;

// The worksets of the model document.
class LUMOLINK_EXPORT CQrzDocWorksetsInfos {
public:
    class CQrzDocWorksetInfo {
    public:
        QString key;     // key (the value an element's workset holds)
        QString second;
        QString name;    // the name the element filter shows
    };

    // Appends the entries of the list; 1 also when the file ends.
    int Read(CQrzTextArchive &ar);

    QList<CQrzDocWorksetInfo> infos;
};
