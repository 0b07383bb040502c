#pragma once
#include "vgrid_gui_export.h"
#include "VGridCoreView.h"

#include <QAbstractTableModel>
#include <functional>

class VGridCore;

// The Qt model of a grid engine: rows and columns as the engine has them,
// values through its exchanges (nothing is copied). Changes the engine
// announces become the model's notifications.
class VGRID_GUI_EXPORT VGridModel : public QAbstractTableModel, public VGridCoreView {
    Q_OBJECT
public:
    // Extra roles: the tree word of a row (first column), the column kind.
    enum Role { TreeRole = Qt::UserRole + 1, KindRole, NullRole };

    explicit VGridModel(VGridCore *core, QObject *parent = nullptr);
    ~VGridModel() override;

    VGridCore *Core() const { return m_core; }
    // What the view does when the engine wants the open editor's value.
    void SetCommitEdit(std::function<bool()> commit) { m_commit = std::move(commit); }
    bool LastSetDataAccepted() const { return m_lastAccepted; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void GridRowsAboutToInsert(int row, int count) override;
    void GridRowsInserted() override;
    void GridRowsAboutToRemove(int row, int count) override;
    void GridRowsRemoved() override;
    void GridAboutToReset() override;
    void GridReset() override;
    void GridRedraw(int row, int col) override;
    void GridColumnsChanged() override;
    void GridHeaderChanged() override;
    void GridFocusChanged(int row, int col) override;
    void GridSelectionChanged() override;
    void GridEditUndo() override;
    bool GridCommitEdit() override;
    void GridEditBegin() override;
    void GridDestroyed() override;

signals:
    void focusMoved(int row, int col);
    void selectionCleared();
    void editUndone();
    void editBegun();

private:
    VGridCore *m_core;
    std::function<bool()> m_commit;
    bool m_lastAccepted = true;
    int m_resetDepth = 0;
};
