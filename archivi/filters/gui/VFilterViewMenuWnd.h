#pragma once
#include "VCmdTarget.h"
#include "VFilterItemHost.h"
#include <QWidget>

class VFilterViewModel;

// The hidden window whose command route a node's menu follows while it
// shows: the states and commands go to the node's filter item.
class VFilterViewMenuWnd : public QWidget, public VCmdTarget {
    Q_OBJECT
public:
    VFilterViewMenuWnd(VFilterViewModel *model, VFilterNode node, QWidget *parent);
    bool OnCmdMsg(int id, VCmdUI *update) override;

private:
    VFilterViewModel *m_model;
    VFilterNode m_node;
};
