#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviBancheDatiModify.h"

#include <QObject>
#include <QPoint>
#include <QPersistentModelIndex>

class QAbstractItemView;
class QKeyEvent;

// Lets a module's tree of a data bank's catalogue copy, paste, drag and
// take drops of archives: Ctrl+C copies the current item, Ctrl+V pastes
// into it, a drag with the left button carries the item out (copy only),
// and a drop pastes into the item under the pointer (below the last item:
// the top level). The tree's items carry their catalogue id under
// VArchiviBancheDatiModify::IdRole; Pasted() tells the module to show the
// copy.
class DEDEZOV_GUI_EXPORT VArchiviBancheDatiTree : public QObject {
    Q_OBJECT
public:
    VArchiviBancheDatiTree(QAbstractItemView *view, unsigned char bancaDati);

    VArchiviBancheDatiModify &Modify() { return m_modify; }

signals:
    void Pasted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool OnKey(QKeyEvent *event);
    bool OnViewportEvent(QEvent *event);
    // The catalogue id of an item and of the folder it lies in.
    static long IdOf(const QModelIndex &item);

    QAbstractItemView *m_view;
    unsigned char m_nBancaDati;
    VArchiviBancheDatiModify m_modify;
    QPoint m_pressAt;
    QPersistentModelIndex m_pressed;
};
