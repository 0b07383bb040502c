/*
 * Turns image paths into icons; a job whose drawing is missing gets the style's file icon in the
 * same way as any other kind.
 */
#include "VArchiviTypeIcon.h"
#include "VArchiviCreateLavoro.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

QIcon VArchiviTypeIcon(const QString &path)
{
    if (!path.isEmpty() && QFile::exists(path))
        return QIcon(path);
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

QIcon VArchiviJobIcon()
{
    QString path;
    VArchiviCreateLavoro::Instance().ImageSmall(path);
    return VArchiviTypeIcon(path);
}
