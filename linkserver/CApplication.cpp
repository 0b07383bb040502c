#include "CApplication.h"

#include "CExchangeFilePath.h"
#include "CLumoLog.h"
#include "CModalOperation.h"
#include "CServerFront.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcAutomation, "lumo.automation")

namespace {
// The assign-data dialog exists at most once in the process.
QPointer<QObject> s_pAssignDataDlg;
} // namespace

CApplication::CApplication(CLumoServerApp &app, CServerOperations operations, QObject *pParent)
    : QObject(pParent)
    , m_app(app)
    , m_operations(std::move(operations))
{
}

CApplication::~CApplication()
{
    // The front object may outlive this one until the program ends.
    if (m_pFront)
        m_pFront->SetHandler({});
}

bool CApplication::Publish(QDBusConnection &bus, QString *pError)
{
    if (!m_pFront)
        Attach(*new CServerFront(this));
    return m_pFront->Publish(bus, pError);
}

void CApplication::Attach(CServerFront &front)
{
    m_pFront = &front;
    front.SetHandler([this](int nMethod, const QString &strPath, const QDBusMessage *pCall,
                            const QDBusConnection *pBus) -> std::optional<int> {
        const auto eMethod = CServerOperations::EMethod(nMethod);
        if (!pCall || !pBus)
            return Call(eMethod, strPath, {}).value_or(3);
        // A call that an event loop of other work let in (a question, the
        // keyring's answer) waits for the end of that work. While a modal
        // method runs, it is answered at once: it opens nothing.
        if (m_nHolding > 0 && !m_pModal) {
            m_held.append({eMethod, strPath, *pCall, *pBus});
            qCInfo(lcAutomation) << CServerOperations::MethodName(eMethod)
                                 << "waits: the program is starting or serving another call";
            emit ActivityChanged();
            return std::nullopt;
        }
        Hold();
        const auto served = qScopeGuard([this] {
            LetGo();
            ServeHeld();
        });
        return ServeBusCall(eMethod, strPath, *pCall, *pBus);
    });
}

void CApplication::HoldCalls()
{
    Hold();
}

void CApplication::StartDone()
{
    if (m_nHolding > 0)
        LetGo();
    ServeHeld();
}

void CApplication::Hold()
{
    ++m_nHolding;
    emit ActivityChanged();
}

void CApplication::LetGo()
{
    --m_nHolding;
    emit ActivityChanged();
}

void CApplication::ServeHeld()
{
    if (m_nHolding > 0 || m_held.isEmpty())
        return;
    // In a turn of the event loop of its own, as if it came then.
    QTimer::singleShot(0, this, [this] {
        if (m_nHolding > 0 || m_held.isEmpty())
            return;
        const HeldCall held = m_held.takeFirst();
        std::optional<int> nNow;
        {
            Hold();
            const auto served = qScopeGuard([this] { LetGo(); });
            nNow = ServeBusCall(held.eMethod, held.strPath, held.call, held.bus);
        }
        if (nNow)
            QDBusConnection(held.bus).send(held.call.createReply(*nNow));
        ServeHeld();
    });
}

QObject *CApplication::GetAssignDataDialog()
{
    return s_pAssignDataDlg;
}

bool CApplication::IsBusy() const
{
    // A call served or waiting has a caller that waits for its answer,
    // whether or not that caller is still seen on the bus (one whose own
    // time ran out while a message of the call waited for the user has left).
    return m_pModal || s_pAssignDataDlg || m_nHolding > 0 || !m_held.isEmpty();
}

void CApplication::Abandon()
{
    m_bAbandoned = true;
}

void CApplication::DestroyWindows()
{
    // What was already ending (a dialog after its OK, a finished method)
    // goes first, as it would have in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (CModalOperation *pModal = m_pModal) {
        m_pModal = nullptr;
        pModal->disconnect(this);
        qCInfo(lcAutomation) << "the dialog of a running method is destroyed as the program ends; nothing is written";
        delete pModal;
    }
    if (QObject *pDialog = s_pAssignDataDlg) {
        qCInfo(lcAutomation) << "the assign-data dialog is destroyed as the program ends; its exchange file stays as it is";
        delete pDialog;
    }
}

