#pragma once
// Windows of an archive as a program shows them, for the tests of what runs
// in its frames (widget tests only).
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneSection.h"
#include "VDockingPaneSectionWnd.h"
#include "VResourceLanguage.h"
#include "VRuntimeClass.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <memory>

// The frame table of one frame (id 1) with the pane list given, whose
// resources are those of the module named. Kept for the test's life.
struct FrameTestTable {
    VResourceLanguage module;
    VDockingPaneFrameInfo info;
    VDockingPaneFrameManagerInfo table[3];
    FrameTestTable(const QString &moduleName, VDockingPaneFramePaneInfo *panes)
        : module(moduleName), info{&module, panes, nullptr},
          table{{-1, 0, &module, 0, nullptr, 0, 0}, {1, 0, nullptr, 0, &info, 0, 1}, {-1, 0, nullptr, 0, nullptr, 0, 0}}
    {
    }
    FrameTestTable(const FrameTestTable &) = delete;
    FrameTestTable &operator=(const FrameTestTable &) = delete;
};

// The program's window: the pane manager, the section list in a pane on the
// left and the archive's frame 1 in the view area. It closes the archive
// when it goes.
struct FrameTestHost : QMainWindow {
    VDockingPaneFrameManager &archive;
    std::unique_ptr<VDockingPaneManagerWnd> panes;
    FrameTestHost(VDockingPaneFrameManager &a, const VDockingPaneFrameManagerInfo *table) : archive(a)
    {
        panes = std::make_unique<VDockingPaneManagerWnd>(this);
        auto *dock = new QDockWidget(QStringLiteral("Sezioni"), this);
        VDockingPaneSection *section = VDockingPaneSectionWnd::CreateSection(dock, 1000, -1);
        dock->setWidget(dynamic_cast<QWidget *>(section->GetSectionWnd()));
        addDockWidget(Qt::LeftDockWidgetArea, dock);
        archive.InitFrameManager(nullptr, nullptr, section, panes.get(), table);
        archive.PopulateSection(section);
        archive.SelectFrame(1);
        resize(1000, 600);
    }
    ~FrameTestHost() override { archive.Close(); }
};

// The archive's own view in a frame: a label.
struct FrameTestDescriptionView : QLabel {
    FrameTestDescriptionView() { setText(QStringLiteral("Computo metrico")); }
    static const VRuntimeClass &Class()
    {
        static const VRuntimeClass c{"FrameTestDescriptionView", [] { return static_cast<QObject *>(new FrameTestDescriptionView); },
                                     nullptr};
        return c;
    }
};

// Clicks the frame's toolbar button of a command.
inline void ClickFrameCommand(QWidget *frame, int command)
{
    for (QToolBar *bar : frame->findChildren<QToolBar *>()) {
        if (QAction *a = bar->findChild<QAction *>(QStringLiteral("cmd%1").arg(command))) {
            QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
            return;
        }
    }
    QFAIL("no button for the command");
}
