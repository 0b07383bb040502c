// Windows of the reference tables and of the rights: the VAT rates, the
// payment terms and the event categories of the demo job, its "Protezione"
// page as the administrator sees it, and the picker of users and groups.
#include "Gallery.h"

#include "CPermissionDialog.h"
#include "CPermissionUserSelDialog.h"
#include "DemoData.h"
#include "VArchiviEventiCategoria.h"
#include "VArchiviEventiCategoriaDlg.h"
#include "VArchiviPropertyDlg.h"
#include "VArchiviPropertySheet.h"
#include "VArchiviUserDirectory.h"
#include "VIVA.h"
#include "VIVADlg.h"
#include "VPagamenti.h"
#include "VPagamentiDlg.h"
#include "VCapitoliStandardSelDlg.h"
#include "VEvidenziatoriDlg.h"
#include "VdbDatabase.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

namespace {

// Frees what a window works on after the window's own parts.
class TablesKeeper : public QObject {
public:
    TablesKeeper(QObject *window, std::function<void()> release) : QObject(window), m_release(std::move(release)) {}
    ~TablesKeeper() override { m_release(); }

private:
    std::function<void()> m_release;
};

// The demo job database with a few rows in the reference tables.
VdbDatabase *tablesDemoJob(GalleryContext &context, int flags = 0)
{
    auto *db = new VdbDatabase;
    db->Open(DemoData::JobFile(context.DemoFolder()), flags);
    long n = 0;
    db->Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[Iva]"));
    if (n == 0) {
        db->Execute(QStringLiteral("INSERT INTO [Iva] ([InsOrder],[Codice],[Aliquota],[DescrizioneView]) VALUES "
                                   "(1,'22',22,'Aliquota ordinaria'),(2,'10',10,'Ristrutturazioni edilizie'),"
                                   "(3,'4',4,'Prima casa'),(4,'N2',0,'Non soggetta')"));
        db->Execute(QStringLiteral("INSERT INTO [Pagamenti] ([InsOrder],[Nome],[DescrizioneView]) VALUES "
                                   "(1,'Rimessa diretta','Alla consegna'),(2,'30 gg d.f.','Bonifico a 30 giorni data fattura'),"
                                   "(3,'60 gg f.m.','Ricevuta bancaria a 60 giorni fine mese')"));
        db->Execute(QStringLiteral("INSERT INTO [EventiCategoria] ([InsOrder],[Nome]) VALUES "
                                   "(1,'Sopralluogo'),(2,'Riunione di cantiere'),(3,'Consegna materiali'),(4,'Collaudo')"));
    }
    return db;
}

// The office of the demo: an administrator and two clerks.
class GalleryOffice : public VArchiviUserDirectory {
public:
    QString user = QStringLiteral("capo");
    QString GetCurrentUser(VdbDatabase &) override { return user; }
    QList<Membership> GetMemberships(VdbDatabase &, const QString &login) override
    {
        if (login == QLatin1String("capo"))
            return {{login, QStringLiteral("QuarzelAdmin"), login}};
        return {{login, QStringLiteral("ufficio"), login}};
    }
    QStringList GetUsers(VdbDatabase &) override { return {"capo", "luigi", "mario"}; }
    QStringList GetGroups(VdbDatabase &) override { return {"QuarzelAdmin", "ufficio"}; }
};

// The window of one reference table of the demo job, with its owner.
template <typename Owner, typename Dlg>
QWidget *referenceWindow(GalleryContext &context)
{
    VdbDatabase *db = tablesDemoJob(context);
    auto *owner = new Owner(db);
    auto *dlg = new Dlg(*owner);
    new TablesKeeper(dlg, [db, owner] {
        delete owner;
        delete db;
    });
    return dlg;
}

GalleryRegistrar vatRates({QStringLiteral("tables-iva"), QSize(480, 300), {"grid"}, referenceWindow<VIVA, VIVADlg>});
GalleryRegistrar paymentTerms({QStringLiteral("tables-pagamenti"), QSize(600, 260), {"grid"},
                               referenceWindow<VPagamenti, VPagamentiDlg>});
GalleryRegistrar eventCategories({QStringLiteral("tables-eventi-categoria"), QSize(300, 280), {"grid"},
                                  referenceWindow<VArchiviEventiCategoria, VArchiviEventiCategoriaDlg>});

// The "Protezione" page of an archive (of a folder or job: the rows of
// `kinds`) with rights of its own, as that user sees it (capo is an
// administrator, mario a plain user: read-only).
QWidget *permissionPage(GalleryContext &context, const QString &user,
                        const QString &kinds = QStringLiteral("[Type]=1 OR [Type]=2"))
{
    VdbDatabase *db = tablesDemoJob(context, VdbDatabase::flagServer);
    auto *office = new GalleryOffice;
    office->user = user;
    VArchiviUserDirectory *previous = VArchiviUserDirectory::Install(office);
    long id = 0;
    long type = 0;
    db->Lookup(id, QStringLiteral("MIN([Id])"), QStringLiteral("[Dedezov]"), kinds);
    db->Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"),
               QStringLiteral("[Id]=?"), {qint64(id)});
    db->Execute(QStringLiteral("DELETE FROM [DatabasePermission]"));
    db->Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],"
                               "[IdArchivio],[Permission],[Component],[Access],[Archive]) "
                               "VALUES ('ufficio',0,?,5,0,1,?),('ufficio',0,?,1,0,2,?),"
                               "('mario',1,?,3,0,1,?)"),
                {qint64(id), qint64(type), qint64(id), qint64(type), qint64(id), qint64(type)});
    auto *page = new CPermissionDialog;
    page->SetArchive(db, id, type, false);
    page->OnInitDialog();
    new TablesKeeper(page, [db, office, previous] {
        VArchiviUserDirectory::Install(previous);
        delete office;
        delete db;
    });
    return page;
}

