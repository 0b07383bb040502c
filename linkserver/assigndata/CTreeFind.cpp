#include "CTreeFind.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <vector>

namespace {

// The text last searched in each tree, for the life of the program; used
// on the interface thread only.
QHash<int, QString> &lastTexts()
{
    static QHash<int, QString> texts;
    return texts;
}

} // namespace

CTreeFind::CTreeFind(const QAbstractItemModel *model, int memoryId)
    : m_model(model)
    , m_memoryId(memoryId)
{
}

QString CTreeFind::LastText(int memoryId)
{
    return lastTexts().value(memoryId);
}

void CTreeFind::BuildIndex()
{
    m_items.clear();
    m_positions.clear();
    if (!m_model)
        return;
    // Depth first, parents before children, without recursion.
    std::vector<QModelIndex> pending;
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        pending.push_back(m_model->index(row, 0));
    while (!pending.empty()) {
        const QModelIndex index = pending.back();
        pending.pop_back();
        m_positions.insert(index, int(m_items.size()));
        m_items.append({index, m_model->data(index, Qt::DisplayRole).toString().toUpper()});
        for (int row = m_model->rowCount(index) - 1; row >= 0; --row)
            pending.push_back(m_model->index(row, 0, index));
    }
}

bool CTreeFind::Match(const QString &label, const QString &search)
{
    const QString text = search.trimmed();
    if (text.startsWith(u'"') && text.endsWith(u'"')) {
        // A lone quote leaves an empty phrase, which every label holds.
        const QString phrase = text.size() >= 2 ? text.mid(1, text.size() - 2) : QString();
        return label.contains(phrase);
    }
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (!label.contains(word.trimmed()))
            return false;
    }
    return true;
}

QModelIndex CTreeFind::FindNext(const QString &text, const QModelIndex &selected)
{
    return Find(text, selected, true);
}

QModelIndex CTreeFind::FindPrevious(const QString &text, const QModelIndex &selected)
{
    return Find(text, selected, false);
}

int CTreeFind::Start(const QModelIndex &selected) const
{
    // Without a selection the search starts at the first item.
    const QModelIndex from = selected.isValid() ? selected : (m_model ? m_model->index(0, 0) : QModelIndex());
    return m_positions.value(from, -1);
}

QModelIndex CTreeFind::Find(const QString &text, const QModelIndex &selected, bool forward)
{
    if (!m_model || text.isEmpty())
        return {};
    lastTexts().insert(m_memoryId, text);
    const QString search = text.toUpper();
    const int count = int(m_items.size());
    if (count == 0)
        return {};
    int start = Start(selected);
    if (start < 0)
        start = forward ? -1 : count; // not indexed: the whole index, from its end
    // Every position once, beginning next to start and ending at start.
    for (int step = 1; step <= count; ++step) {
        int pos = forward ? start + step : start - step;
        pos = ((pos % count) + count) % count;
        if (Match(m_items.at(pos).label, search))
            return m_items.at(pos).index;
    }
    return {};
}
