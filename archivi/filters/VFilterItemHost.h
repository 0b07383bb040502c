#pragma once
#include "dedezov_export.h"
#include <QString>
#include <QtGlobal>

// A node of the filter pane as the items see it: an opaque handle that only
// the pane interprets; 0 is no node.
using VFilterNode = quintptr;

// What a filter item needs of the pane that shows it. The pane implements it;
// items never see a widget, so their logic runs and is tested without one.
class DEDEZOV_EXPORT VFilterItemHost {
public:
    // Text colours of nodes: 255 is red as the pane's colour value, -1 the
    // pane's own colour.
    static constexpr qint32 ColorApplied = 255;
    static constexpr qint32 ColorDefault = -1;

    // The change protocol: the pane tells its site to reload its rows.
    virtual void OnFilterChange() = 0;
    // Whether the pane has a site window (the owner that reloads its rows).
    virtual bool HasSite() const = 0;

    virtual QString GetItemText(VFilterNode node) const = 0;
    // The node's item data: the id of the record or choice it stands for.
    virtual qint32 GetItemData(VFilterNode node) const = 0;
    virtual VFilterNode GetChildItem(VFilterNode node) const = 0;
    virtual VFilterNode GetNextSiblingItem(VFilterNode node) const = 0;
    virtual int GetCheck(VFilterNode node) const = 0;
    virtual void SetItemColor(VFilterNode node, qint32 color) = 0;
    virtual void SetItemExtraText(VFilterNode node, const QString &text) = 0;
    virtual void DeleteItem(VFilterNode node) = 0;

protected:
    ~VFilterItemHost() = default;
};
