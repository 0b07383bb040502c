// Windows of the HTML part: the help pane, an HTML dialog and the pages of
// the component wizards. Web pages draw themselves once loaded: each entry
// waits for its page before the gallery takes the picture.
#include "Gallery.h"

#include "VArchivi.h"
#include "VArchiviComponentSelectWizardSheet.h"
#include "VArchiviComponentWizardSheet.h"
#include "VArchiviComponents.h"
#include "VArchiviCreate.h"
#include "VDHtmlDialog.h"
#include "VDHtmlDialogWnd.h"
#include "VDHtmlLanguageFolder.h"
#include "VDHtmlView.h"
#include "VDockingPaneHelpView.h"
#include "VDockingPaneWizardDHtmlDialog.h"
#include "VDockingPaneWizardView.h"
#include "VRegistry.h"
#include "VdbDatabase.h"

#include "DemoData.h"
#include "DemoFramesHost.h"
#include "VDockingPaneFrame.h"
#include "VDockingPaneFrameManager.h"

#include <QApplication>
#include <QFile>
#include <QSet>

namespace {

// A minimal archive: type 1, and an Import that takes in nothing and returns 0. Windows that only
// need an archive and its components can work on it without a database.
class GalleryArchivio : public VArchivi {
public:
    int GetType() override { return 1; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
};

// The flag decides whether the archive already has component 33 when the sheet is built, and so
// which page the wizard comes up with: with false the one to enable it, with true the one to
// disable it.
QWidget *componentWizard(bool on)
{
    // Kept to the end of the process: an archive outlives its windows.
    static auto *archive = new GalleryArchivio;
    // The static archive is shared by both entries, so component 33 left by a call with true has
    // to be cleared before a call with false.
    archive->GetComponents().RemoveAll();
    if (on)
        archive->GetComponents().Add(33);
    auto *sheet = new VArchiviComponentWizardSheet(archive, 33);
    sheet->SetComponentDescription(QStringLiteral("Il libretto raccoglie le misure dei lavori eseguiti, riga per riga."));
    auto *view = new VDockingPaneWizardView(sheet);
    view->resize(760, 460);
    view->show();
    // The page is asked for once the view is there to hold it. The wait then tests PageView for
    // null first, as it may not exist yet.
    sheet->LoadPage();
    GallerySettle([view] { return view->PageView() && view->PageView()->IsLoaded(); });
    return view;
}

// The kind of the demo archive: it offers the components of the books of
// account. Kept out of the registry of kinds, so that no other window of
// the gallery lists it.
class GalleryKind : public VArchiviCreate {
public:
    // The base constructor has already run here, so what it entered in the list can be taken out
    // again; std::erase does nothing if this is not in it.
    GalleryKind() { std::erase(s_aArchiviCreate, this); }
    VdbArchiveDef *GetDatabaseSchema() override { return nullptr; }
    int DatabaseCheck(VdbDatabase *, VProgress &) override { return 0; }
    void Delete(VdbDatabase *, long) override {}
    void ImageSmall(QString &) override {}
    void Image(QString &) override {}
    int Copy(VdbDatabase *, long, VdbDatabase *, long, VByteBuffer &, VArchiviCopyMap &, VProgress &) override { return 1; }
    void PrintAdd(VPrinter &) override {}
    void GetVersion(QString &v) override { v = QStringLiteral("1"); }
    void GetModuleVersion(int &a, int &b, int &c) override { a = b = c = 1; }
    void PrintProcess(VArchiviPrintProcess &) override {}
    // Gives null because archives of this kind are made directly, as selectArchive does, and not
    // through the kind.
    VArchivi *Create() override { return nullptr; }
    QString GetName() override { return QStringLiteral("Contabilità"); }
    QString GetExtension() override { return QStringLiteral("gal"); }
    QString GetExtensionIO() override { return QStringLiteral("gal"); }
    QString GetPrint() override { return GetName(); }
    QString GetHelpName() override { return GetName(); }
    int GetProgram() override { return 0; }
    void GetSupportedFormat(VExist &, VArchiviComponents *) override {}
    // These codes cover all those used by the documents in selectArchive. Only 25, 33 and 34 are
    // recorded for the archive there, so 23, 32, 36 and 37 are supported but off.
    void GetSupportedComponents(VArchiviComponents &components) override
    {
        for (int code : {23, 25, 32, 33, 34, 36, 37})
            components.Add(code);
    }
};

// A measurement archive of the demo job; the user may not change the
// variants (37).
class SelectArchivio : public GalleryArchivio {
public:
    // Held by value, so the pointer from GetTypeCreate stays valid as long as the archive does.
    GalleryKind kind;
    VArchiviCreate *GetTypeCreate() override { return &kind; }
    // Only the pair of permission 4 and component 37 is refused: 4 with 33 passes, and so does any
    // other permission with 37.
    bool IsPermission(int permission, int component) override { return !(permission == 4 && component == 37); }
};

// An archive of a copy of the demo job, with its documents as the
// documents module keeps them; built once.
VArchivi *selectArchive(GalleryContext &context)
{
    // Both select entries get the same archive, built by the first call; the context of later
    // calls is not used. Building it again would insert the fixed ids, 9001 and 1 to 9, a second
    // time. Whatever one wizard changes in the archive, the other will find.
    static SelectArchivio *archive = nullptr;
    if (archive)
        return archive;
    // A copy of the demo job: the archive stays open for the life of the
    // gallery, and the other windows' job must not see it in use.
    const QString file = context.DemoFolder() + QStringLiteral("/ComponentiDemo.db");
    QFile::copy(DemoData::JobFile(context.DemoFolder()), file);
    auto *db = new VdbDatabase;
    db->Open(file);
    // The id 9001 ties the parts together: it is the archive's row here, the IdArchivio of its
    // components and documents, and the id passed to SetOpen. Type 1 agrees with GetType.
    db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (9001, 'Scuola media', 1, 0, 0, 0)");
    for (int code : {25, 33, 34})
        db->Execute("INSERT INTO ArchiviComponent (IdArchivio, Component) VALUES (9001, ?)", {code});
    db->Execute("CREATE TABLE IF NOT EXISTS Documenti (Id INTEGER PRIMARY KEY, IdParent INTEGER, IdArchivio INTEGER, "
                "[Order] INTEGER, Type INTEGER, Name TEXT)");
    db->Execute("CREATE TABLE IF NOT EXISTS DocumentiComponenti (IdDocumento INTEGER, Component INTEGER)");
    // Parent 0 means the top level, and type 1 is given to the entries that hold others, 1 and 6.
    // A document may have several codes or none: 5 gets two rows in DocumentiComponenti, 8 gets
    // none.
    const struct {
        int id, parent, type;
        const char *name;
        QList<int> codes;
    } docs[] = {{1, 0, 1, "Contabilità", {}},
                {2, 1, 0, "Libretto delle misure n. 1", {33}},
                {3, 1, 0, "Registro di contabilità", {34}},
                {4, 1, 0, "Stato d'avanzamento n. 1", {32}},
                {5, 1, 0, "Certificato di pagamento n. 1", {36, 32}},
                {6, 0, 1, "Perizie", {}},
                {7, 6, 0, "Perizia di variante", {37}},
                {8, 0, 0, "Verbale di consegna dei lavori", {}},
                {9, 0, 0, "Relazione fotografica", {23}}};
    // One running number for the whole list, raised before use: document 7, the first under parent
    // 6, gets 7 and not 1. Siblings still sort as they are listed above.
    int order = 0;
    for (const auto &d : docs) {
        db->Execute("INSERT INTO Documenti (Id, IdParent, IdArchivio, [Order], Type, Name) VALUES (?, ?, 9001, ?, ?, ?)",
                    {d.id, d.parent, ++order, d.type, QString::fromUtf8(d.name)});
        for (int code : d.codes)
            db->Execute("INSERT INTO DocumentiComponenti (IdDocumento, Component) VALUES (?, ?)", {d.id, code});
    }
    // Neither the archive nor db is deleted here: both stay in use for the rest of the process.
    archive = new SelectArchivio;
    archive->SetOpen(db, 9001, 0, 1, QStringLiteral("Scuola media"), 0);
    return archive;
}

QWidget *selectWizard(GalleryContext &context, bool documents)
{
    auto *sheet = new VArchiviComponentSelectWizardSheet(selectArchive(context));
    auto *view = new VDockingPaneWizardView(sheet);
    view->resize(760, 500);
    view->show();
    sheet->LoadPage();
    // The file name is part of the test because after a navigation the previous page may still be
    // shown and connected; without it the wait for 8019.htm could end on 8018.htm.
    const auto pageShown = [view](const QString &file) {
        return view->PageView() && view->PageView()->IsConnected() && view->PageView()->url().fileName() == file;
    };
    // The first page must have arrived before going on, as the step below passes its address along
    // and uses PageView without a null test.
    GallerySettle([&] { return pageShown(QStringLiteral("8018.htm")); });
    if (documents) {
        // As the link on the page does.
        sheet->GetHtmlPageView()->OnBeforeNavigate(QUrl(QStringLiteral("quarzel:ViewDocument")),
                                                   view->PageView()->url(), {});
        GallerySettle([&] { return pageShown(QStringLiteral("8019.htm")); });
    }
    return view;
}

GalleryRegistrar selectComponents({QStringLiteral("html-component-select"), QSize(760, 500), {"wizardSheet", "wizardPage"},
                                   [](GalleryContext &c) -> QWidget * { return selectWizard(c, false); }});

GalleryRegistrar selectDocuments({QStringLiteral("html-component-select-documents"), QSize(760, 500),
                                  {"wizardSheet", "wizardPage"},
                                  [](GalleryContext &c) -> QWidget * { return selectWizard(c, true); }});

GalleryRegistrar helpPane({QStringLiteral("html-help-pane"), QSize(380, 520), {"helpToolBar", "helpShow", "helpPage"},
                           [](GalleryContext &) -> QWidget * {
                               // The page a user finds first: the activity page.
                               VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("HelpShow"), 0);
                               // Made after HelpShow is written, so that a value stored earlier
                               // does not decide the page the pane opens with.
                               auto *pane = new VDockingPaneHelpView;
                               pane->Model().SetActivityPage(QStringLiteral("ComandiDemo.htm"));
                               pane->resize(380, 520);
                               pane->show();
                               GallerySettle([pane] { return pane->View()->IsLoaded(); });
                               return pane;
                           }});

// The demo's specifications beside their help pane, whose page runs a
// command of the program and one of the frame.
GalleryRegistrar demoHelp({QStringLiteral("frames-demo-help"), QSize(1000, 680), {"frame2", "helpToolBar", "helpPage"},
                           [](GalleryContext &) -> QWidget * {
                               VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("HelpShow"), 0);
                               auto *demo = new DemoFramesHost(1);
                               demo->resize(1000, 680);
                               demo->show();
                               demo->GetArchive()->SelectFrame(2);
                               // The pane is looked up inside the condition, so one that appears
                               // late is still found, and a missing one counts as not loaded.
                               GallerySettle([demo] {
                                   auto *pane = demo->findChild<VDockingPaneHelpView *>();
                                   return pane && pane->View()->IsLoaded();
                               });
                               return demo;
                           }});

