#pragma once
// An archive as the frame manager sees it: a manager whose permission test
// answers from a list of granted rights, like the archive's rights list.
#include "VArchiviComponents.h"
#include "VDockingPaneFrameManager.h"

#include <QList>
#include <QPair>
#include <QSet>

class FakeArchive : public VDockingPaneFrameManager {
public:
    // Grants the right to see on every enabled component.
    void GrantComponents(const VArchiviComponents &components)
    {
        for (int code : components.GetCodes())
            m_granted.insert({RightShow, code});
    }
    void Grant(int right, int id) { m_granted.insert({right, id}); }

    bool IsPermission(int right, int permissionId) override
    {
        m_asked << permissionId;
        return m_granted.contains({right, permissionId});
    }
    void OnShowFrame(long id) override { m_shown << id; }

    QSet<QPair<int, int>> m_granted;
    QList<int> m_asked;
    QList<long> m_shown;
};
