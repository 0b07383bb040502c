#pragma once
#include "lumolink_gui_export.h"
#include <QWidget>

class CAssignDataDlg;
class CTreeCtrlElementi;
class QSplitter;
class QTreeView;

// The "Sezioni" page of the assign-data dialog's shortcut bar: the element
// tree ("Elementi di Revit") over the archive tree ("Dedezov"), two thirds
// and one third of the height. It passes what happens in the trees to the
// dialog: a new selection, the focus, the element context menu.
class LUMOLINK_GUI_EXPORT CShortcutPaneElems : public QWidget {
    Q_OBJECT
public:
    explicit CShortcutPaneElems(CAssignDataDlg &dialog, QWidget *parent = nullptr);

    CTreeCtrlElementi *GetElementTree() const { return m_elementi; }
    QTreeView *GetArchiveTree() const { return m_archivi; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void OnRClickElementi(const QPoint &pos);

    CAssignDataDlg &m_dialog;
    QSplitter *m_splitter;
    CTreeCtrlElementi *m_elementi;
    QTreeView *m_archivi;
};
