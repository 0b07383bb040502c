// The export input of the quick sets: what the add-in writes before
// ExportQS, one record per type of the model with its first element.
#include "DemoData.h"

#include "CAssignDataContent.h"
#include "CImportExportQS.h"
#include "CQrzTextArchive.h"

#include "VException.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>

namespace {

// Writes one field as one line ended by CR LF. Nothing in the output names a field, so the order
// of the calls below is the format.
void qsLine(CQrzTextArchive &ar, const QString &text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

} // namespace

QString DemoData::QuickSetFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("quickset.lqs"));
}

// The input must already be on disk, for example from WriteQuickSetInput. It is loaded first
// because the rows to save are indexes into the list that LoadInfos fills.
void DemoData::WriteQuickSet(const QString &input, const QString &path)
{
    // The quick set an export of every type with all it carries writes.
    CImportExportQS qs(nullptr, input, 1);
    if (!qs.LoadInfos())
        throw VException(QStringLiteral("demo quick set: %1 was not read").arg(input));
    QList<CImportExportQS::Riga> righe;
    // One row per loaded entry, with all four flags on so that nothing it carries is left out.
    for (int i = 0; i < qs.GetElementi().size(); ++i)
        righe.append(CImportExportQS::Riga{i, {true, true, true, true}});
    if (!qs.Save(path, righe))
        throw VException(QStringLiteral("demo quick set: %1 was not written").arg(path));
}

QString DemoData::QuickSetInputFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("quickset-esporta.txt"));
}

void DemoData::WriteQuickSetInput(const QString &path, const CAssignDataContent &content)
{
    // QSaveFile puts the file at path only on commit, so a throw before that leaves an earlier
    // file there untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw VException(file.errorString());
    CQrzTextArchive ar(&file, CQrzTextArchive::Store);
    content.livelli.Write(ar);
    content.fasi.Write(ar);
    QSet<QString> written;
    int number = 0;
    for (const CQrzElemInfo &e : content.elementi) {
        // Elements without a type are skipped, and the first element of a type stands for the
        // rest: types A, A, B give two records.
        const CQrzElemInfo *tipo = content.FindTipo(e);
        if (!tipo || written.contains(e.typeKey))
            continue;
        written.insert(e.typeKey);
        // A "1" announces a record and the "0" after the loop ends the list; the parameters below
        // use the same scheme.
        qsLine(ar, QStringLiteral("1"));
        // Text that is not a number becomes 0.
        qsLine(ar, QString::number(e.elemNumber.toInt()));
        qsLine(ar, e.elemKey);
        qsLine(ar, e.name);
        qsLine(ar, e.family);
        e.WriteRevitCatInfos(ar);
        qsLine(ar, e.levelId);
        qsLine(ar, e.creationPhaseId);
        qsLine(ar, e.demolitionPhaseId);
        for (const CQrzElemInfo::CQrzParamInfo &p : e.params) {
            qsLine(ar, QStringLiteral("1"));
            qsLine(ar, p.name);
            // Six decimals with a point whatever the locale: 2.5 is written as 2.500000.
            qsLine(ar, QString::asprintf("%f", p.value));
        }
        qsLine(ar, QStringLiteral("0"));
        qsLine(ar, e.GetArtInfosString(true));
        qsLine(ar, e.GetCapInfosString());
        qsLine(ar, e.GetSicInfosString());
        qsLine(ar, e.GetManInfosString());
        qsLine(ar, e.typeKey);
        // Made-up number of the type, counted over written records only: 300001, then 300002.
        qsLine(ar, QString::number(300000 + ++number));
        qsLine(ar, tipo->name);
        qsLine(ar, tipo->family);
        qsLine(ar, tipo->GetArtInfosString(true));
        qsLine(ar, tipo->GetCapInfosString());
        qsLine(ar, tipo->GetSicInfosString());
        qsLine(ar, tipo->GetManInfosString());
    }
    qsLine(ar, QStringLiteral("0"));
    // The archive outlives the commit, so it is flushed by hand first.
    ar.Flush();
    if (!file.commit())
        throw VException(file.errorString());
}
