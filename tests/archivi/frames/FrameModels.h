#pragma once
// A frame of windows without widgets: the frame logic over fake views, fake
// nested frames and fake panes, so that building, layouts, commands and the
// switching of frames run without a screen.
//
// Frame table (menu 800: "Articoli", "Voci"):
//   10 Articoli  central view, pane 201, tab group 32210 {202, 203, 204 hidden},
//                pane 205 without command, optional pane 206, pane 207 {99},
//                nested frame 208 (710) {209, 210}, link 32220 to frame 11;
//                layout version 2, resource 700
//   11 Voci      pane 301; link 32320 (hidden at start) to frame 10
//   12 Altro     pane 401, no links
#include "FakeDocking.h"
#include "VDockingPaneFrameBaseModel.h"
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VDockingPaneFrameModel.h"
#include "VDockingPaneManagerModel.h"
#include "VRuntimeClass.h"

#include <QObject>
#include <QStringList>

namespace framemodels {

using P = VDockingPaneFramePaneInfo;

const VResourceLanguage *module();

inline const VRuntimeClass viewClass{"CentralView", nullptr, nullptr};
inline const VRuntimeClass listClass{"List", nullptr, nullptr};
inline const VRuntimeClass tabAClass{"TabA", nullptr, nullptr};
inline const VRuntimeClass tabBClass{"TabB", nullptr, nullptr};
inline const VRuntimeClass tabCClass{"TabC", nullptr, nullptr};
inline const VRuntimeClass fixedClass{"Fixed", nullptr, nullptr};
inline const VRuntimeClass optionalClass{"Optional", nullptr, nullptr};
inline const VRuntimeClass refusedClass{"Refused", nullptr, nullptr};
inline const VRuntimeClass nestedViewClass{"NestedView", nullptr, nullptr};
inline const VRuntimeClass nestedListClass{"NestedList", nullptr, nullptr};
inline const VRuntimeClass otherClass{"Other", nullptr, nullptr};

inline const qint32 perm99[] = {99, 0};

extern VDockingPaneFrameInfo infoA;
extern VDockingPaneFrameInfo infoB;

inline P panesA[] = {
    {P::Head, 0, nullptr, {2, 0, 0, 0}, 0, 0, 0, 700, 0, nullptr, nullptr},
    {P::Pane, P::CentralViewPaneID, &viewClass, {0, 0, 0, 0}, 0, 0, 1, 0, 0, nullptr, nullptr},
    {P::Pane, 201, &listClass, {0, 0, 180, 200}, 0, 0, 1, 32201, 0, nullptr, nullptr},
    {P::TabBegin, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 32210, 0, nullptr, nullptr},
    {P::Pane, 202, &tabAClass, {0, 0, 200, 150}, 3, 0, 1, 32202, 0, nullptr, nullptr},
    {P::Pane, 203, &tabBClass, {0, 0, 200, 150}, 3, 0, 1, 32203, 0, nullptr, nullptr},
    {P::Pane, 204, &tabCClass, {0, 0, 200, 150}, 3, 0, 0, 32204, 0, nullptr, nullptr},
    {P::TabEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Pane, 205, &fixedClass, {0, 0, 100, 100}, 1, 201, 1, 0, 0, nullptr, nullptr},
    {P::OptionalPane, 206, &optionalClass, {0, 0, 100, 100}, 1, 0, 1, 32206, 0, nullptr, nullptr},
    {P::Pane, 207, &refusedClass, {0, 0, 100, 100}, 1, 0, 1, 32207, 0, perm99, nullptr},
    {P::FrameBegin, 208, nullptr, {0, 0, 250, 250}, 1, 0, 1, 710, 0, nullptr, nullptr},
    {P::Pane, 209, &nestedViewClass, {0, 0, 100, 100}, 2, 0, 1, 32209, 0, nullptr, nullptr},
    {P::Pane, 210, &nestedListClass, {0, 0, 100, 100}, 3, 0, 1, 32211, 0, nullptr, nullptr},
    {P::FrameEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Link, 0, nullptr, {0, 0, 300, 120}, 3, 0, 1, 32220, 0, nullptr, &infoB},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

inline P panesB[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 701, 0, nullptr, nullptr},
    {P::Pane, 301, &otherClass, {0, 0, 150, 150}, 0, 0, 1, 32301, 1, nullptr, nullptr},
    {P::Link, 0, nullptr, {0, 0, 200, 100}, 1, 0, 0, 32320, 0, nullptr, &infoA},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

inline P panesC[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 702, 0, nullptr, nullptr},
    {P::Pane, 401, &otherClass, {0, 0, 150, 150}, 0, 0, 1, 32401, 0, nullptr, nullptr},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

inline VDockingPaneFrameInfo infoA{module(), panesA, nullptr};
inline VDockingPaneFrameInfo infoC{module(), panesC, nullptr};
inline VDockingPaneFrameInfo infoB{module(), panesB, nullptr};

inline const VDockingPaneFrameManagerInfo table[] = {
    {-1, 0, module(), 800, nullptr, 0, 0},
    {10, 0, nullptr, 0, &infoA, 0, 1},
    {11, 0, nullptr, 0, &infoB, 0, 1},
    {12, 0, nullptr, 0, &infoC, 0, 1},
    {-1, 0, nullptr, 0, nullptr, 0, 0},
};

// A view that records the frame messages it hears; answer is its reply.
class View : public QObject, public VDockingPaneFrameMessageTarget {
public:
    View(const QString &name, int controlId) : m_controlId(controlId) { setObjectName(name); }
    long OnFrameMessage(unsigned message, long wParam, void *) override
    {
        m_heard << Name(message) + QStringLiteral(" %1").arg(wParam);
        return m_answer;
    }
    static QString Name(unsigned message);

    int m_controlId;
    long m_answer = 0;
    QStringList m_heard;
};

// A nested or help frame: its own fake panes.
class NestedFrame : public QObject, public VDockingPaneFrameBaseModel {
public:
    FakePanes m_panes;
    bool m_help = false;
};

class TestPaneManager;

// The frame: fake windows for every class, fake nested frames, fake panes
// that ask their frame for their window as the real ones do.
class TestFrame : public VDockingPaneFrameModel {
public:
    explicit TestFrame(TestPaneManager *owner) : m_owner(owner) {}
    ~TestFrame() override;

    bool CreateWindow() override;
    void DestroyWindow() override;
    VDockingPaneFrameBaseModel *CreateNestedFrame(const P *entry, const VDockingPaneFrameInfo &description,
                                                  VDockingPaneFrameBaseModel *parent, bool help) override;
    QObject *CreatePaneWindow(const P *entry, VDockingPaneFrameBaseModel *parent, int controlId) override;
    QObject *WindowOf(VDockingPaneFrameBaseModel *frame) const override { return dynamic_cast<QObject *>(frame); }
    bool IsViewWindow(QObject *window) const override { return dynamic_cast<View *>(window) != nullptr; }
    bool CreateCommandBars(VDockingPaneFrameBaseModel *) override { return true; }
    void CreatePaneManager(VDockingPaneFrameBaseModel *frame) override;
    void *GetCommandBars(VDockingPaneFrameBaseModel *frame) const override { return frame; }
    void ContextMenu(VDockingPaneFrameBaseModel *frame, int, int) override { m_menus << frame; }
    void SendMainWindowCommand(int id) override { m_mainWindowCommands << id; }
    void GetWindowRect(int &l, int &t, int &r, int &b) const override
    {
        l = 0;
        t = 0;
        r = 640;
        b = 480;
    }

    // Neither class has a meta-object of its own: found by name and by type.
    View *view(const char *name) const
    {
        return dynamic_cast<View *>(m_root.findChild<QObject *>(QString::fromLatin1(name)));
    }
    NestedFrame *nested() const
    {
        for (QObject *child : m_root.children()) {
            if (auto *n = dynamic_cast<NestedFrame *>(child))
                return n;
        }
        return nullptr;
    }

    TestPaneManager *m_owner;
    QObject m_root; // owns every window of the frame
    FakePanes m_panes;
    bool m_built = false;
    QList<VDockingPaneFrameBaseModel *> m_menus;
    QList<int> m_mainWindowCommands;
};

// The application's pane manager: the model over fake panes and a fake view.
class TestPaneManager : public FakePanesOf<VDockingPaneManagerModel> {
public:
    ~TestPaneManager() override { DetachAll(); }
    VAbstractDockingPaneFrame *NewFrame() override { return new TestFrame(this); }
    VAbstractDockingPaneFrame *GetViewWindow() const override { return m_viewWindow; }
    void SetViewWindow(VAbstractDockingPaneFrame *frame) override { m_viewWindow = frame; }
    void SetPaneIconFromRibbon(QObject *, long, long) override {}
    void ShowInView(VAbstractDockingPaneFrame *frame) override
    {
        m_viewWindow = frame;
        m_log << QStringLiteral("in view %1").arg(frame ? frame->GetID() : 0);
    }
    void ShowViewText(const QString &text) override { m_text = text; }

    VAbstractDockingPaneFrame *m_viewWindow = nullptr;
    QString m_text;
    int m_framesAlive = 0;

protected:
    // A frame pane asks its manager for its frame, as the host forwards it.
    void OnCreated(FakePane *pane) override;
};

// An archive whose rights refuse permission 99.
class TestManager : public VDockingPaneFrameManager {
public:
    bool IsPermission(int, int permissionId) override { return permissionId != 99; }
};

// The demo table bound to a fresh application pane manager; the archive's
// layout name is "Elenco".
struct ArchiveWindow {
    TestPaneManager pm;
    TestManager manager;
    ArchiveWindow()
    {
        manager.SetLayoutName(QStringLiteral("Elenco"));
        manager.InitFrameManager(nullptr, nullptr, nullptr, &pm, table);
    }
    ~ArchiveWindow() { manager.Close(); }
    TestFrame *frame(long id) const { return static_cast<TestFrame *>(manager.GetFrame(id)); }
};

} // namespace framemodels
