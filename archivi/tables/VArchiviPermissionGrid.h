#pragma once
#include "dedezov_export.h"
#include "VArchiviPermissionItems.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class VdbDatabase;

// One list of rights (VArchiviPermissionItems) as a tree of three levels -
// a header per archive type, under it the type's own rights and a header
// per component, under those the component's rights - with a grant and a
// deny box per line. Ticking a header sets every line below it; the headers
// then show what their lines hold (Analize). The window shows it through a
// model; this class decides what a tick or a row command changes.
class DEDEZOV_EXPORT VArchiviPermissionGrid {
public:
    enum Column { colName = 101, colGrant = 102, colDeny = 103 };
    enum Command { cmdGrantSelected = 32807, cmdDenySelected = 32808 };
    static constexpr unsigned MenuRiga = 8039;

    // A row of the tree: its line of the list, its parent row (-1 at the
    // top) and its child rows in order.
    struct Row {
        int line = -1;
        int parent = -1;
        QList<int> children;
    };

    VArchiviPermissionGrid();

    // Every registered type of code 0..16, then the folder type.
    void LoadPermissionList();
    void LoadPermissionList(int type, int subType);
    void LoadPermissionList(const VArchiviPermissionItems &items);
    void GetPermissionList(VArchiviPermissionItems &items) const { items = m_list; }
    const VArchiviPermissionItems &List() const { return m_list; }
    // Rights of a user or group from the database into the list populated
    // before (rows stay as they are).
    void Load(VdbDatabase &database, const QString &name, bool isUser, long idArchivio);
    void Save(VdbDatabase &database, const QString &name, bool isUser, long idArchivio);
    // No rows and no lines.
    void ResetData();

    const QList<Row> &Rows() const { return m_rows; }
    const QList<int> &TopRows() const { return m_top; }
    // The line of a row; null for a row whose line is not in the list.
    const VArchiviPermissionItem *Line(int row) const;
    // The picture of a row: 0 a right, 1 a component header, a type header
    // type code + 2 for codes up to 16 and 19 above (the folders, 250).
    int OnTreeGetImage(int row) const;
    bool IsGranted(int row) const;
    bool IsDenied(int row) const;

    // Whether the user may tick (off while the entry is privileged, read-only
    // or inherited).
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsEditable() const { return m_editable; }
    // A box ticked or cleared: grant (colGrant) or deny (colDeny); a header
    // passes it on to its lines. False when nothing may change.
    bool SetCheck(int row, int column, bool ticked);
    // Grant or deny on the given rows (the invoking row when none is
    // selected); whether the command is available.
    bool CanCommand(unsigned command, const QList<int> &rows) const;
    bool RunCommand(unsigned command, const QList<int> &rows);

    int IsModified() const { return m_modified; }
    // Sets the flag; returns the previous one. A change is told once.
    int SetModified(int modified);
    void SetOnModified(std::function<void()> told) { m_onModified = std::move(told); }
    // After every change of the values: the window repaints.
    void SetOnChanged(std::function<void()> changed) { m_onChanged = std::move(changed); }
    // After the rows were built again.
    void SetOnReset(std::function<void()> reset) { m_onReset = std::move(reset); }
    // Expires with the grid: a window freed after it must not reach it.
    std::weak_ptr<void> Alive() const { return m_alive; }

private:
    void BuildRows();
    void SetAccess(int line, int access);
    void Changed();

    VArchiviPermissionItems m_list;
    QList<Row> m_rows;
    QList<int> m_top;
    VdbDatabase *m_pDatabase = nullptr;
    QString m_strName;
    int m_modified = 0;
    bool m_editable = false;
    std::function<void()> m_onModified;
    std::function<void()> m_onChanged;
    std::function<void()> m_onReset;
    std::shared_ptr<void> m_alive = std::make_shared<int>(0);
};
