/*
 * Turns page names and page ids into addresses for the current resource language. The language is
 * asked on each call, so addresses handed out before a language change still point to the former
 * one.
 */
#include "VDHtmlLanguageFolder.h"

#include "VResourceLanguage.h"

#include <QCoreApplication>
#include <QFileInfo>

QString VDHtmlLanguageFolder::LanguageName()
{
    return VResourceLanguage::GetLanguage() == VResourceLanguage::English ? QStringLiteral("English")
                                                                          : QStringLiteral("Italiano");
}

QString VDHtmlLanguageFolder::Root()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lang");
}

QString VDHtmlLanguageFolder::Folder()
{
    return Root() + QLatin1Char('/') + LanguageName() + QStringLiteral("/Web/");
}

QUrl VDHtmlLanguageFolder::PageUrl(const QString &page)
{
    QString path = page;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    // Only a whole ".." segment is refused: "a/../b.htm" gives an empty address, "a..b.htm"
    // passes.
    if (path.isEmpty() || path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    const QString file = Folder() + path;
    if (QFileInfo(file).isFile())
        return QUrl::fromLocalFile(file);
    // The resource is not looked up here, so the address may name a page that does not exist.
    return QUrl(QStringLiteral("qrc:/lang/") + LanguageName() + QStringLiteral("/Web/") + path);
}

QUrl VDHtmlLanguageFolder::ResourceUrl(int id)
{
    return QUrl(QStringLiteral("qrc:/pages/%1/%2.htm").arg(LanguageName()).arg(id));
}
