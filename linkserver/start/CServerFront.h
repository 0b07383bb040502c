#pragma once
#include "lumolink_start_export.h"

#include <QDBusContext>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDBusConnection;
class QDBusMessage;

// The automation object as the bus sees it, through the adaptor generated
// from the interface description. It holds no work of its own: it passes
// each call to the handler the application object gives it, so that the
// program can serve it, and take its bus name, before the application's
// library is loaded. Calls are answered only inside the event loop, which
// runs once the handler is there.
class LUMOLINK_START_EXPORT CServerFront : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // A call of method nMethod (1 to 8, in the interface's order) on the
    // exchange file strPath. pCall and pBus are the call as the bus gave it
    // (for the caller's check and an answer sent later), null when the
    // method was not called through the bus. Gives the answer now, or
    // nothing when it will be sent later through the bus.
    using Handler = std::function<std::optional<int>(int nMethod, const QString &strPath, const QDBusMessage *pCall,
                                                     const QDBusConnection *pBus)>;

    explicit CServerFront(QObject *pParent = nullptr);
    ~CServerFront() override;

    static QString BusName();
    static QString ObjectPath();

    void SetHandler(Handler handler);

    // Offers the object on a bus under the program's object path and bus
    // name; false and why when the bus refuses either.
    bool Publish(QDBusConnection &bus, QString *pError);
    // Gives the name and the object path back.
    static void Withdraw(QDBusConnection &bus);

public slots:
    int RicalcolaElementi(const QString &strInfosFileName);
    int AssignDataToElems(const QString &strInfosFileName);
    int GeneraCmpCnt(const QString &strInfosFileName);
    int GeneraSic(const QString &strInfosFileName);
    int GeneraCap(const QString &strInfosFileName);
    int GeneraMan(const QString &strInfosFileName);
    int ExportQS(const QString &strInfosFileName);
    int ImportQS(const QString &strInfosFileName);

private:
    int Pass(int nMethod, const QString &strPath);

    Handler m_handler;
};
