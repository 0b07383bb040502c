// The export input of the quick sets: what the add-in writes before
// ExportQS, one record per type of the model with its first element.
#include "DemoData.h"

#include "CAssignDataContent.h"
#include "CQrzTextArchive.h"

#include "VException.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>

namespace {

void line(CQrzTextArchive &ar, const QString &text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

} // namespace

QString DemoData::QuickSetInputFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("quickset-esporta.txt"));
}

void DemoData::WriteQuickSetInput(const QString &path, const CAssignDataContent &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw VException(file.errorString());
    CQrzTextArchive ar(&file, CQrzTextArchive::Store);
    content.livelli.Write(ar);
    content.fasi.Write(ar);
    QSet<QString> written;
    int number = 0;
    for (const CQrzElemInfo &e : content.elementi) {
        const CQrzElemInfo *tipo = content.FindTipo(e);
        if (!tipo || written.contains(e.typeKey))
            continue;
        written.insert(e.typeKey);
        line(ar, QStringLiteral("1"));
        line(ar, QString::number(e.elemNumber.toInt()));
        line(ar, e.elemKey);
        line(ar, e.name);
        line(ar, e.family);
        e.WriteRevitCatInfos(ar);
        line(ar, e.levelId);
        line(ar, e.creationPhaseId);
        line(ar, e.demolitionPhaseId);
        for (const CQrzElemInfo::CQrzParamInfo &p : e.params) {
            line(ar, QStringLiteral("1"));
            line(ar, p.name);
            line(ar, QString::asprintf("%f", p.value));
        }
        line(ar, QStringLiteral("0"));
        line(ar, e.GetArtInfosString(true));
        line(ar, e.GetCapInfosString());
        line(ar, e.GetSicInfosString());
        line(ar, e.GetManInfosString());
        line(ar, e.typeKey);
        line(ar, QString::number(300000 + ++number));
        line(ar, tipo->name);
        line(ar, tipo->family);
        line(ar, tipo->GetArtInfosString(true));
        line(ar, tipo->GetCapInfosString());
        line(ar, tipo->GetSicInfosString());
        line(ar, tipo->GetManInfosString());
    }
    line(ar, QStringLiteral("0"));
    ar.Flush();
    if (!file.commit())
        throw VException(file.errorString());
}
