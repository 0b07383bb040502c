#pragma once
#include "VFilterNodeData.h"
#include <QString>
#include <vector>

// One node of the filter pane's tree.
struct VFilterHostNode {
    QString text;
    qint32 data = 0;
    VFilterHostNode *parent = nullptr;
    std::vector<VFilterHostNode *> children;
    // Position among the siblings; the parent renumbers its children when
    // one was inserted before others or removed.
    int row = 0;
    bool rowsDirty = false;
    bool bold = false;
    bool expanded = false;
    bool hasData = false;
    VFilterNodeData d;
};
