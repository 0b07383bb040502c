#pragma once
#include "dedezov_export.h"

#include <QModelIndex>

class QAbstractItemModel;

// The first item below `start` (an invalid start: the whole tree) whose
// data under `role` is `data`; each level is looked at before the items
// below it, and `start` itself is not compared. Invalid when none. The walk
// keeps its own stack, so that a deep tree cannot exhaust the call stack.
DEDEZOV_EXPORT QModelIndex TreeFindData(const QAbstractItemModel &tree, const QModelIndex &start, long data, int role = Qt::UserRole);
