/*
 * Keeps the hidden panes in one list in the order they were added, and beside it the id of the one
 * slid out.
 */
#include "VAutoHideModel.h"

void VAutoHideModel::Add(long id, Edge edge)
{
    if (edge == NoEdge)
        return;
    // Removing first keeps one entry per id: a pane added again moves to the end and is no longer
    // out.
    Remove(id);
    m_entries.append({id, edge});
}

void VAutoHideModel::Remove(long id)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).id == id) {
            m_entries.removeAt(i);
            break;
        }
    }
    if (m_open == id)
        m_open = 0;
}

VAutoHideModel::Edge VAutoHideModel::EdgeOf(long id) const
{
    for (const Entry &e : m_entries) {
        if (e.id == id)
            return e.edge;
    }
    return NoEdge;
}

QList<long> VAutoHideModel::PanesOn(Edge edge) const
{
    QList<long> ids;
    for (const Entry &e : m_entries) {
        if (e.edge == edge)
            ids << e.id;
    }
    return ids;
}

QList<long> VAutoHideModel::Panes() const
{
    QList<long> ids;
    for (const Entry &e : m_entries)
        ids << e.id;
    return ids;
}

bool VAutoHideModel::Toggle(long id)
{
    if (!Contains(id))
        return false;
    // With 7 out, Toggle(7) leaves 0 and answers false, while Toggle(9) puts 9 in its place and
    // answers true.
    m_open = m_open == id ? 0 : id;
    return m_open == id;
}
