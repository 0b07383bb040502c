#pragma once
#include "dedezov_gui_export.h"

#include "VRiferimenti.h"

#include <QTreeWidget>

class QDockWidget;
class QMenu;

// The tree window of an owner's references. A module derives from it and
// sets, in OnSetArchive, the archive, the references table, the owner
// column, the type and the tree mode; then it shows an owner's key. The
// window mirrors the lines of VRiferimenti and forwards its commands: the
// context menu, double click (opens the item's archive) and drops of items
// from the module pages.
class DEDEZOV_GUI_EXPORT VRiferimentiView : public QTreeWidget {
    Q_OBJECT
public:
    enum { IDR_MENU = 26558 };
    ~VRiferimentiView() override;

    // The pane's title: the type's title and the text (shortened).
    virtual void SetTitle(const QString &text, QDockWidget *pane);
    virtual void Show(long key);
    void LockLoad(bool lock);

    VRiferimenti &Logic() { return m_logic; }
    // The row of the selected line, 0 when none.
    long SelectedId() const;
    // Rebuilds the lines from the logic; `current` becomes selected.
    void Refresh(long current = 0);
    // The context menu's entries, enabled as the commands are now (for the
    // selected line).
    QMenu *CreateContextMenu();
    // Picture of a line of the type.
    static QIcon LineIcon(int type, int image);

protected:
    explicit VRiferimentiView(QWidget *parent = nullptr);
    // The deriving module fills in the logic's archive, table, owner
    // column, type and tree mode here; called once, before the first Show.
    virtual void OnSetArchive() {}

    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    VRiferimenti m_logic;

private:
    void EnsureCreated();
    void RunCommand(int id);
    QTreeWidgetItem *ItemOf(long id) const;
    void AddLines(QTreeWidgetItem *parent, long parentId);
    void UpdateIcon(QTreeWidgetItem *item);
    // Whether the drag may land where it is; sets the drop highlight.
    bool AcceptDrag(QDropEvent *event);

    bool m_bCreated = false;
    QTreeWidgetItem *m_dropHighlight = nullptr;
};