GalleryRegistrar permissionPageAdmin({QStringLiteral("tables-permission-page"), QSize(440, 560),
                                      {"list", "grid", "inherit", "owner"},
                                      [](GalleryContext &context) { return permissionPage(context, QStringLiteral("capo")); }});
GalleryRegistrar permissionPageReadOnly({QStringLiteral("tables-permission-page-readonly"), QSize(440, 560),
                                         {"list", "grid", "inherit", "owner"},
                                         [](GalleryContext &context) { return permissionPage(context, QStringLiteral("mario")); }});
// A job's page: the folders' own rights (type 250) below the kinds of archive.
GalleryRegistrar permissionPageFolder({QStringLiteral("tables-permission-page-folder"), QSize(440, 560),
                                       {"list", "grid", "inherit", "owner"}, [](GalleryContext &context) {
                                           QWidget *page = permissionPage(context, QStringLiteral("capo"),
                                                                          QStringLiteral("[Type]=250"));
                                           // The folders' block comes last.
                                           static_cast<CPermissionDialog *>(page)->Grid()->scrollToBottom();
                                           return page;
                                       }});

// The properties of an archive where rights are in force, on the rights
// page, as the administrator sees it.
GalleryRegistrar propertiesRights({QStringLiteral("archivi-browser-properties-rights"), QSize(460, 560),
                                   {"tabs", "CPermissionDialog", "ID_APPLY_NOW", "IDOK"},
                                   [](GalleryContext &context) -> QWidget * {
                                       VdbDatabase *db = tablesDemoJob(context, VdbDatabase::flagServer);
                                       auto *office = new GalleryOffice;
                                       VArchiviUserDirectory *previous = VArchiviUserDirectory::Install(office);
                                       long id = 0;
                                       db->Lookup(id, QStringLiteral("MIN([Id])"), QStringLiteral("[Dedezov]"),
                                                  QStringLiteral("[Type]=1 OR [Type]=2"));
                                       long rows = 0;
                                       db->Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[DatabasePermission]"));
                                       if (rows == 0)
                                           db->Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],"
                                                                      "[IdArchivio],[Permission],[Component],[Access],[Archive]) "
                                                                      "VALUES ('ufficio',0,NULL,5,0,1,1)"));
                                       auto *sheet = new VArchiviPropertySheet(db, id);
                                       sheet->Load();
                                       auto *dlg = new VArchiviPropertyDlg(*sheet);
                                       dlg->Tabs()->setCurrentIndex(1);
                                       new TablesKeeper(dlg, [db, office, previous, sheet] {
                                           delete sheet;
                                           VArchiviUserDirectory::Install(previous);
                                           delete office;
                                           delete db;
                                       });
                                       return dlg;
                                   }});

