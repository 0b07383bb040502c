#pragma once
#include "vgrid_gui_export.h"
#include <QPointer>
#include <QTreeView>

class QMenu;
class VGridCore;
class VGridDataObject;
class VGridModel;
class QMimeData;

// The window of a grid: a flat QTreeView over the engine's rows (a tree
// grid draws its own indentation in the first column), one delegate per
// column kind, row and header menus from the engine's commands, the
// clipboard and drag and drop of rows.
//
// The engine decides whether the focus may leave a row: the view asks it
// before the current row changes, so that a refused edit or a refused save
// keeps the selection where it is.
class VGRID_GUI_EXPORT VGridView : public QTreeView {
    Q_OBJECT
public:
    explicit VGridView(VGridCore *core, QWidget *parent = nullptr);
    ~VGridView() override;

    using QTreeView::edit;
    VGridCore *Core() const { return m_core; }
    VGridModel *Model() const { return m_model; }

    // Column widths and hidden columns as the engine has them (after a
    // layout was loaded, or columns were added).
    void ApplyColumns();
    // Widths into the engine, then the layout into the settings.
    void SaveLayout();
    // Hands the open editor's value to the engine: false when refused.
    bool CommitEditor();
    // A row or header command of the engine, and the clipboard commands.
    void RunCommand(int id, int row);
    QMenu *CreateRowMenu(int row, QWidget *parent);
    QMenu *CreateHeadMenu(int col, QWidget *parent);

    static QMimeData *ToMime(const VGridDataObject &data);
    static void FromMime(const QMimeData *mime, VGridDataObject &data);
    // Self-sizing widths: the room shared in proportion to the base widths,
    // no column below its floor (its title); columns at their floor leave
    // the rest to the others.
    static QList<int> FitWidths(const QList<int> &bases, const QList<int> &floors, int room);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // An editor was opened on the current cell (a derived view adds to it).
    virtual void OnEditorCreated(QWidget *editor) { Q_UNUSED(editor); }

private:
    void OnFocusMoved(int row, int col);
    void SyncSelection();
    void SetupDelegates();
    // Columns marked to size themselves share the room the others leave,
    // in proportion to their widths.
    void FitColumns();
    int CurrentRow() const;

    VGridCore *m_core;
    VGridModel *m_model;
    QPointer<QWidget> m_editor;
    bool m_syncing = false;
    bool m_fitting = false;
    friend class VGridSelectionModel_p;
};
