/*
 * Builds prefixed MIME names and records what a grid accepts; a zero flag leaves earlier
 * declarations standing.
 */
#include "VGridDataObject.h"

QString VGridDataObject::MimeOf(const QString &formatName)
{
    return QStringLiteral("application/x-varnelcorp-") + formatName;
}

void VGridDataObject::SetInsertDataAvailable(const QString &mime, int insert, int link)
{
    if (insert)
        m_insertable.insert(mime);
    if (link)
        m_linkable.insert(mime);
}