GalleryRegistrar userPicker({QStringLiteral("tables-user-picker"), QSize(280, 300), {"list"},
                             [](GalleryContext &context) -> QWidget * {
                                 VdbDatabase *db = tablesDemoJob(context, VdbDatabase::flagServer);
                                 auto *office = new GalleryOffice;
                                 VArchiviUserDirectory *previous = VArchiviUserDirectory::Install(office);
                                 auto *dlg = new CPermissionUserSelDialog(db, 1);
                                 dlg->List()->setCurrentRow(1);
                                 new TablesKeeper(dlg, [db, office, previous] {
                                     VArchiviUserDirectory::Install(previous);
                                     delete office;
                                     delete db;
                                 });
                                 return dlg;
                             }});

GalleryRegistrar highlighters({QStringLiteral("tables-evidenziatori"), QSize(460, 260), {"grid", "color"},
                               [](GalleryContext &context) -> QWidget * {
                                   VdbDatabase *db = tablesDemoJob(context);
                                   long id = 0;
                                   db->Lookup(id, QStringLiteral("MIN([Id])"), QStringLiteral("[Dedezov]"),
                                              QStringLiteral("[Type]=1 OR [Type]=2"));
                                   long n = 0;
                                   db->Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[Evidenziatori]"));
                                   if (n == 0)
                                       db->Execute(QStringLiteral("INSERT INTO [Evidenziatori] ([IdArchivio],[InsOrder],"
                                                                  "[ListType],[Nome],[Color],[Visible],[Lock],[Print]) VALUES "
                                                                  "(?,1,0,'Da verificare',65535,1,0,1),"
                                                                  "(?,2,0,'Varianti in corso',16744448,1,1,1),"
                                                                  "(?,3,0,'Stralciato',255,0,1,0)"),
                                                   {qint64(id), qint64(id), qint64(id)});
                                   auto *dlg = new VEvidenziatoriDlg(db, id, 0);
                                   new TablesKeeper(dlg, [db] { delete db; });
                                   return dlg;
                               }});

GalleryRegistrar chapterPicker({QStringLiteral("tables-capitoli-selezione"), QSize(420, 380), {"tree", "search", "find"},
                                [](GalleryContext &) -> QWidget * {
                                    auto *dlg = new VCapitoliStandardSelDlg;
                                    dlg->SetLines({QStringLiteral("1 - Opere edili"), QStringLiteral("\t1.1 - Scavi e rinterri"),
                                                   QStringLiteral("\t1.2 - Murature e tramezzi"),
                                                   QStringLiteral("\t\t1.2.1 - Murature portanti"),
                                                   QStringLiteral("\t1.3 - Intonaci"), QStringLiteral("2 - Impianti"),
                                                   QStringLiteral("\t2.1 - Impianto elettrico"),
                                                   QStringLiteral("\t2.2 - Impianto idrico-sanitario"),
                                                   QStringLiteral("3 - Opere stradali"), QStringLiteral("9 - Altro")});
                                    dlg->SetIndex(3);
                                    dlg->OnInitDialog();
                                    dlg->Tree()->expandAll();
                                    return dlg;
                                }});

} // namespace
