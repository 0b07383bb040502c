#pragma once
// A generation method called from outside: gdbus on a private session bus,
// this process serving it and showing its dialog offscreen.
#include "BusSession.h"
#include "GeneraDlgFixture.h"

#include "CGeneraOperation.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace genfixture {

using namespace busfixture;

// The add-in's call from outside, answered when the dialog closes.
class PendingCall {
public:
    PendingCall(const BusSession &bus, const QString &method, const QString &path)
    {
        QStringList args = CallArguments(method, path);
        args[3] = QStringLiteral("120"); // the user takes their time
        m_client.setProcessEnvironment(bus.Environment());
        m_client.start(QStringLiteral("gdbus"), args);
    }
    // The answer, once this process has served the call.
    QString Answer()
    {
        QElapsedTimer t;
        t.start();
        while (m_client.state() != QProcess::NotRunning && t.elapsed() < kWaitMs)
            QTest::qWait(10);
        return Finish(m_client);
    }

private:
    QProcess m_client;
};

// The dialog of the running method, once it has read its file.
CGeneraDlg *openDialog()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kWaitMs) {
        if (CGeneraDlg *dialog = CGeneraOperation::GetOpenDialog(); dialog && dialog->isVisible()
            && button(dialog, "chooseArchive")->isEnabled())
            return dialog;
        QTest::qWait(10);
    }
    return nullptr;
}

} // namespace genfixture
