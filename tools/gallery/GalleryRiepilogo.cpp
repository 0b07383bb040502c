// Windows of the laws and markers: the two summaries over a copy of the
// demo data bank whose texts hold law and marker keys, with a law picked,
// and the two windows of substitution texts.
#include "Gallery.h"

#include "DemoData.h"
#include "VArchiviDatabases.h"
#include "VArchiviLeggiDefDlg.h"
#include "VArchiviLeggiDefGrid.h"
#include "VArchiviRiepilogoLeggi.h"
#include "VArchiviRiepilogoLeggiDlg.h"
#include "VArchiviRiepilogoMarcatori.h"
#include "VArchiviRiepilogoMarcatoriDlg.h"
#include "VArchiviRiepilogoTAGGrid.h"
#include "VArchiviResource.h"
#include "VPromptMessageBox.h"
#include "VdbDatabase.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSqlQuery>

namespace {

// A copy of the maker's data bank with laws and markers in a few texts,
// made once per gallery run.
VdbDatabase *riepDatabase(GalleryContext &context)
{
    const QString folder = context.DemoFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("riepilogo.db"));
    const bool made = QFile::exists(path);
    if (!made)
        QFile::copy(DemoData::BankFile(folder, 1), path);
    VArchiviRiepilogoTags::SetDatabaseFolder(QDir(folder).filePath(QStringLiteral("dati")));
    auto *db = new VdbDatabase;
    db->Open(path);
    if (made)
        return db;
    const auto put = [db](const char *table, int skip, const char *text) {
        db->Execute(QStringLiteral("UPDATE [%1] SET [Text]=? WHERE [Id]=(SELECT [Id] FROM [%1] ORDER BY [Id] LIMIT 1 OFFSET %2)")
                        .arg(QLatin1String(table))
                        .arg(skip),
                    {QByteArray(text)});
    };
    put("CapitolatiArticoli", 0, "Posa secondo {legge}D.Lgs. 81/2008{fine legge} e {tag}verificare{fine tag}.");
    put("CapitolatiArticoli", 1, "Impianti a norma {legge}L. 46/90{fine legge}, {legge}DM 37/2008{fine legge}.");
    put("CapitolatiArticoli", 2, "Calcestruzzi {legge}NTC 2018{fine legge} {tag}aggiornare{fine tag}.");
    put("SicurezzaFasi", 0, "Scavo: {legge}D.Lgs. 81/2008{fine legge}, {tag}verificare{fine tag}.");
    put("SicurezzaFasi", 1, "Ponteggi: {legge}D.Lgs. 81/2008{fine legge} allegato XVIII.");
    return db;
}

// Some substitution texts, a group with two below it.
void riepSubstitutions(VArchiviRiepilogoTags &summary)
{
    VdbDatabase *laws = summary.GetTagDatabase();
    if (!laws || !laws->IsOpen())
        return;
    const QString table = summary.IsLaws() ? QStringLiteral("LeggiSost") : QStringLiteral("MarcatoriSost");
    long count = 0;
    laws->Lookup(count, QStringLiteral("COUNT(*)"), table);
    if (count)
        return;
    const QString key = summary.IsLaws() ? QStringLiteral("IdLeggeSost") : QStringLiteral("IdMarcatoreSost");
    const QString insert = QStringLiteral("INSERT INTO [%1] ([%2],[IdParent],[InsOrder],[DaSost],[Note]) VALUES (?,?,?,?,?)")
                               .arg(table, key);
    if (summary.IsLaws()) {
        laws->Execute(insert, {1, 0, 1, QStringLiteral("Sicurezza nei cantieri"), QStringLiteral("Testo unico")});
        laws->Execute(insert, {2, 1, 1, QStringLiteral("D.Lgs. 9 aprile 2008, n. 81"), QStringLiteral("in vigore")});
        laws->Execute(insert, {3, 1, 2, QStringLiteral("D.Lgs. 3 agosto 2009, n. 106"), QStringLiteral("correttivo")});
        laws->Execute(insert, {4, 0, 2, QStringLiteral("DM 22 gennaio 2008, n. 37"), QStringLiteral("impianti")});
        laws->Execute(QStringLiteral("UPDATE [Leggi] SET [IdLeggeSost]=2 WHERE [TAGLegge]='D.Lgs. 81/2008'"));
    } else {
        laws->Execute(insert, {1, 0, 1, QStringLiteral("Verifiche"), QString()});
        laws->Execute(insert, {2, 1, 1, QStringLiteral("verificato in cantiere"), QStringLiteral("direzione lavori")});
        laws->Execute(insert, {3, 0, 2, QStringLiteral("aggiornato 2025"), QString()});
        laws->Execute(QStringLiteral("UPDATE [Marcatori] SET [IdMarcatoreSost]=2 WHERE [TAGMarcatore]='verificare'"));
    }
}

