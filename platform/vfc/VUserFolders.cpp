/*
 * Asks Qt for the documents location and falls back to home when that is empty or no existing
 * folder.
 */
#include "VUserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString VUserFolders::Documents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
