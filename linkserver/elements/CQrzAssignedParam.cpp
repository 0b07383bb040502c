/*
 * Keeps the uses sorted by element place, each place once, so that a binary search finds the entry
 * to change or remove.
 */
#include "CQrzAssignedParam.h"

#include <algorithm>

QList<CQrzAssignedParam::Use>::iterator CQrzAssignedParam::Find(int element)
{
    // Gives the first use not below the place: among 2, 5 and 9, looking for 6 gives 9, so callers
    // compare before use.
    return std::lower_bound(m_uses.begin(), m_uses.end(), element, [](const Use &use, int e) { return use.element < e; });
}

void CQrzAssignedParam::AddElement(int element, int id)
{
    // Loading records the elements in the order of the table: each goes last.
    if (m_uses.isEmpty() || m_uses.constLast().element < element) {
        m_uses.append({element, id});
        return;
    }
    const auto it = Find(element);
    if (it != m_uses.end() && it->element == element)
        it->id = id;
    else
        m_uses.insert(it, {element, id});
}

void CQrzAssignedParam::RemoveElement(int element)
{
    const auto it = Find(element);
    if (it != m_uses.end() && it->element == element)
        m_uses.erase(it);
}
