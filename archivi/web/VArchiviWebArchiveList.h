#pragma once
#include "dedezov_web_export.h"
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class VArchiviCreate;

// The archives that the suite's web service offers for download, the check
// marks the user puts on them and their download: the logic of the web page
// of the archive import wizard.
class DEDEZOV_WEB_EXPORT VArchiviWebArchiveList {
public:
    struct ArchivioInfo_t {
        int checked = 0;
        int TProg = 0;
        int TArch = 0;
        QString ANome;
        int AVers1 = 0;
        int AVers2 = 0;
        QDateTime ADataP; // null until parsed
        QDateTime ADataR;
        QString AUrl;
        int ADim = 0;
        QString ANote;
    };
    // One group line of the tree: an archive type and its entries.
    struct Group {
        int type = 0;
        QString text;
        QList<int> entries; // indexes into the list
    };

    // The list request of one archive type on the service at base.
    static QString RequestUrl(const QString &base, VArchiviCreate &type);
    // Appends the records of a reply; a reply with a wrong banner or version
    // line adds nothing.
    static void Parse(const QByteArray &reply, QList<ArchivioInfo_t> &list);

    // Asks the web service for every registered archive type, with progress:
    // one request per type, and none after the first that failed (the user
    // was told why) or was cancelled. False then, with what failed in
    // LoadFailure(); what came before the failure stays listed.
    bool LoadArchiveList();
    // Why the last load did not end, for the page to say in place (with its
    // way to ask again); empty after a load that ended or before any.
    const QString &LoadFailure() const { return m_loadFailure; }
    // Whether the last load failed before anything was listed: then there
    // is nothing to download, only the list to ask for again. After a load
    // that failed part way what was listed may still be downloaded.
    bool NothingListed() const { return !m_loadFailure.isEmpty() && m_list.isEmpty(); }
    // A list fetched elsewhere; failure says why it is not whole (empty:
    // it is).
    void SetList(const QList<ArchivioInfo_t> &list, const QString &failure = QString());
    const QList<ArchivioInfo_t> &List() const { return m_list; }

    // The tree: a group per type present (types 0..16), in order of first
    // appearance, each with its entries in list order.
    QList<Group> Groups() const;
    // The details text of an entry; a negative index is a group line.
    QString Details(int index) const;
    // Checks or unchecks one entry, keeping count and size.
    void SetChecked(int index, bool checked);
    int CheckedCount() const { return m_checkedCount; }
    double CheckedSize() const { return m_checkedSize; }
    QString CheckedCountText() const;
    QString CheckedSizeText() const;

    // Downloads the checked archives into the download folder, with
    // progress; true when the wizard may move on: at least one archive was
    // downloaded and the user did not cancel.
    bool DownloadArchives();

    // The folder downloads go to, with a trailing separator; true when it
    // exists (made when create is set).
    static bool GetDownloadPath(QString &folder, bool create);
    // Full paths of the checked archives present in the download folder.
    bool GetDownloadedFiles(QStringList &files) const;
    // The file name an archive gets in the download folder: the last
    // component of its name; empty when that is no file name or the name
    // holds a control character.
    static QString DownloadName(const QString &aNome);

private:
    enum class Outcome { Done, Failed, Cancelled };
    Outcome downloadOne(ArchivioInfo_t &info, const QString &folder, class VArchiviInternetSession &session,
                        class VProgress &progress);
    void uncheck(ArchivioInfo_t &info);

    QList<ArchivioInfo_t> m_list;
    QString m_loadFailure;
    int m_checkedCount = 0;
    double m_checkedSize = 0;
};
