/*
 * Collects print commands, putting the current level's tabs and the current names in front of each
 * text.
 */
#include "VArchiviPrintCommands_t.h"

VArchiviPrintCommands_t::~VArchiviPrintCommands_t() = default;

int VArchiviPrintCommands_t::Add(VArchiviPrintCommand_t &command)
{
    // Changes the caller's command too. At level 2 with names A and B, "X" becomes two tabs and
    // "A.B.X".
    if (m_nLevel > 0 || !m_aNames.isEmpty()) {
        QString text(qMax(0, m_nLevel), u'\t');
        for (const QString &name : m_aNames)
            text += name + u'.';
        command.m_strText = text + command.m_strText;
    }
    m_commands.append(command);
    return int(m_commands.size()) - 1;
}

int VArchiviPrintCommands_t::Add(int tabs, const QString &text, quint8 kind)
{
    VArchiviPrintCommand_t command(QString(qMax(0, tabs), u'\t') + text, kind);
    return Add(command);
}
