// Windows of the browser's commands over the demo job database: the
// properties sheet of a job, the recycle bin with deleted rows, the replace
// question of a paste; the message of a model file's properties where the
// desktop has no file manager.
#include "Gallery.h"

#include "DemoData.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviCopy.h"
#include "VArchiviPropertyDlg.h"
#include "VArchiviPropertySheet.h"
#include "VArchiviTable.h"
#include "VPromptMessageBox.h"
#include "VRecycledArcDialog.h"
#include "VdbDatabase.h"

#include <QFile>
#include <QMessageBox>
#include <QObject>

namespace {

VdbDatabase *jobDatabase(GalleryContext &context)
{
    // The caller owns the database and deletes it when its window is destroyed. It is opened on
    // the demo job file that other windows share, so a window that changes rows works on a copy
    // instead, as the recycle bin does.
    auto *db = new VdbDatabase;
    db->Open(DemoData::JobFile(context.DemoFolder()));
    return db;
}

long idNamed(VdbDatabase *db, const QString &name)
{
    long id = 0;
    db->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=?"), {name});
    return id;
}

GalleryRegistrar properties({QStringLiteral("archivi-browser-properties"), QSize(460, 400), {"tabs", "model", "bancaDati", "lavoro", "IDOK"},
                             [](GalleryContext &c) -> QWidget * {
                                 VdbDatabase *db = jobDatabase(c);
                                 // The sheet is bound to the job by its id, looked up by name in
                                 // the same database.
                                 auto *sheet = new VArchiviPropertySheet(db, idNamed(db, QStringLiteral("Ristrutturazione scuola di via Verdi")));
                                 sheet->Load();
                                 // Set after Load, so that loading cannot replace the note, and
                                 // before the dialog is built from the sheet. No save is called
                                 // here.
                                 sheet->m_strNote = QStringLiteral("Lavori di adeguamento sismico e impiantistico.");
                                 auto *dlg = new VArchiviPropertyDlg(*sheet);
                                 // The sheet works on the database, so it is deleted first. Both
                                 // wait for the dialog's destroyed signal, which comes after the
                                 // dialog's own destructor body.
                                 QObject::connect(dlg, &QObject::destroyed, [sheet, db] {
                                     delete sheet;
                                     delete db;
                                 });
                                 return dlg;
                             }});

GalleryRegistrar recycled({QStringLiteral("archivi-recycle-bin"), QSize(), {"list", "empty", "IDOK"}, [](GalleryContext &c) -> QWidget * {
                               // A copy of the demo job file: the other windows keep their rows.
                               const QString file = c.DemoFolder() + QStringLiteral("/cestino.db");
                               // QFile::copy does not overwrite an existing file, so a copy left
                               // by an earlier build of this window has to go first, or its
                               // already deleted rows would be shown again.
                               QFile::remove(file);
                               QFile::copy(DemoData::JobFile(c.DemoFolder()), file);
                               auto *db = new VdbDatabase;
                               db->Open(file);
                               // The table is a local that serves to mark the rows and ends with
                               // this lambda. The dialog is given the database alone, so the
                               // marking has to come before its construction.
                               VArchiviTable table(db);
                               table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
                               // A name for which the table has no item is skipped, as is an item
                               // already marked; the null test has to stand before IsDeleted.
                               for (const char *name : {"Piano di sicurezza del lavoro", "Piano di manutenzione del lavoro"})
                                   if (auto *item = table.Get(idNamed(db, QString::fromUtf8(name))); item && !item->IsDeleted())
                                       table.MarkAsDelete(item);
                               auto *dlg = new VRecycledArcDialog(db);
                               // The dialog has no other helper object here, so the database is
                               // the one thing to free after it.
                               QObject::connect(dlg, &QObject::destroyed, [db] { delete db; });
                               return dlg;
                           }});

GalleryRegistrar conflict({QStringLiteral("archivi-paste-conflict"), QSize(), {"IDYES", "IDNO", "IDCANCEL"}, [](GalleryContext &) -> QWidget * {
                               // The box is created and returned without being run, since the
                               // gallery shows it itself. The three key widgets match the three
                               // buttons of MB_YESNOCANCEL, and the second, No, is the default.
                               return VPromptMessageBox::CreateBox(VArchiviReplaceQuestion(0, QStringLiteral("Elenco prezzi del lavoro")),
                                                                   VPrompt::MB_YESNOCANCEL | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2);
                           }});

// "Svuota cestino": for good, so No is the default.
GalleryRegistrar emptyBin({QStringLiteral("archivi-recycle-bin-empty"), QSize(), {"IDYES", "IDNO"}, [](GalleryContext &) -> QWidget * {
                               // MB_YESNO gives two buttons, so MB_DEFBUTTON2 lands on No and
                               // there is no IDCANCEL among the key widgets.
                               return VPromptMessageBox::CreateBox(VArchiviBrowserString(15444),
                                                                   VPrompt::MB_YESNO | VPrompt::MB_ICONEXCLAMATION | VPrompt::MB_DEFBUTTON2);
                           }});

// "Proprietà" of a model file where the desktop offers no file manager.
GalleryRegistrar noFileProperties({QStringLiteral("archivi-model-no-properties"), QSize(), {"IDOK"}, [](GalleryContext &) -> QWidget * {
                                       // The model's name is put into the message through its
                                       // placeholder. No button flag is passed, and IDOK is the
                                       // one button looked for.
                                       return VPromptMessageBox::CreateBox(VArchiviBrowserString(15551).arg(QStringLiteral("Opere edili")),
                                                                           VPrompt::MB_ICONINFORMATION);
                                   }});

} // namespace
