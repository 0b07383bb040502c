#pragma once
#include "dedezov_export.h"
#include <QString>
#include <QUrl>

// The program's HTML pages of the current language: the folder
// "lang/<language>/Web/" beside the program, where a suite installs its
// pages, and the same pages inside the library's resources, used when the
// folder does not hold the page.
class DEDEZOV_EXPORT VDHtmlLanguageFolder {
public:
    // "Italiano" or "English", after the resource language.
    static QString LanguageName();
    // The program's "lang" folder.
    static QString Root();
    // "<program folder>/lang/<language>/Web/".
    static QString Folder();
    // The page (a path below Web/, "/" separated): the file of the folder
    // when it exists, else the library's copy; an empty address for a path
    // that leaves the folder.
    static QUrl PageUrl(const QString &page);
    // The library's HTML page of that id in the current language.
    static QUrl ResourceUrl(int id);
};
