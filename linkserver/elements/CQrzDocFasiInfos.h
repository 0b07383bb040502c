#pragma once
#include "lumolink_export.h"
#include <QList>
#include <QString>

class CQrzElemInfo;
class CQrzTextArchive;

// The phases of the model document.
class LUMOLINK_EXPORT CQrzDocFasiInfos {
public:
    class CQrzDocFaseInfo {
    public:
        QString id;
        QString name;
    };

    int Read(CQrzTextArchive &ar);
    int Write(CQrzTextArchive &ar) const;
    // Name of the element's creation phase (creation true) or demolition
    // phase, "" when the list lacks it.
    QString GetFaseName(const CQrzElemInfo &elem, bool creation) const;

    QList<CQrzDocFaseInfo> infos;
};
