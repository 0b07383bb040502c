#pragma once
#include "vfc_gui_export.h"

#include <QList>
#include <QObject>

class QTreeView;

// The columns of a plain list sized to their title and their cells, so that
// no name is cut beside empty room. When the whole texts do not fit, each
// column keeps its title, the columns that need little room keep their
// texts whole and the longest share the rest alike. Fits again when the list
// is shown or its rows change; widths the user drags stay until then.
class VFC_GUI_EXPORT VColumnFit : public QObject {
public:
    // Fits view now and whenever its rows change; the fitter belongs to view.
    // spare: the column that takes the room the others leave, fitted again
    // whenever the room changes (-1: the header's own stretch takes it).
    static void Attach(QTreeView *view, int spare = -1);
    static void Fit(QTreeView &view, int spare = -1);
    // The width view needs to show every title and cell whole: its columns'
    // widths with its frame and an upright scroll bar.
    static int WantedWidth(QTreeView &view);

    // Widths for columns needing `wanted` that must keep `floors`, in room.
    static QList<int> Share(const QList<int> &wanted, const QList<int> &floors, int room);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VColumnFit(QTreeView *view, int spare);
    void FitLater();

    QTreeView *m_view;
    QObject *m_viewport;
    int m_spare;
    bool m_pending = false;
};
