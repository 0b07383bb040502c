#pragma once
#include "VGridView.h"

#include "VGridCore.h"

#include <QItemSelectionModel>

// The selection of a grid view: before the current row changes, the engine
// is asked to let the focus go (it stores the row it leaves); when it
// refuses, the current row and the selection stay as they are.
class VGridSelectionModel_p : public QItemSelectionModel {
public:
    explicit VGridSelectionModel_p(VGridView *view)
        : QItemSelectionModel(view->model(), view)
        , m_view(view)
    {
    }

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        if (!m_view->m_syncing) {
            const int row = index.isValid() ? index.row() + 1 : VGridCore::rowNone;
            if (row != m_view->CurrentRow() || index.column() != currentIndex().column()) {
                m_view->m_syncing = true;
                const int ok = m_view->Core()->MoveFocus(row, index.isValid() ? index.column() : -1);
                m_view->m_syncing = false;
                if (!ok) {
                    m_refused = true;
                    return;
                }
            }
        }
        m_refused = false;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override
    {
        // A selection that comes with a refused move of the focus waits.
        if (m_refused && !m_view->m_syncing)
            return;
        QItemSelectionModel::select(selection, command);
    }
    using QItemSelectionModel::select;

private:
    VGridView *m_view;
    bool m_refused = false;
};
