/*
 * Loads the browser's texts from one resource object, built on the first call, and shows messages
 * through the current prompt.
 */
#include "VArchiviBrowserResource.h"

#include "VPrompt.h"
#include "VResourceLanguage.h"

QString VArchiviBrowserString(int id)
{
    static const VResourceLanguage resource(QStringLiteral("DedezovBrowser"));
    return resource.LoadString(id);
}

int VArchiviBrowserMessage(const QString &text, unsigned type)
{
    return VPrompt::Current().MessageBox(text, type);
}