CApplication::ECaller CApplication::CheckCaller(const QDBusConnection &bus, const QString &strService)
{
    QDBusConnectionInterface *pBus = bus.interface();
    if (!pBus)
        return ECaller::OtherUser;
    const QDBusReply<uint> uid = pBus->serviceUid(strService);
    if (!uid.isValid())
        return uid.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ? ECaller::Gone
                                                                                             : ECaller::OtherUser;
    return uid.value() == uint(::getuid()) ? ECaller::SameUser : ECaller::OtherUser;
}

std::optional<int> CApplication::ServeBusCall(CServerOperations::EMethod eMethod, const QString &strPath,
                                              const QDBusMessage &call, const QDBusConnection &bus)
{
    switch (CheckCaller(bus, call.service())) {
    case ECaller::SameUser:
        break;
    case ECaller::OtherUser:
        qCWarning(lcAutomation) << CServerOperations::MethodName(eMethod) << "refused: caller"
                                << call.service() << "belongs to another user";
        return 3;
    case ECaller::Gone:
        qCInfo(lcAutomation) << CServerOperations::MethodName(eMethod) << "not run: caller"
                             << call.service() << "left the bus before it was served";
        return 3;
    }
    emit CallerSeen(call.service());
    return Call(eMethod, strPath, [call, bus](int nResult) {
        QDBusConnection(bus).send(call.createReply(nResult));
    });
}

std::optional<int> CApplication::Call(CServerOperations::EMethod eMethod, const QString &strPath, Answer answer)
{
    const char *pszMethod = CServerOperations::MethodName(eMethod);
    const QString strLogged = CLumoLog::Quoted(strPath);
    auto log = [pszMethod, strLogged](int nResult) {
        qCInfo(lcAutomation).noquote()
            << QStringLiteral("%1(\"%2\") answered %3").arg(QLatin1String(pszMethod), strLogged).arg(nResult);
    };
    // A method whose dialog is still open answers later, and is logged then.
    const std::optional<int> nNow = Run(eMethod, strPath, [this, pszMethod, strLogged, log, answer = std::move(answer)](int nResult) {
        if (m_bAbandoned) {
            qCInfo(lcAutomation).noquote()
                << QStringLiteral("%1(\"%2\") ended with the program, unanswered").arg(QLatin1String(pszMethod), strLogged);
            return;
        }
        log(nResult);
        if (answer)
            answer(nResult);
    });
    if (nNow)
        log(*nNow);
    return nNow;
}

std::optional<int> CApplication::Run(CServerOperations::EMethod eMethod, const QString &strPath, Answer answer)
{
    const char *pszMethod = CServerOperations::MethodName(eMethod);
    int nResult = 3;
    if (m_pModal) {
        qCInfo(lcAutomation) << pszMethod << "refused: a modal method is running";
        return nResult;
    }
    // Only callers of this user are served, so the caller is this user.
    const QString strRefusal = CExchangeFilePath::Refusal(strPath, uint(::getuid()));
    if (!strRefusal.isEmpty()) {
        qCWarning(lcAutomation).noquote() << pszMethod << "refused the exchange file" << CLumoLog::Quoted(strPath) << ":" << strRefusal;
        return 0;
    }
    try {
        switch (eMethod) {
        case CServerOperations::RicalcolaElementi:
            nResult = Recalculate(strPath);
            break;
        case CServerOperations::AssignDataToElems:
            nResult = OpenAssignData(strPath);
            break;
        case CServerOperations::ImportQS:
            // The import answers 0 from here on, also when the user cancels.
            nResult = 0;
            return RunModal(eMethod, strPath, nResult, std::move(answer));
        default:
            return RunModal(eMethod, strPath, nResult, std::move(answer));
        }
    } catch (const std::exception &e) {
        qCWarning(lcAutomation) << pszMethod << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcAutomation) << pszMethod << "failed";
    }
    return nResult;
}

int CApplication::Recalculate(const QString &strPath)
{
    if (!m_operations.recalculate) {
        qCWarning(lcAutomation) << "RicalcolaElementi: no recalculation was installed in this program; answering 0";
        return 0;
    }
    return m_operations.recalculate(m_app, strPath);
}

