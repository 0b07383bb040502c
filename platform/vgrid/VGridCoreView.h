#pragma once
#include "vgrid_export.h"

// What a grid engine tells the window that shows it. Rows count from 1; the
// Qt model turns the calls into its begin/end notifications, so every change
// of the rows is announced before and after it is made.
class VGRID_EXPORT VGridCoreView {
public:
    virtual ~VGridCoreView() = default;
    virtual void GridRowsAboutToInsert(int row, int count) = 0;
    virtual void GridRowsInserted() = 0;
    virtual void GridRowsAboutToRemove(int row, int count) = 0;
    virtual void GridRowsRemoved() = 0;
    virtual void GridAboutToReset() = 0;
    virtual void GridReset() = 0;
    // A cell, a row (col -1) or everything (row 0) must be painted again.
    virtual void GridRedraw(int row, int col) = 0;
    virtual void GridColumnsChanged() = 0;
    // The titles of the columns changed (nothing else about them).
    virtual void GridHeaderChanged() {}
    virtual void GridFocusChanged(int row, int col) = 0;
    virtual void GridSelectionChanged() = 0;
    // The open editor is dropped without storing, or opened on the focus.
    virtual void GridEditUndo() = 0;
    // Hands the open editor's value to the grid; false when it was refused.
    virtual bool GridCommitEdit() = 0;
    virtual void GridEditBegin() = 0;
    // The engine is being destroyed: the window must not reach it again.
    virtual void GridDestroyed() {}
};
