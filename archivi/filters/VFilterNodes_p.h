#pragma once
#include "VFilterItem.h"
#include <QString>
#include <functional>

// Pane nodes shared by the kinds whose top node is an editable combo with
// the no-value choice as its only entry (one number, one date).

// The top node becomes the combo; then LoadData.
void VFilterSingleCreate(VFilterItem &item);
// The top node's box from applied, the combo on the no-value entry or the value.
void VFilterSingleLoad(VFilterItem &item, int applied, int noValue, const QString &valueText);
// A value committed in the combo: commit(entry, text) takes it (entry 0 is
// the no-value choice); a text it refuses shows the message and the edit is
// refused. Otherwise the filter is applied and the owner told.
int VFilterSingleEdit(VFilterItem &item, VFilterNode node, const std::function<bool(int, const QString &)> &commit,
                      const QString &message);
// The top node's box: applied follows it and the owner is told.
int VFilterSingleButton(VFilterItem &item, VFilterNode node, int &applied);

// Drags one record written by serialize under the format, offering a copy.
class VDataSource;
void VFilterDragRecord(unsigned format, const std::function<void(VDataSource &)> &serialize);

// A message box of the filters (a value that cannot be read).
void VFilterMessage(const QString &text);
