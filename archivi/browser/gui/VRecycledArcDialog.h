#pragma once
#include "dedezov_gui_export.h"

#include "VRecycledArcList.h"
#include "VResizableDialog.h"

class QPushButton;
class QTreeWidget;
class VdbDatabase;

// The recycle bin of a database (dialog 8185): the deleted rows, "Elimina"
// deletes the selected ones for good, the empty button all of them; rows
// dragged onto a browser's list come back into its folder. Modeless.
class DEDEZOV_GUI_EXPORT VRecycledArcDialog : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 8185, idList = 8022, idEmpty = 8130, cmdDelete = 49104 };
    explicit VRecycledArcDialog(VdbDatabase *database, QWidget *parent = nullptr);
    ~VRecycledArcDialog() override;

    QTreeWidget *List() const { return m_tree; }
    QPushButton *EmptyButton() const { return m_empty; }
    VRecycledArcList &Bin() { return m_bin; }

    void RefreshList();
    // Asks, then deletes the selected rows for good.
    void OnDelete();
    // Asks, then empties the bin.
    void OnEmpty();
    // Drags the selected rows out (move effect).
    void StartDrag();

private:
    QList<long> SelectedIds() const;
    void OnContextMenu(const QPoint &pos);

    VRecycledArcList m_bin;
    QTreeWidget *m_tree;
    QPushButton *m_empty;
};

// The recycle-bin window of one owner (a browser page, or another window of
// the suite): shown and hidden by Show.
class DEDEZOV_GUI_EXPORT VRecycledArc {
public:
    VRecycledArc() = default;
    ~VRecycledArc();
    // Toggles the window; true when it is shown afterwards.
    bool Show(QWidget *parent);
    bool IsShow() const { return m_dialog != nullptr; }
    void SetDatabase(VdbDatabase *database) { m_database = database; }
    void RefreshList();
    VRecycledArcDialog *Dialog() const { return m_dialog; }

private:
    VdbDatabase *m_database = nullptr;
    VRecycledArcDialog *m_dialog = nullptr;
};
