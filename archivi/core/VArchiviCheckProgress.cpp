/*
 * Records check lines and their done marks in two lists that grow together.
 */
#include "VArchiviCheckProgress.h"

int VArchiviCheckProgress::AddCheck(const QString &text)
{
    m_lines.append(text);
    m_done.append(false);
    return int(m_lines.size()) - 1;
}

void VArchiviCheckProgress::SetCheck(int line)
{
    if (line >= 0 && line < m_done.size())
        m_done[line] = true;
}
