#include "VArchiviVersion.h"

#include <QByteArray>

const char *VArchiviVersion()
{
    static const QByteArray text = QByteArray(__TIMESTAMP__) + " Dedezov";
    return text.constData();
}
