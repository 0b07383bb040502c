/*
 * Walks the arguments once and sets the fields that the header's query methods read. Unknown
 * switches are ignored, and of several register or unregister switches the last one wins.
 */
#include "CCommandLineInfo.h"

void CCommandLineInfo::ParseCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1Char('/')) && !argument.startsWith(QLatin1Char('-')))
            continue;
        // Strips one sign only, so "--embedding" becomes "-embedding" and matches nothing.
        const QString strSwitch = argument.mid(1).toLower();
        if (strSwitch == QLatin1String("regserver") || strSwitch == QLatin1String("register"))
            m_nShellCommand = AppRegister;
        else if (strSwitch == QLatin1String("unregserver") || strSwitch == QLatin1String("unregister"))
            m_nShellCommand = AppUnregister;
        else if (strSwitch == QLatin1String("embedding"))
            m_bRunEmbedded = true;
        else if (strSwitch == QLatin1String("automation"))
            m_bRunAutomated = true;
    }
}
