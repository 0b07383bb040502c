/*
 * Gives a dialog the indexes of the listed records and writes its ticks back. Ticks pair with
 * indexes by position, so Accept needs the list GetListed gave for the same records.
 */
#include "VFilterShowHideFilters.h"

QList<int> VFilterShowHideFilters::GetListed() const
{
    QList<int> listed;
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records[i].listed)
            listed.append(i);
    return listed;
}

QList<bool> VFilterShowHideFilters::TickAll(const QList<bool> &ticks)
{
    if (ticks.isEmpty())
        return ticks;
    return QList<bool>(ticks.size(), !ticks.first());
}

void VFilterShowHideFilters::Accept(const QList<int> &indexes, const QList<bool> &ticks)
{
    for (int i = 0; i < indexes.size() && i < ticks.size(); ++i)
        if (indexes[i] >= 0 && indexes[i] < m_records.size())
            m_records[indexes[i]].visible = ticks[i];
}
