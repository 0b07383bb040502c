#pragma once
#include "lumolink_export.h"
#include "CServerOperations.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class CLumoServerApp;
class CModalOperation;
class CServerFront;

// The automation object: eight methods, each taking the exchange file's path
// and answering a result code (Call). Every call starts from result 3 and no
// exception leaves a method. Served on the session bus through the adaptor
// generated from the interface description, through a front object
// (CServerFront) that the program may serve before this library is loaded;
// only callers of this user are served. Modal methods answer when their
// dialog closes.
class LUMOLINK_EXPORT CApplication : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(int)>;

    CApplication(CLumoServerApp &app, CServerOperations operations, QObject *pParent = nullptr);
    ~CApplication() override;

    // Runs a method: the result now, or nothing when it comes later through
    // the answer (a modal dialog still open). Every call leaves one line in
    // the log with its answer.
    std::optional<int> Call(CServerOperations::EMethod eMethod, const QString &strPath, Answer answer);

    // Offers the object on a bus under the program's object path and bus
    // name (through a front object of its own); false and why when the bus
    // refuses either.
    bool Publish(QDBusConnection &bus, QString *pError);
    // Takes the calls of a front object already served, as long as this
    // object lives.
    void Attach(CServerFront &front);

    // The one open assign-data dialog, or null.
    static QObject *GetAssignDataDialog();
    // A dialog is open, a modal method runs, the start runs, or a call is
    // served or waits to be: the program must stay.
    bool IsBusy() const;

    // Bus calls that come while the program is still starting (a question
    // of the start-up or the keyring's answer runs an event loop before the
    // program's own) wait until StartDone: a window they opened would come
    // over that question and block it, and the own database is not open yet.
    void HoldCalls();
    void StartDone();

    // The program ends without its caller (the bus is gone): a method whose
    // dialog is still open owes no answer any more.
    void Abandon();
    // Destroys the dialogs still open as the program ends, without closing
    // them: no Cancel or OK of theirs runs, so the add-in's file stays as it
    // is, and what they hold open (archives, databases) is let go before
    // the program's own databases close.
    void DestroyWindows();

    // Who a bus client is to this program: only callers of this user are
    // served; one that has left the bus can be asked nothing.
    enum class ECaller { SameUser, OtherUser, Gone };
    static ECaller CheckCaller(const QDBusConnection &bus, const QString &strService);

signals:
    // A bus client called (its unique name).
    void CallerSeen(const QString &strCaller);
    // IsBusy may have changed.
    void ActivityChanged();

private:
    // A call that came through the bus: the caller's check, then Call; the
    // answer now, or nothing when it is sent later through the bus.
    std::optional<int> ServeBusCall(CServerOperations::EMethod eMethod, const QString &strPath,
                                    const QDBusMessage &call, const QDBusConnection &bus);
    std::optional<int> Run(CServerOperations::EMethod eMethod, const QString &strPath, Answer answer);
    int Recalculate(const QString &strPath);
    int OpenAssignData(const QString &strPath);
    std::optional<int> RunModal(CServerOperations::EMethod eMethod, const QString &strPath, int nResult,
                                Answer answer);

    // Serves the held calls, one per turn of the event loop, once nothing
    // holds them any more.
    void ServeHeld();
    // Work that later calls wait for begins or ends (IsBusy follows it).
    void Hold();
    void LetGo();

    struct HeldCall {
        CServerOperations::EMethod eMethod;
        QString strPath;
        QDBusMessage call;
        QDBusConnection bus;
    };

    CLumoServerApp &m_app;
    CServerOperations m_operations;
    QPointer<CModalOperation> m_pModal;
    QPointer<CServerFront> m_pFront;
    bool m_bAbandoned = false;
    // Work under way that a call must not come in the middle of: the start,
    // or a call being served (whose question runs an event loop).
    int m_nHolding = 0;
    QList<HeldCall> m_held;
};
