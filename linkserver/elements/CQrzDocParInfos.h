#pragma once
#include "lumolink_export.h"
#include <QList>
#include <QString>

class CQrzTextArchive;

// The project parameters of the model document, each with its value texts.
class LUMOLINK_EXPORT CQrzDocParInfos {
public:
    class CQrzDocParInfo {
    public:
        class CQrzDocParInfoValore {
        public:
            qint32 number = 0; // the reader leaves it 0
            QString text;
        };

        qint32 id = 0;
        QString name;
        QList<CQrzDocParInfoValore> values;
    };

    // Appends the entries of the list; 1 also when the file ends.
    int Read(CQrzTextArchive &ar);

    QList<CQrzDocParInfo> infos;
};
