// The references view of a job's measurement row towards the safety phases
// of data bank 1: a group phase with its sub-phases and a reference whose
// phase is gone.
#include "Gallery.h"

#include "DemoData.h"
#include "VArchive.h"
#include "VArchivi.h"
#include "VArchiviBancheDati.h"
#include "VArchiviStartup.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VRiferimentiView.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"

#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMimeData>

namespace {

class GalleryArchivio : public VArchivi {
public:
    explicit GalleryArchivio(int type) : m_type(type) {}
    int GetType() override { return m_type; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }

private:
    int m_type;
};

class GalleryRiferimentiView : public VRiferimentiView {
public:
    explicit GalleryRiferimentiView(VArchivi *archive) : m_archive(archive) { setObjectName(QStringLiteral("riferimenti")); }

protected:
    void OnSetArchive() override
    {
        m_logic.m_pArchivio = m_archive;
        m_logic.m_strTableName = QStringLiteral("MisureRifSicurezza");
        m_logic.m_strOwnerName = QStringLiteral("IdMisura");
        m_logic.m_nType = VRiferimenti::typeSicurezza;
    }

private:
    VArchivi *m_archive;
};

GalleryRegistrar riferimenti({QStringLiteral("archivi-riferimenti"), QSize(520, 340), {"riferimenti"}, [](GalleryContext &c) -> QWidget * {
                                  const QString folder = c.DemoFolder();
                                  DemoData::WriteBankSettings(folder);
                                  const QString file = folder + QStringLiteral("/riferimenti.db");
                                  QFile::remove(file);
                                  QFile::copy(DemoData::JobFile(folder), file);
                                  auto *db = new VdbDatabase;
                                  db->Open(file);
                                  db->Execute(QStringLiteral("CREATE TABLE [MisureRifSicurezza] ([Id] INTEGER PRIMARY KEY, [IdArchivio] INTEGER, "
                                                             "[IdParent] INTEGER, [InsOrder] INTEGER, [CodeInternal] VARCHAR(38), "
                                                             "[IdMisura] INTEGER, [TipoArchivio] INTEGER, [BancaDati] INTEGER)"));
                                  long misure = 0;
                                  int type = 0;
                                  db->Lookup(misure, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1 OR [Type]=2"));
                                  db->Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(misure)});
                                  auto *archive = new GalleryArchivio(type);
                                  archive->SetOpen(db, misure, 0, type, QString(), 0);

                                  auto *window = new QMainWindow;
                                  auto *view = new GalleryRiferimentiView(archive);
                                  auto *pane = new QDockWidget(window);
                                  pane->setWidget(view);
                                  window->addDockWidget(Qt::LeftDockWidgetArea, pane);
                                  // The pane alone, as wide as the window.
                                  window->resizeDocks({pane}, {520}, Qt::Horizontal);
                                  view->SetTitle(QStringLiteral("Scavo di sbancamento"), pane);
                                  view->Show(1);
                                  view->LockLoad(false);

                                  // What a module page puts on the clipboard: the group phase of the bank.
                                  VdbDatabase *bank = VArchiviGetBancaDatiDatabase(0);
                                  long group = 0, idArchivio = 0;
                                  if (bank) {
                                      bank->Lookup(group, QStringLiteral("[Id]"), QStringLiteral("[SicurezzaFasi]"), QStringLiteral("[Type]=17"));
                                      bank->Lookup(idArchivio, QStringLiteral("[IdArchivio]"), QStringLiteral("[SicurezzaFasi]"), QStringLiteral("[Id]=?"),
                                                   {qlonglong(group)});
                                      VDataSource source(0);
                                      source.GetArchive() << *bank << qint32(idArchivio) << qint32(1) << qint32(group);
                                      source.CloseData(VArchiviStartup::s_cfSicurezzaFasi);
                                      std::unique_ptr<QMimeData> mime(source.CreateMimeData());
                                      VDataObject data;
                                      data.Attach(mime.get());
                                      view->Logic().CopyData(data, 0);
                                  }
                                  // A reference whose phase is no longer in the bank.
                                  db->Execute(QStringLiteral("INSERT INTO [MisureRifSicurezza] ([IdArchivio], [InsOrder], [CodeInternal], [IdMisura], "
                                                             "[TipoArchivio]) VALUES (?, 99, '{6F9619FF-8B86-D011-B42D-00C04FC964FF}', 1, 5)"),
                                              {qlonglong(misure)});
                                  view->Show(1);
                                  view->expandAll();
                                  // After the view's recordset has gone.
                                  QObject::connect(view, &QObject::destroyed, [archive, db] {
                                      delete archive;
                                      delete db;
                                  });
                                  return window;
                              }});

} // namespace
