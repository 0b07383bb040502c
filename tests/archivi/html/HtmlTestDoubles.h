#pragma once
#include "VCommandTarget.h"
#include "VHelpViewer.h"

#include <QList>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>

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

// The result of a script run in the page (as text), once it answered.
inline QString evaluate(QWebEnginePage *page, const QString &script)
{
    QString result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &v) {
        result = v.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return result;
}
