#pragma once
#include "dedezov_export.h"
#include <QStringList>
#include <QUrl>

// Which addresses the program's HTML windows may load and which pages may
// run commands. Pages are the program's own when they come from its
// resources (qrc:) or from a file under one of its folders: the program's
// folder (with the language folder "lang") and the help folder of the
// settings. Nothing is loaded from the network.
class DEDEZOV_EXPORT VDHtmlUrlPolicy {
public:
    // The scheme of command links.
    static QString CommandScheme() { return QStringLiteral("quarzel"); }
    static bool IsCommandLink(const QUrl &url);
    static bool IsCommandLink(const QString &address);

    // A page whose command links run.
    static bool IsOwnPage(const QUrl &url);
    // A request a page may make: the program's own addresses, command links
    // (caught before they load) and the blank page; nothing else.
    static bool IsAllowedRequest(const QUrl &url);

    // The program's folders, canonical, each ending with "/".
    static QStringList OwnFolders();
};
