// Windows of the docking-pane frames: the demo host with its frames, the
// section control in its three presentations, a pane dialog and the pane
// menu.
#include "Gallery.h"

#include "DemoFrameTable.h"
#include "DemoFramesHost.h"
#include "VCmdTarget.h"
#include "VDockingPaneDialog.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneSection.h"
#include "VDockingPaneSectionWnd.h"
#include "VDockingPaneHelpView.h"
#include "VDHtmlView.h"
#include "VRegistry.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// A section control bound to the demo archive, without a window to show
// frames in.
class SectionSample : public QWidget {
public:
    explicit SectionSample(int style)
    {
        m_archive.InitFrameManager(nullptr, nullptr, nullptr, nullptr, demoframes::Head());
        VDockingPaneSection *section = VDockingPaneSectionWnd::CreateSection(this, 1000, style);
        auto *widget = dynamic_cast<QWidget *>(section->GetSectionWnd());
        widget->setObjectName(QStringLiteral("section"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(widget);
        section->Populate(&m_archive);
        section->SelectSection(1);
    }

private:
    VDockingPaneFrameManager m_archive;
};

GalleryRegistrar host({QStringLiteral("frames-demo-host"), QSize(1000, 680),
                       {"sections", "VDockingPaneSectionTaskPanel", "frame1", "description", "chapters", "articles",
                        "nested104", "prices", "pane101", "pane102", "pane103", "pane104", "toolbar601"},
                       [](GalleryContext &) -> QWidget * { return new DemoFramesHost(1); }});

// Frame 1 locked beside the view area while frame 2 is shown.
GalleryRegistrar locked({QStringLiteral("frames-demo-host-locked"), QSize(1000, 680), {"frame1", "frame2", "pane1"},
                         [](GalleryContext &) -> QWidget * {
                             // The help pane on its activity page, as a user finds it.
                             VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("HelpShow"), 0);
                             auto *demo = new DemoFramesHost(1);
                             demo->resize(1000, 680);
                             demo->GetArchive()->GetFrame(1);
                             if (auto *target = dynamic_cast<VCmdTarget *>(demo))
                                 target->OnCmdMsg(demoframes::DockingLock, nullptr);
                             demo->GetArchive()->SelectFrame(2);
                             demo->show();
                             // The help page loads on its own time.
                             GallerySettle([demo] {
                                 auto *pane = demo->findChild<VDockingPaneHelpView *>();
                                 return pane && pane->View()->IsLoaded();
                             });
                             return demo;
                         }});

GalleryRegistrar tree({QStringLiteral("frames-section-tree"), QSize(240, 360), {"section"},
                       [](GalleryContext &) -> QWidget * { return new SectionSample(0); }});

GalleryRegistrar tasks({QStringLiteral("frames-section-taskpanel"), QSize(240, 420), {"section", "group1", "group3"},
                        [](GalleryContext &) -> QWidget * { return new SectionSample(1); }});

// The shortcut bar holds no window of its own below its caption: the frame
// it selects shows in the archive window beside it, as here.
GalleryRegistrar shortcuts({QStringLiteral("frames-section-shortcutbar"), QSize(1000, 680),
                            {"VDockingPaneSectionShortcutBar", "shortcut1", "shortcut5", "frame1"},
                            [](GalleryContext &) -> QWidget * {
                                auto *demo = new DemoFramesHost(2);
                                demo->resize(1000, 680);
                                return demo;
                            }});

GalleryRegistrar paneDialog({QStringLiteral("frames-pane-dialog"), QSize(320, 160), {"code", "unit"},
                             [](GalleryContext &) -> QWidget * {
                                 auto *dialog = new VDockingPaneDialog(8100);
                                 auto *form = new QFormLayout(dialog);
                                 auto *code = new QLineEdit(QStringLiteral("01.A01.001"), dialog);
                                 code->setObjectName(QStringLiteral("code"));
                                 auto *unit = new QLineEdit(QStringLiteral("m³"), dialog);
                                 unit->setObjectName(QStringLiteral("unit"));
                                 unit->setEnabled(false);
                                 form->addRow(QStringLiteral("Codice:"), code);
                                 form->addRow(QStringLiteral("Unità di misura:"), unit);
                                 form->addRow(new QLabel(QStringLiteral("Le modifiche valgono per l'archivio aperto."), dialog));
                                 return dialog;
                             }});

GalleryRegistrar paneMenu({QStringLiteral("frames-pane-menu"), QSize(), {"cmd32101", "cmd49503"},
                           [](GalleryContext &) -> QWidget * {
                               auto *demo = new DemoFramesHost(1);
                               auto *menu = demo->findChild<QMenu *>(QStringLiteral("menu-view"));
                               menu->setParent(nullptr, Qt::Popup);
                               // The host lives as long as the menu.
                               demo->setParent(menu);
                               demo->hide();
                               return menu;
                           }});

} // namespace
