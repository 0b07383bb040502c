#pragma once
#include "VCmdTarget.h"
#include "VDockingPaneFrameMessageTarget.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

struct VRuntimeClass;

// The views of the demo frames, filled with a few items of a price list.

// The main view of a frame: a description; it notes the frame messages it
// hears (object property "heard") and handles copy.
class DemoDescriptionView : public QTextEdit, public VDockingPaneFrameMessageTarget, public VCmdTarget {
    Q_OBJECT
public:
    DemoDescriptionView();
    long OnFrameMessage(unsigned message, long wParam, void *lParam) override;
    bool OnCmdMsg(int id, VCmdUI *update) override;
    const QStringList &Heard() const { return m_heard; }
    static const VRuntimeClass Class;

private:
    QStringList m_heard;
};

class DemoChaptersView : public QTreeWidget {
    Q_OBJECT
public:
    DemoChaptersView();
    static const VRuntimeClass Class;
};

class DemoArticlesView : public QListWidget {
    Q_OBJECT
public:
    DemoArticlesView();
    static const VRuntimeClass Class;
};

class DemoNotesView : public QPlainTextEdit {
    Q_OBJECT
public:
    DemoNotesView();
    static const VRuntimeClass Class;
};

class DemoPricesView : public QTableWidget {
    Q_OBJECT
public:
    DemoPricesView();
    static const VRuntimeClass Class;
};
