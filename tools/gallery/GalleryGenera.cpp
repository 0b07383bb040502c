// The generation dialogs of LumoServerN on the demo files and data banks,
// each with its target archive of the demo job chosen, and the archive
// chooser they open.
#include "Gallery.h"

#include "DemoData.h"

#include "CGeneraCapDlg.h"
#include "CGeneraCatGrid.h"
#include "CGeneraCatGridWnd.h"
#include "CGeneraCmpCntDlg.h"
#include "CGeneraManDlg.h"
#include "CGenerateSicurezzaDlg.h"
#include "CLumoServerApp.h"
#include "CQrzDocParInfos.h"

#include "VdbDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

// The application object of the demo, living as long as the window.
struct DemoApp : QObject {
    // The data bank settings must be written before a bank is asked for, as itemList does with
    // bank 1, and the job database is opened here so that Archivio can query it at once.
    explicit DemoApp(const QString &folder)
        : app(QDir(folder).filePath(QStringLiteral("LumoServerN")))
    {
        DemoData::WriteBankSettings(folder);
        app.GetOwnDatabase().Open(DemoData::JobFile(folder));
    }
    // The first archive of that kind in the job.
    long Archivio(int type)
    {
        // Set to 0 beforehand so that a lookup which writes nothing gives back 0 and not an
        // indeterminate value.
        long id = 0;
        app.GetOwnDatabase().Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=?"), {type});
        return id;
    }
    CLumoServerApp app;
};

