#pragma once
#include "toolkit_export.h"
#include <QList>

// Which panes are hidden away on the edges of a window and which one is slid
// out: a pane set to auto-hide leaves its dock area and becomes a tab on the
// edge it was docked at; clicking the tab slides the pane out over the
// window, clicking it again (or working elsewhere) slides it back. One pane
// is out at a time.
class TOOLKIT_EXPORT VAutoHideModel {
public:
    enum Edge { Left = 0, Right = 1, Top = 2, Bottom = 3, NoEdge = -1 };

    void Add(long id, Edge edge);
    void Remove(long id);
    bool Contains(long id) const { return EdgeOf(id) != NoEdge; }
    Edge EdgeOf(long id) const;
    // Panes of an edge in the order they were hidden.
    QList<long> PanesOn(Edge edge) const;
    QList<long> Panes() const;

    // The pane slid out; 0 when none.
    long OpenPane() const { return m_open; }
    // A click on a pane's tab: slides it out (the one out before goes
    // back), or back when it is out. True when the pane is out afterwards.
    bool Toggle(long id);
    void Close() { m_open = 0; }

private:
    struct Entry {
        long id;
        Edge edge;
    };
    QList<Entry> m_entries;
    long m_open = 0;
};
