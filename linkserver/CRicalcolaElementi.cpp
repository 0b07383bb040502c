#include "CRicalcolaElementi.h"
#include "CLumoServerApp.h"

#include "CQrzTextArchive.h"
#include "CalcolaQuantitaArticolo.h"
#include "VElenco.h"
#include "VElencoPrezziTable.h"
#include "VElencoTable.h"
#include "VMisureQuantitaParser.h"

#include "VdbRecordsetBase.h"
#include "VException.h"
#include "VNumberCreate.h"
#include "VNumberRound.h"
#include "VPrompt.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <set>

#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcRecalculation, "lumo.recalculation")

namespace {

QString archiveKey(int bank, long idArchivio)
{
    return QStringLiteral("%1-%2").arg(bank).arg(idArchivio);
}

// Amounts go into the file in the C locale with six decimals, whatever the
// process locale.
QString amountText(double value)
{
    return QString::number(value, 'f', 6);
}

bool sameRow(const CQrzElemInfo::CQrzArtInfo &a, const CQrzElemInfo::CQrzArtInfo &b)
{
    return a.bancaDati == b.bancaDati && a.idArticolo == b.idArticolo && a.prezzoTable == b.prezzoTable
        && a.partiUguali == b.partiUguali && a.lunghezza == b.lunghezza && a.larghezza == b.larghezza && a.altezza == b.altezza
        && a.formula == b.formula && a.qtaFormat == b.qtaFormat;
}

// The assignment text of an element that inherits and has no rows of its own
// carries its type's rows as its own (the writers do so); priced as both, they
// would count twice.
bool ownRowsAreTheType(const CQrzElemInfo &record)
{
    if (!record.inheritArt || record.typeKey.isEmpty() || record.artInfos.isEmpty()
        || record.artInfos.size() != record.typeArtInfos.size())
        return false;
    for (qsizetype i = 0; i < record.artInfos.size(); ++i) {
        if (!sameRow(record.artInfos[i], record.typeArtInfos[i]))
            return false;
    }
    return true;
}

} // namespace

CRicalcolaElementi::CRicalcolaElementi(CLumoServerApp *app, QString path)
    : m_pApp(app), m_strPath(std::move(path))
{
}

void CRicalcolaElementi::ShowError(const VException &e, int line) const
{
    QString text = QStringLiteral("%1 (%2:%3)").arg(QStringLiteral("Errore:"), QFileInfo(QStringLiteral(__FILE__)).fileName()).arg(line);
    if (!e.message().isEmpty())
        text += QLatin1Char('\n') + e.message();
    VPrompt::Current().MessageBox(text, VPrompt::MB_OK);
}

int CRicalcolaElementi::Run()
{
    if (!m_pApp || !m_pApp->GetOwnDatabase().IsOpen() || m_strPath.isEmpty())
        return 0;
    // A file that cannot be read to its end is left as it is: rewriting it
    // with the records read so far would lose the rest of the add-in's data.
    if (!ReadFile())
        return 0;
    OpenArchivi();
    for (CQrzElemInfo &record : m_elementi) {
        try {
            CalcolaImporti(record);
        } catch (const VException &e) {
            ShowError(e, __LINE__);
        }
    }
    return WriteFile() ? 1 : 0;
}

bool CRicalcolaElementi::ReadFile()
{
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(VException(file.errorString()), __LINE__);
        return false;
    }
    try {
        CQrzTextArchive ar(&file, CQrzTextArchive::Load);
        QString marker;
        bool more = ar.ReadString(marker);
        if (more && !IsExchangeFileStart(ar, marker)) {
            qCWarning(lcRecalculation).noquote() << "not a recalculation exchange file, left as it is:" << m_strPath;
            return false;
        }
        for (; more && marker == QLatin1String("1"); more = ar.ReadString(marker)) {
            QString lines[4];
            bool complete = true;
            for (QString &l : lines) {
                if (!ar.ReadString(l)) {
                    complete = false;
                    break;
                }
            }
            if (!complete)
                break;
            AddElemento(lines[2], lines[3], lines[0], lines[1]);
        }
    } catch (const VException &e) {
        ShowError(e, __LINE__);
        return false;
    }
    return true;
}

bool CRicalcolaElementi::IsExchangeFileStart(CQrzTextArchive &ar, const QString &first)
{
    // A record marker or the end line; an empty first line only as the
    // whole file. Anything else is some other file given by mistake.
    if (first == QLatin1String("1") || first == QLatin1String("0"))
        return true;
    QString next;
    return first.isEmpty() && !ar.ReadString(next);
}

bool CRicalcolaElementi::WriteFile()
{
    try {
        // The new file takes the old one's mode: the temporary file's own,
        // or one widened by what the superuser may do, would not be the
        // owner's choice.
        struct stat old {};
        const bool keepMode = ::stat(QFile::encodeName(m_strPath).constData(), &old) == 0;
        QSaveFile file(m_strPath);
        if (!file.open(QIODevice::WriteOnly))
            throw VException(file.errorString());
        if (keepMode && ::fchmod(file.handle(), old.st_mode & 07777) != 0)
            throw VException(QString::fromLocal8Bit(std::strerror(errno)));
        CQrzTextArchive ar(&file, CQrzTextArchive::Store);
        const auto line = [&ar](const QString &text) {
            ar.WriteString(text);
            ar.WriteString(u"\r\n");
        };
        for (const CQrzElemInfo &record : m_elementi) {
            const double type = record.inheritArt && !record.typeKey.isEmpty() ? record.typeAmount : 0.0;
            line(QStringLiteral("1"));
            line(record.typeKey);
            line(amountText(type));
            line(record.elemKey);
            line(amountText(record.ownAmount + type));
        }
        line(QStringLiteral("0"));
        ar.Flush();
        if (!file.commit())
            throw VException(file.errorString());
    } catch (const VException &e) {
        ShowError(e, __LINE__);
        return false;
    }
    return true;
}