// A copy the dialog may rewrite, of a demo file or of the given bytes.
QString workFile(const QString &folder, const QString &name, const QString &source, const QByteArray &bytes = {})
{
    const QString path = QDir(folder).filePath(name);
    // QFile::copy refuses to overwrite, so a file left by an earlier call would otherwise stay in
    // place with whatever the dialog wrote to it.
    QFile::remove(path);
    if (!source.isEmpty()) {
        QFile::copy(source, path);
    } else {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // QFile::copy carries over the permissions of the source. A read-only source would give a copy
    // the dialog could not rewrite, hence the explicit owner read and write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// An item list of the first rows of a table of data bank 1.
QByteArray itemList(CLumoServerApp &app, const QString &table)
{
    // Each row gives three lines ended by CR LF: 1, 1 and the code. With the codes 12 and 15 the
    // result is 1, 1, 12, 1, 1, 15, 0 on separate lines; with no rows only the closing 0 is left.
    QByteArray out;
    // The table name goes in with arg because SQL cannot bind an identifier to a placeholder, so
    // callers must pass a fixed name. Rows without a code are left out, as they would give an
    // empty line. There is no ORDER BY, so which three rows come back is up to the database.
    QSqlQuery q = app.GetBancaDatiDatabase(1)->Query(QStringLiteral("SELECT TOP 3 [CodeInternal] FROM [%1] WHERE [CodeInternal] IS NOT NULL").arg(table));
    while (q.next())
        out += "1\r\n1\r\n" + q.value(0).toString().toLatin1() + "\r\n";
    return out + "0\r\n";
}

// D must be constructible from the application and a file path, and offer Carica and
// SelezionaArchivio. The file callback runs once DemoApp is complete, since it may need the app's
// data banks to make its content.
template <class D>
QWidget *dialog(GalleryContext &context, int type, const std::function<QString(DemoApp &, const QString &)> &file)
{
    const QString folder = context.DemoFolder();
    auto *demo = new DemoApp(folder);
    auto *d = new D(&demo->app, file(*demo, folder));
    // The dialog owns the demo from here on. Qt deletes children in the base class destructor,
    // after D's own destructor has finished, so the app pointer is still valid while D cleans up.
    demo->setParent(d);
    d->Carica();
    d->SelezionaArchivio(demo->Archivio(type));
    return d;
}

GalleryRegistrar computo({QStringLiteral("linkserver-genera-computo"), QSize(640, 660),
                          {"archivePath", "chooseArchive", "grid6022", "check6014", "check6016", "combo6077", "okButton", "cancelButton"},
                          [](GalleryContext &context) {
                              return dialog<CGeneraCmpCntDlg>(context, 1, [](DemoApp &, const QString &folder) {
                                  return workFile(folder, QStringLiteral("genera-galleria.txt"), DemoData::GeneraFile(folder));
                              });
                          }});

GalleryRegistrar sicurezza({QStringLiteral("linkserver-genera-sicurezza"), QSize(620, 400),
                            {"archivePath", "chooseArchive", "list6024", "button6025", "button6027", "tree6062", "check6066", "okButton"},
                            [](GalleryContext &context) {
                                return dialog<CGenerateSicurezzaDlg>(context, 5, [](DemoApp &, const QString &folder) {
                                    return workFile(folder, QStringLiteral("sicurezza-galleria.txt"), DemoData::SicurezzaFile(folder));
                                });
                            }});

GalleryRegistrar capitolati({QStringLiteral("linkserver-genera-capitolati"), QSize(560, 160),
                             {"archivePath", "chooseArchive", "itemCount", "okButton", "cancelButton"},
                             [](GalleryContext &context) {
                                 return dialog<CGeneraCapDlg>(context, 4, [](DemoApp &demo, const QString &folder) {
                                     // The empty source sends workFile to its bytes branch: the
                                     // list is made from the data bank when the entry is built.
                                     return workFile(folder, QStringLiteral("capitolati-galleria.txt"), {},
                                                     itemList(demo.app, QStringLiteral("CapitolatiArticoli")));
                                 });
                             }});

GalleryRegistrar manutenzione({QStringLiteral("linkserver-genera-manutenzione"), QSize(560, 160),
                               {"archivePath", "chooseArchive", "itemCount", "okButton", "cancelButton"},
                               [](GalleryContext &context) {
                                   return dialog<CGeneraManDlg>(context, 7, [](DemoApp &demo, const QString &folder) {
                                       return workFile(folder, QStringLiteral("manutenzione-galleria.txt"), {},
                                                       itemList(demo.app, QStringLiteral("ManutUTTree")));
                                   });
                               }});

// The job database did not open: the choice is off, the dialog says why and
// offers to try it again.
GalleryRegistrar senzaLavoro({QStringLiteral("linkserver-genera-senza-lavoro"), QSize(560, 180),
                              {"archivePath", "chooseArchive", "whyNoArchive", "retryJob", "okButton"}, [](GalleryContext &context) {
                                  const QString folder = context.DemoFolder();
                                  // The dialog template cannot serve here, because it looks up an
                                  // archive in the job database, which this entry closes.
                                  auto *demo = new DemoApp(folder);
                                  const QByteArray items = itemList(demo->app, QStringLiteral("CapitolatiArticoli"));
                                  // Closed before the dialog is built, so that it finds no open
                                  // job from its constructor on; the items were read while the
                                  // database was still open.
                                  demo->app.GetOwnDatabase().Close();
                                  auto *d = new CGeneraCapDlg(&demo->app, workFile(folder, QStringLiteral("capitolati-senza-lavoro.txt"), {}, items));
                                  demo->setParent(d);
                                  d->Carica();
                                  return static_cast<QWidget *>(d);
                              }});

// The grid alone, with a project parameter in the list and one row mapped to it.
GalleryRegistrar categorie({QStringLiteral("linkserver-genera-categorie"), QSize(600, 485), {"grid6022"}, [](GalleryContext &) {
                                // Wraps the grid in a QObject, so that it can be handed to the
                                // view as a child and freed with it.
                                struct Holder : QObject {
                                    CGeneraCatGrid grid;
                                };
                                auto *holder = new Holder;
                                CQrzDocParInfos parametri;
                                CQrzDocParInfos::CQrzDocParInfo lotto;
                                lotto.id = 1001;
                                lotto.name = QStringLiteral("Lotto");
                                parametri.infos.append(lotto);
                                holder->grid.Load(parametri);
                                // The position is asked for by id and not assumed, so the choice
                                // has to come after Load has taken in parameter 1001.
                                holder->grid.Choose(8, holder->grid.GetPosition(1001));
                                auto *view = new CGeneraCatGridWnd(holder->grid);
                                holder->setParent(view);
                                return static_cast<QWidget *>(view);
                            }});

} // namespace