// A component wizard in place of the view of the frame the user works in.
GalleryRegistrar wizardInFrame({QStringLiteral("html-wizard-in-frame"), QSize(1000, 680),
                                {"frame1", "wizardSheet", "wizardPage"}, [](GalleryContext &) -> QWidget * {
                                    // Separate from the archive in componentWizard, so the
                                    // components added or removed there do not show here.
                                    static auto *archive = new GalleryArchivio;
                                    auto *demo = new DemoFramesHost(1);
                                    demo->resize(1000, 680);
                                    demo->show();
                                    auto *sheet = new VArchiviComponentWizardSheet(archive, 33);
                                    sheet->SetComponentDescription(QStringLiteral(
                                        "Il libretto raccoglie le misure dei lavori eseguiti, riga per riga."));
                                    // The cast gives null if frame 1 is missing or is not a
                                    // VDockingPaneFrame, and Create is then called with no widget
                                    // to take the place of.
                                    auto *frame = dynamic_cast<VDockingPaneFrame *>(demo->GetArchive()->GetFrame(1));
                                    // Create stands in for the explicit view, show and LoadPage
                                    // calls of componentWizard. Its result is not kept, so the
                                    // wait looks for the view among the children of demo.
                                    VDockingPaneWizardView::Create(sheet, frame ? frame->centralWidget() : nullptr);
                                    GallerySettle([demo] {
                                        auto *view = demo->findChild<VDockingPaneWizardView *>();
                                        return view && view->PageView() && view->PageView()->IsLoaded();
                                    });
                                    return demo;
                                }});

GalleryRegistrar htmlDialog({QStringLiteral("html-dialog"), QSize(520, 420), {"htmlView"}, [](GalleryContext &) -> QWidget * {
                                 // One dialog serves repeated calls and outlives each window built
                                 // on it. The address is set before the window is made, so that
                                 // the window has a page to load.
                                 static auto *dialog = new VDHtmlDialog;
                                 dialog->SetHtmlUrl(VDHtmlLanguageFolder::PageUrl(QStringLiteral("Help.htm")));
                                 auto *window = new VDHtmlDialogWnd(dialog);
                                 window->resize(520, 420);
                                 window->show();
                                 GallerySettle([window] { return window->View()->IsLoaded(); });
                                 return window;
                             }});

GalleryRegistrar enablePage({QStringLiteral("html-component-enable"), QSize(760, 460), {"wizardSheet", "wizardPage"},
                             [](GalleryContext &) -> QWidget * { return componentWizard(false); }});

GalleryRegistrar disablePage({QStringLiteral("html-component-disable"), QSize(760, 460), {"wizardSheet", "wizardPage"},
                              [](GalleryContext &) -> QWidget * { return componentWizard(true); }});

} // namespace
