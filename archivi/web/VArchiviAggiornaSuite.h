#pragma once
#include "dedezov_web_export.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QIODevice;
class VArchiviInternetSession;
class VProgress;
enum class VArchiviReplyResult;

// The longest interval of the periodic check, in days.
constexpr int VArchiviMaxUpdateInterval = 365;

// One check of the suite's update service, periodic or on demand, and the
// hand-over of the listed actions to the updater program.
class DEDEZOV_WEB_EXPORT VArchiviAggiornaSuiteClass {
public:
    struct Action_t {
        int type = -1;
        QString command;
        QString destination;
        QString parameters;
        int wait = 1;
    };
    using Clock = std::function<QDate()>;

    // clock gives today's local date (the system's when empty).
    explicit VArchiviAggiornaSuiteClass(Clock clock = {});

    // 1 when the updater program was started, else 0: the interval test,
    // then FetchUpdates and HandOver.
    int CheckUpdate(int force);
    // Whether a periodic check is due today (the interval and the last check).
    bool IsDue() const;
    // Both requests of the service, with a progress window whose Cancel
    // ends the check with no action listed.
    void FetchUpdates();
    // Asks the user about the listed actions and hands them to the updater
    // program; 1 when it was started. A hand-over file that cannot be
    // written is told with its reason.
    int HandOver();
    VArchiviReplyResult ReadUpdateList(VArchiviInternetSession *session, const QString &address, VProgress *progress);
    const QList<Action_t> &Actions() const { return m_actions; }
    // Where the hand-over file of the last check was written (empty when none).
    const QString &HandOverFile() const { return m_handOver; }

    // Appends the actions of one reply.
    static void ParseReply(const QByteArray &reply, QList<Action_t> &actions);
    // The two requests of a check, on the service at base, for a library
    // built on buildDate (the compiler's "Mmm dd yyyy").
    static QStringList RequestUrls(const QString &base, const char *buildDate);
    // The date this library was built on, as the compiler gives it: the
    // one its requests name (another file built on another day has another).
    static const char *LibraryBuildDate();
    // Month, day and year of the compiler's build date.
    static void BuildDate(const char *date, int &month, int &day, int &year);
    // Writes the hand-over file of actions to device.
    static bool WriteHandOver(QIODevice &device, const QList<Action_t> &actions);

private:
    bool writeHandOverFile(QString &path, QString &why);
    int startUpdater();

    Clock m_clock;
    QList<Action_t> m_actions;
    QString m_handOver;
};

// Runs one check; force 0 is the periodic check. 1 when the updater started.
DEDEZOV_WEB_EXPORT int VArchiviAggiornaSuite(int force);
// The interval of the periodic check in days (0 off; 14 when unset or out of 0..365).
DEDEZOV_WEB_EXPORT int GetAutoUpdateCheckOn();
DEDEZOV_WEB_EXPORT void SetAutoUpdateCheckOn(int days);
// The day of the last check; null when none.
DEDEZOV_WEB_EXPORT QDate GetLastAutoUpdateDate();
DEDEZOV_WEB_EXPORT void SetLastAutoUpdateDate(const QDate &day = QDate::currentDate());