int CApplication::OpenAssignData(const QString &strPath)
{
    if (s_pAssignDataDlg) {
        qCInfo(lcAutomation) << "AssignDataToElems refused: the assign-data dialog is already open";
        return 3;
    }
    if (!m_operations.openAssignData) {
        qCWarning(lcAutomation) << "AssignDataToElems: no assign-data dialog was installed in this program; answering 0";
        return 0;
    }
    // A dialog that cannot be created answers 0 and leaves the guard clear,
    // so that the next call may try again.
    QObject *pDialog = nullptr;
    try {
        pDialog = m_operations.openAssignData(m_app, strPath);
    } catch (...) {
        pDialog = nullptr;
    }
    if (!pDialog) {
        qCWarning(lcAutomation) << "AssignDataToElems: the assign-data dialog could not be created";
        return 0;
    }
    s_pAssignDataDlg = pDialog;
    qCInfo(lcAutomation).noquote() << QStringLiteral("AssignDataToElems: the assign-data dialog opened on \"%1\"").arg(CLumoLog::Quoted(strPath));
    // A widget says it is destroyed before the guards on it let go: the
    // guard is cleared first, so that the program's end is thought of
    // again without the dialog (else it waited for the next call).
    connect(pDialog, &QObject::destroyed, this, [this](QObject *pGone) {
        if (s_pAssignDataDlg.data() == pGone)
            s_pAssignDataDlg.clear();
        emit ActivityChanged();
    });
    emit ActivityChanged();
    return 1;
}

std::optional<int> CApplication::RunModal(CServerOperations::EMethod eMethod, const QString &strPath, int nResult,
                                          Answer answer)
{
    const char *pszMethod = CServerOperations::MethodName(eMethod);
    if (CServerOperations::IsGeneration(eMethod) && s_pAssignDataDlg) {
        qCInfo(lcAutomation) << pszMethod << "refused: the assign-data dialog is open";
        return 3;
    }
    const auto &make = m_operations.modal[size_t(eMethod) - 1];
    if (!make) {
        qCWarning(lcAutomation).noquote() << QStringLiteral("%1: no dialog was installed in this program; answering 0")
                                                 .arg(QLatin1String(pszMethod));
        return 0;
    }
    CModalOperation *pOperation = nullptr;
    try {
        pOperation = make(m_app, strPath);
    } catch (...) {
        pOperation = nullptr;
    }
    // A dialog that cannot be created answers 0 (the add-in would read 3 as
    // "busy" and try again) and leaves the next call free.
    if (!pOperation) {
        qCWarning(lcAutomation) << pszMethod << ": the dialog could not be created";
        return 0;
    }
    // The dialog may close inside Start: then the answer is immediate.
    struct State {
        bool bStarted = false;
        bool bAnswered = false;
        std::optional<int> nResult;
    };
    auto state = std::make_shared<State>();
    m_pModal = pOperation;
    connect(pOperation, &CModalOperation::Finished, this, [this, pOperation, state, answer](int nDone) {
        if (m_pModal == pOperation)
            m_pModal = nullptr;
        state->bAnswered = true;
        pOperation->disconnect(this);
        pOperation->deleteLater();
        emit ActivityChanged();
        if (!state->bStarted) {
            state->nResult = nDone;
            return;
        }
        try {
            if (answer)
                answer(nDone);
        } catch (...) {
        }
    });
    // A dialog destroyed without reporting still owes the caller an answer.
    connect(pOperation, &QObject::destroyed, this, [this, state, answer, nResult] {
        if (state->bAnswered || !state->bStarted)
            return;
        state->bAnswered = true;
        emit ActivityChanged();
        try {
            if (answer)
                answer(nResult);
        } catch (...) {
        }
    });
    try {
        pOperation->Start();
    } catch (...) {
        qCWarning(lcAutomation) << pszMethod << ": the dialog failed to start";
        state->bAnswered = true;
        if (m_pModal == pOperation) {
            m_pModal = nullptr;
            pOperation->disconnect(this);
            pOperation->deleteLater();
        }
        return state->nResult.value_or(nResult);
    }
    state->bStarted = true;
    if (state->nResult)
        return state->nResult;
    qCInfo(lcAutomation).noquote() << QStringLiteral("%1: its dialog runs; the answer comes when it closes").arg(QLatin1String(pszMethod));
    emit ActivityChanged();
    return std::nullopt;
}
