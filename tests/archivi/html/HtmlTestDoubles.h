#pragma once
#include "VCommandTarget.h"
#include "VHelpViewer.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// A command target that records the commands it runs (all handled and
// enabled).
struct RecordingTarget : VCommandTarget {
    QList<int> run;
    bool OnUpdateCommand(int, bool &enabled) override
    {
        enabled = true;
        return true;
    }
    void OnCommand(int id) override { run.append(id); }
};

// A help viewer that records the pages shown and the texts searched.
struct RecordingViewer : VHelpViewer {
    QList<QUrl> shown;
    QStringList found;
    int ShowPage(const QUrl &page) override
    {
        shown.append(page);
        return 1;
    }
    int FindText(const QUrl &, const QString &text) override
    {
        found.append(text);
        return 1;
    }
};
