#pragma once
#include "dedezov_export.h"
#include "VDockingPaneRect.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class QObject;
class VAbstractDockingPane;
class VAbstractDockingPaneFrame;
class VAbstractDockingPaneManager;
class VDockingPaneSection;
struct VDockingPaneFrameInfo;
struct VDockingPaneFrameManagerInfo;
struct VDockingPaneFramePaneInfo;
struct VDockingPaneNotify;
struct VRuntimeClass;

// Owns the frames of one archive: its frame table, the frames built on first
// use, data kept per frame, and the answers on which panes and menu commands
// the archive's rights offer. Every archive object is one; an archive chained
// to another takes that one as super manager and then shares its table,
// frames, frame data, ribbon bar and pane manager, so that one frame exists
// per description across the chain. With no pane manager the manager is
// detached: everything works but no frame is built.
class DEDEZOV_EXPORT VDockingPaneFrameManager {
public:
    using FrameMap = QHash<const VDockingPaneFrameInfo *, VAbstractDockingPaneFrame *>;
    using FrameDataMap = QHash<const VDockingPaneFrameInfo *, void *>;

    // The right to see, asked of every permission id of panes and commands.
    static constexpr int RightShow = 5;

    VDockingPaneFrameManager();
    virtual ~VDockingPaneFrameManager();

    VDockingPaneFrameManager(const VDockingPaneFrameManager &) = delete;
    VDockingPaneFrameManager &operator=(const VDockingPaneFrameManager &) = delete;

    // Binds the manager; head is the table's head entry (the table starts
    // after it). The old pane manager is left first.
    virtual void InitFrameManager(QObject *document, QObject *ribbonBar, VDockingPaneSection *section,
                                  VAbstractDockingPaneManager *paneManager,
                                  const VDockingPaneFrameManagerInfo *head);
    virtual void SetSuperFrameManager(VDockingPaneFrameManager *superManager);
    virtual void PopulateSection(VDockingPaneSection *section);
    // Whether the right is granted on the permission id; all by default.
    virtual bool IsPermission(int right, int permissionId);
    virtual bool OnCanShowPane(const VDockingPaneFrameInfo *info, const VDockingPaneFramePaneInfo *entry);
    virtual bool OnCanShowMenu(const VDockingPaneFrameInfo *info, long commandId);
    virtual QString OnGetFrameName(const VDockingPaneFrameManagerInfo *entry);
    // Called after every ShowFrame.
    virtual void OnShowFrame(long id);

    // Frame table -------------------------------------------------------
    const VDockingPaneFrameManagerInfo *GetFrameManagerInfo() const { return m_frameTable; }
    VDockingPaneFrameManager *GetSuperFrameManager() const { return m_superManager; }
    VDockingPaneFrameManager *GetRootFrameManager();
    const VDockingPaneFrameManager *GetRootFrameManager() const;
    VDockingPaneFrameInfo *GetFrameInfo(long id) const;
    // Id of the entry with that description; -1 when absent.
    long GetFrameID(const VDockingPaneFrameInfo *info) const;
    QString GetFrameName(const VDockingPaneFrameInfo *info) const;
    // Name of a table entry from the menu its table's head names.
    static QString GetFrameName(const VDockingPaneFrameManagerInfo *entry);
    QString GetRootFrameName(long id) const;
    bool CanShowFrame(const VDockingPaneFrameManagerInfo *entry);
    void SelectFrame(long id);
    // Key under which the arrangement around a frame in the view area is
    // stored: layout name, frame id and the layout version of its head entry.
    QString GetFrameLayoutKey(long id) const;

    QObject *GetDocument() const { return m_document; }
    QObject *GetRibbonBar() const;
    VAbstractDockingPaneManager *GetPaneManager() const;
    VDockingPaneSection *GetSection() const { return m_section; }
    void SetLayoutName(const QString &name) { m_layoutName = name; }
    QString GetLayoutName() const { return m_layoutName; }
    void SetCanDockingLock(int canLock) { m_canDockingLock = canLock; }
    int GetCanDockingLock() const { return m_canDockingLock; }

