#include "VFilterStrings_p.h"
#include <QHash>

QString VFilterString(int id)
{
    // Interim table until the foundation's resource strings serve the ids.
    static const QHash<int, QString> texts{
        {15411, QStringLiteral("(nessun valore)")},
        {15412, QString()},
    };
    return texts.value(id);
}
