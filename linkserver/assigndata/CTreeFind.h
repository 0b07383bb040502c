#pragma once
#include "lumolink_export.h"
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QString>

class QAbstractItemModel;

// Finding a text among the labels of a tree, forwards and backwards with
// wrap-around. The labels are indexed once, parents before children, in
// upper case; a search text in double quotes must occur as one phrase,
// otherwise each of its words must occur, in any order, without regard to
// case. The last text searched is remembered per tree (by a number the
// caller chooses) for the life of the program.
class LUMOLINK_EXPORT CTreeFind {
public:
    CTreeFind(const QAbstractItemModel *model, int memoryId);

    // Indexes every item of the tree, collapsed or not.
    void BuildIndex();
    int GetCount() const { return int(m_items.size()); }

    // Whether an upper-case label matches an upper-case search text.
    static bool Match(const QString &label, const QString &search);

    // The matching item after (before) `selected`, wrapping around; the
    // selected item itself only when it is the only match. Invalid when
    // nothing matches. An empty text finds nothing and is not remembered;
    // any other is remembered as typed.
    QModelIndex FindNext(const QString &text, const QModelIndex &selected);
    QModelIndex FindPrevious(const QString &text, const QModelIndex &selected);

    QString GetLastText() const { return LastText(m_memoryId); }
    static QString LastText(int memoryId);

private:
    QModelIndex Find(const QString &text, const QModelIndex &selected, bool forward);
    int Start(const QModelIndex &selected) const;

    struct ItemInfo {
        QModelIndex index;
        QString label;
    };
    const QAbstractItemModel *m_model;
    int m_memoryId;
    QList<ItemInfo> m_items;
    QHash<QModelIndex, int> m_positions;
};
