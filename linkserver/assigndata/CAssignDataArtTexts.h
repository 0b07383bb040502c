#pragma once
#include "lumolink_export.h"
#include "CAssignDataContent.h"
#include "CQrzElemInfo.h"
#include "CQrzElemInfoLoadExtraInfo.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QSet>

#include <vector>

class CLumoServerApp;
class VException;

// The texts of the price-list rows (code, description, unit, price,
// price-table name) of the elements and types, read when a record is first
// asked for instead of all at open: 10^5 elements name tens of thousands of
// articles, and reading all their texts took longer than reading the file.
// A row's texts depend on its own article, price table and archive alone,
// so a row read late gets what a reading of every row would have given it.
//
// Each price list is opened once at the start, as a reading of every row
// would: one that does not open (no right to open it, not found) says so
// once, and its rows are then left as they are; so does a data bank that
// cannot be read.
class LUMOLINK_EXPORT CAssignDataArtTexts {
public:
    using ArchInfo = CQrzElemInfoLoadExtraInfo::ArchInfo;

    // app may be null (no data banks: nothing is read). The records are
    // the caller's.
    CAssignDataArtTexts(CLumoServerApp *app, CAssignDataContent &content);

    // After the archives of every item were found (the finder's list):
    // opens each price list once; then every element and type with
    // price-list rows waits for their texts.
    void Start(const QList<ArchInfo> &archivi);
    // Nothing waits and no price list is known (a new reading).
    void Clear();
    // Whether a price list opened at the start.
    bool AnyOpened() const { return !m_opened.isEmpty(); }

    bool IsWaiting(qsizetype elemIndex) const;
    qsizetype WaitingCount() const { return m_waitingCount; }
    bool IsTipoWaiting(const QString &typeKey) const { return m_waitingTipi.contains(typeKey); }
    // A type's rows now hold what was given from outside.
    void SetTipoRead(const QString &typeKey) { m_waitingTipi.remove(typeKey); }
    // Reads the texts of these waiting types.
    void ReadTipi(const QStringList &typeKeys);
    void ReadAllTipi() { ReadTipi(m_waitingTipi.values()); }
    // The element's rows now hold what was given from outside: nothing is
    // read for them any more.
    void SetRead(qsizetype elemIndex);
    // Reads the texts of the waiting elements among these, in one pass.
    void ReadElems(const QList<int> &elemIndexes);
    // The waiting elements, in index order.
    QList<int> WaitingElems() const;
    // Reads the texts of these records' price-list rows now, in one pass;
    // records that share a list of rows go on sharing the read one.
    void Read(const QList<CQrzElemInfo *> &records);

    // A failure to read an item of a data bank. One of the database (a
    // file changed under the open connection, a server gone) is said once
    // per bank, naming the bank, and its later ones go to the log only:
    // the bank's rows are then left as they are. Others are shown as
    // they are. Handed to every finder that reads for the dialog.
    void ReportBankError(quint8 bank, const VException &e);
    // The banks that could not be read are tried again (a refresh).
    void ForgetUnreadable()
    {
        m_unreadable.clear();
        m_unreadableText.clear();
    }
    bool IsUnreadable(quint8 bank) const { return m_unreadable.contains(bank); }
    // While quiet, a bank that cannot be read is kept with its reason but
    // not said: the caller says it once in its own words (OK's refusal).
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    // The bank as its user knows it and why it could not be read, as
    // "%1: %2" of the bank's message; empty when it was read.
    QStringList UnreadableText(quint8 bank) const { return m_unreadableText.value(bank); }

private:
    static quint64 Key(quint8 bancaDati, qint32 idArchivio) { return (quint64(bancaDati) << 32) | quint32(idArchivio); }
    bool OpensPriceList(const ArchInfo &info);
    // The rows as the finder may see them: those of a price list that did
    // not open are hidden from it (no data bank), so that it does not try
    // (and say it cannot) again.
    CQrzSharedList<CQrzElemInfo::CQrzArtInfo> Visible(const CQrzSharedList<CQrzElemInfo::CQrzArtInfo> &rows) const;

    CLumoServerApp *m_pApp;
    QList<CQrzElemInfo> &m_elementi;
    CAssignDataContent::TypeMap &m_tipi;
    QSet<QString> m_waitingTipi;
    QSet<quint64> m_opened;
    QSet<quint64> m_closed;
    QSet<quint8> m_unreadable;
    QHash<quint8, QStringList> m_unreadableText;
    bool m_quiet = false;
    std::vector<bool> m_waiting;
    qsizetype m_waitingCount = 0;
};
