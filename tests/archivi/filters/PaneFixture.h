#pragma once
#include "VCmdTarget.h"
#include "VFilterViewModel.h"
#include <QList>

// The owner of a filter pane: counts the commands the pane sends it.
struct CountingSite : VCmdTarget {
    bool OnCmdMsg(int id, VCmdUI *update) override
    {
        if (update)
            return false;
        commands.append(id);
        if (onCommand)
            onCommand(id);
        return true;
    }
    int count(int id) const { return int(commands.count(id)); }
    QList<int> commands;
    std::function<void(int)> onCommand;
};

// A filter pane without a window, with a counting owner.
struct TestPane : VFilterViewModel {
    TestPane() { SetSite(&site); }
    // A plain check-box node.
    VFilterNode add(const QString &text, VFilterNode parent = 0, qint32 data = 0)
    {
        return InsertItem(text, parent, data, -1, ButtonCheck, EditPlain);
    }
    int changes() const { return site.count(CmdFilterUpdate); }
    CountingSite site;
};