int CRicalcolaElementi::AddElemento(const QString &elemKey, const QString &elemText, const QString &typeKey, const QString &typeText)
{
    CQrzElemInfo record;
    record.elemKey = elemKey;
    record.typeKey = typeKey;
    bool result = false;
    if (!elemText.isEmpty())
        result |= CQrzElemInfo::ParseArtInfos(elemText, &record.artInfos, &record.inheritArt);
    if (!typeText.isEmpty()) {
        int typeInherit = 1; // the type's own flag means nothing here
        result |= CQrzElemInfo::ParseArtInfos(typeText, &record.typeArtInfos, &typeInherit);
    }
    m_elementi.append(std::move(record));
    return result ? 1 : 0;
}

void CRicalcolaElementi::OpenArchivi()
{
    if (!m_pApp)
        return;
    for (int bank = 0; bank <= 2; ++bank) {
        // In order of first appearance, each id once.
        std::set<long> seen;
        QList<long> ids;
        for (const CQrzElemInfo &record : std::as_const(m_elementi)) {
            for (const auto *list : {&record.artInfos, &record.typeArtInfos}) {
                for (const CQrzElemInfo::CQrzArtInfo &a : *list) {
                    if (a.bancaDati == bank && seen.insert(a.idArticolo).second)
                        ids.append(a.idArticolo);
                }
            }
        }
        if (!ids.isEmpty())
            OpenArchiviBanca(bank, ids);
    }
}

void CRicalcolaElementi::OpenArchiviBanca(int bank, const QList<long> &ids)
{
    VdbDatabase *db = m_pApp->GetBancaDatiDatabase(quint8(bank));
    if (!db)
        return;
    QStringList list;
    list.reserve(ids.size());
    for (long id : ids)
        list.append(QString::number(id));
    QHash<long, long> archiveOf;
    auto &archivi = m_pApp->GetOpenArchivi();
    VdbRecordsetBase rs(db);
    try {
        rs.Open(QStringLiteral("SELECT Id,IdArchivio FROM Elenco WHERE Elenco.Id IN (%1) ORDER BY Elenco.IdArchivio")
                    .arg(list.join(QLatin1Char(','))));
    } catch (const VException &) {
        return; // the bank yields no rows
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        VElenco *created = nullptr;
        try {
            long id = 0;
            long idArchivio = 0;
            rs.GetFieldValue(0, id);
            rs.GetFieldValue(1, idArchivio);
            archiveOf.insert(id, idArchivio);
            const QString key = archiveKey(bank, idArchivio);
            if (archivi.contains(key))
                continue;
            created = new VElenco;
            if (!created->Open(db, idArchivio, 1)) {
                delete created;
                continue;
            }
            if (created->GetType() != 0) {
                created->Close();
                delete created;
                continue;
            }
            archivi.insert(key, created);
        } catch (const VException &) {
            delete created;
        }
    }
    rs.Close();
    for (CQrzElemInfo &record : m_elementi) {
        for (auto *list : {&record.artInfos, &record.typeArtInfos}) {
            for (CQrzElemInfo::CQrzArtInfo &a : *list) {
                if (a.bancaDati != bank)
                    continue;
                const auto it = archiveOf.constFind(a.idArticolo);
                if (it != archiveOf.cend())
                    a.idArchivio = qint32(*it);
            }
        }
    }
}

double CRicalcolaElementi::Totale(QList<CQrzElemInfo::CQrzArtInfo> &rows, const QString &currency)
{
    const auto &archivi = m_pApp->GetOpenArchivi();
    VMisureQuantitaParser parser;
    double total = 0;
    for (CQrzElemInfo::CQrzArtInfo &a : rows) {
        try {
            auto *elenco = dynamic_cast<VElenco *>(archivi.value(archiveKey(a.bancaDati, a.idArchivio)));
            if (!elenco)
                continue;
            VElencoPrezziTable *prezzi = elenco->GetPrezzoTable(a.prezzoTable, nullptr);
            if (!prezzi || !elenco->GetTable()->Get(a.idArticolo) || !prezzi->IsArticolo(a.idArticolo))
                continue;
            prezzi->MoveArticolo(a.idArticolo);
            a.prezzo = VNumberRound(prezzi->GetPrezzo(), prezzi->GetFormato());
            a.quantita = CalcolaQuantitaMisure(a, parser);
            const double amount = VNumberRound(a.prezzo * a.quantita, currency);
            total = VNumberRound(total + amount, currency);
        } catch (const VException &) {
            // this article adds nothing
        }
    }
    return total;
}

void CRicalcolaElementi::CalcolaImporti(CQrzElemInfo &record)
{
    if (!m_pApp)
        return;
    const QString currency = VNumberCurrency();
    const double own = Totale(record.artInfos, currency);
    record.typeAmount = Totale(record.typeArtInfos, currency);
    record.ownAmount = ownRowsAreTheType(record) ? 0.0 : own;
}
