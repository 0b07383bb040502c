#pragma once
#include "lumolink_export.h"
#include <QList>
#include <QString>

class CQrzElemInfo;
class CQrzTextArchive;

// The levels of the model document.
class LUMOLINK_EXPORT CQrzDocLivInfos {
public:
    class CQrzDocLivInfo {
    public:
        QString id;
        QString name;
        // Carried from reading to writing; nothing else uses them.
        double number1 = 0;
        double number2 = 0;
    };

    // Appends the entries of a level list; 1 also when the file ends.
    int Read(CQrzTextArchive &ar);
    int Write(CQrzTextArchive &ar) const;
    // Name of the element's level, "" when the list lacks it.
    QString GetLivelloName(const CQrzElemInfo &elem) const;

    QList<CQrzDocLivInfo> infos;
};