    // Frames -------------------------------------------------------------
    const FrameMap &GetMapFrame() const;
    VAbstractDockingPaneFrame *GetFrame(const VDockingPaneFrameInfo *info) const;
    VAbstractDockingPaneFrame *GetFrame(long id) const;
    QObject *GetView(const VDockingPaneFrameInfo *info, const VRuntimeClass *viewClass) const;
    void SetTitle(const VDockingPaneFrameInfo *info, const VRuntimeClass *viewClass, const QString &title);
    VAbstractDockingPaneFrame *CreateFrame(long id);
    void ShowFrame(long id);
    void ShowFrame(const VDockingPaneFrameInfo *info);
    VAbstractDockingPane *ShowFramePane(long id, const VDockingPaneRect &rect, int direction, long neighbourId);
    VAbstractDockingPane *ShowFramePane(long id, long neighbourId);
    VAbstractDockingPane *ShowFramePane(const VDockingPaneFrameInfo *info, const VDockingPaneFrameInfo *neighbour);
    void ToggleFramePane(long id, long neighbourId);
    void ToggleFramePane(const VDockingPaneFrameInfo *info, const VDockingPaneFrameInfo *neighbour);
    void CloseFramePane(long id);
    void CloseFramePane(const VDockingPaneFrameInfo *info);
    int IsFrameVisible(long id) const;
    int IsFrameVisible(const VDockingPaneFrameInfo *info) const;
    void ToggleAutoHide(long id);
    void ToggleAutoHide(const VDockingPaneFrameInfo *info);
    void ToggleDocking(long id);
    void ToggleDocking(const VDockingPaneFrameInfo *info);
    void DestroyFrame(long id);
    // Destroys every frame so that each is built again when next shown.
    void InitShowFrame(int);
    // Marks hidden the panes of a newly built frame that the rights refuse.
    void InitShowFrame(VAbstractDockingPaneFrame *frame);
    // Does the block that starts at the entry offer any pane the rights allow?
    bool CanShowPane(const VDockingPaneFrameInfo *info, const VDockingPaneFramePaneInfo *entry);
    bool CanShowMenu(const VDockingPaneFrameInfo *info, long commandId, VAbstractDockingPaneFrame *frame);
    // Stores the value only when none is stored for the description yet.
    void SetFrameData(const VDockingPaneFrameInfo *info, void *data);
    void SetFrameData(long id, void *data);
    void *GetFrameData(const VDockingPaneFrameInfo *info) const;
    void *GetFrameData(long id) const;

    // Notifications -------------------------------------------------------
    void OnDestroyFrame(VAbstractDockingPaneFrame *frame);
    long OnDockingPaneNotify(unsigned code, VDockingPaneNotify &data);
    void DetachPaneManager();
    void Close();

    // Settings read by the pane notifications: the splitter lock refuses
    // docking actions on frame panes, the destroy option destroys a frame
    // whose pane is closed. Installed at start-up; both off until then.
    using SettingFunction = bool (*)();
    static void SetSplitterSettings(SettingFunction getLock, SettingFunction getDestroy);
    static bool GetSplitterLock();
    static bool GetSplitterDestroy();

private:
    const VDockingPaneFrameManagerInfo *FindEntry(long id) const;
    bool CanShowPane(const VDockingPaneFrameInfo *info, const VDockingPaneFramePaneInfo *entry,
                     QList<const VDockingPaneFrameInfo *> &linkPath);
    bool IsViewFrameID(long id) const;
    VAbstractDockingPane *FindOpenPane(long id) const;
    void DestroyFrames(FrameMap frames);

    VAbstractDockingPaneManager *m_paneManager = nullptr;
    VDockingPaneFrameManager *m_superManager = nullptr;
    VDockingPaneSection *m_section = nullptr;
    QObject *m_document = nullptr;
    QObject *m_ribbonBar = nullptr;
    FrameMap m_frames;
    // Frames this manager built (they call it back when destroyed); a chained
    // manager's frames live in its root's map.
    QSet<VAbstractDockingPaneFrame *> m_createdFrames;
    const VDockingPaneFrameManagerInfo *m_frameTable = nullptr;
    FrameDataMap m_frameData;
    int m_canDockingLock = 1;
    QString m_layoutName;
};