template <typename Summary, typename Dialog>
Dialog *riepWindow(GalleryContext &context, bool pickLaw)
{
    VdbDatabase *db = riepDatabase(context);
    VdbDatabase *previous = VArchiviGetCurDatabase(0);
    VArchiviDatabases::Instance().SetCurrent(db);
    auto *summary = new Summary;
    auto *dlg = new Dialog(*summary);
    dlg->Refresh();
    riepSubstitutions(*summary);
    dlg->Refresh();
    VArchiviDatabases::Instance().SetCurrent(previous);
    if (pickLaw)
        dlg->TagGrid().MoveFocus(1, 0);
    QObject::connect(dlg, &QObject::destroyed, [summary, db] {
        delete summary;
        delete db;
    });
    return dlg;
}

// The substitutions window of a summary that is not shown; both go together.
template <typename Summary, typename Dialog>
QWidget *riepDefWindow(GalleryContext &context)
{
    Dialog *owner = riepWindow<Summary, Dialog>(context, false);
    auto *defs = new VArchiviLeggiDefDlg(owner->Summary(), &owner->TagGrid());
    defs->Grid().RowExpandAll(1);
    QObject::connect(defs, &QObject::destroyed, [owner] { delete owner; });
    return defs;
}

GalleryRegistrar leggi({QStringLiteral("riepilogo-leggi"), QSize(700, 460),
                        {"combo8040", "grid8032", "grid8033", "button8039", "button8038", "button8034", "button8018",
                         "button1", "button2"},
                        [](GalleryContext &context) -> QWidget * {
                            return riepWindow<VArchiviRiepilogoLeggi, VArchiviRiepilogoLeggiDlg>(context, true);
                        }});

GalleryRegistrar marcatori({QStringLiteral("riepilogo-marcatori"), QSize(700, 460),
                            {"combo9310", "grid9315", "grid9311", "button9312", "button9313", "button9314", "button9316"},
                            [](GalleryContext &context) -> QWidget * {
                                return riepWindow<VArchiviRiepilogoMarcatori, VArchiviRiepilogoMarcatoriDlg>(context, true);
                            }});

GalleryRegistrar leggiDef({QStringLiteral("riepilogo-leggi-sostituzioni"), QSize(460, 340), {"grid8032", "button2"},
                           [](GalleryContext &context) -> QWidget * {
                               return riepDefWindow<VArchiviRiepilogoLeggi, VArchiviRiepilogoLeggiDlg>(context);
                           }});

GalleryRegistrar marcatoriDef({QStringLiteral("riepilogo-marcatori-sostituzioni"), QSize(460, 340), {"grid9301", "button2"},
                               [](GalleryContext &context) -> QWidget * {
                                   return riepDefWindow<VArchiviRiepilogoMarcatori, VArchiviRiepilogoMarcatoriDlg>(context);
                               }});

// The laws' Elimina: laws other jobs cite may go too, so No is the default.
GalleryRegistrar leggiElimina({QStringLiteral("riepilogo-leggi-elimina"), QSize(), {"IDYES", "IDNO"},
                               [](GalleryContext &) -> QWidget * {
                                   return VPromptMessageBox::CreateBox(VArchiviLoadString(15241),
                                                                       VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION
                                                                           | VPrompt::MB_DEFBUTTON2);
                               }});

} // namespace
