/*
 * Runs the quick-set export or import as an operation that ends later, by a signal. Install puts a
 * factory for each into the operations table; Start only queues Run, which asks for the file when
 * importing, lets the dialog's model load it and shows the dialog without blocking. From there the
 * dialog's finished signal brings the result back. A missing display, a cancelled choice, a
 * refused file and an exception lead to End as well, which emits Finished.
 */
#include "CQuickSetServer.h"
#include "CImportExportQSDlg.h"

#include "CImportExportQS.h"
#include "CServerOperations.h"

#include "VArchiviImportExport.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcQuickSetServer, "lumo.quickset")

CQuickSetServer::CQuickSetServer(CLumoServerApp &app, const QString &path, int esporta)
    : m_app(app), m_strPath(path), m_bExport(esporta)
{
}

CQuickSetServer::~CQuickSetServer()
{
    // The dialog is made without a parent, so it is deleted here; when Run has already deleted it,
    // the QPointer is null and the delete does nothing.
    delete m_dialog.data();
}

CImportExportQSDlg *CQuickSetServer::GetDialog() const
{
    return m_dialog;
}

void CQuickSetServer::Install(CServerOperations &operations)
{
    // The table's index is the method number less one; the last constructor argument tells export
    // (1) from import (0).
    operations.modal[CServerOperations::ExportQS - 1] = [](CLumoServerApp &app, const QString &path) -> CModalOperation * {
        return new CQuickSetServer(app, path, 1);
    };
    operations.modal[CServerOperations::ImportQS - 1] = [](CLumoServerApp &app, const QString &path) -> CModalOperation * {
        return new CQuickSetServer(app, path, 0);
    };
}

void CQuickSetServer::Start()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // No windows: the dialog cannot be made.
        Log(QStringLiteral("no display to show the dialog on (neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM "
                           "is set in the environment the program was started with)"));
        End(0);
        return;
    }
    // The method answers that it waits before anything is asked.
    QTimer::singleShot(0, this, &CQuickSetServer::Run);
}

void CQuickSetServer::End(int result)
{
    // Finished goes out once per operation: a second call, whatever its result, is dropped.
    if (m_bEnded)
        return;
    m_bEnded = true;
    emit Finished(result);
}

QString CQuickSetServer::MethodName() const
{
    return m_bExport ? QStringLiteral("ExportQS") : QStringLiteral("ImportQS");
}

void CQuickSetServer::Log(const QString &what) const
{
    qCInfo(lcQuickSetServer).noquote() << MethodName() + QStringLiteral(": ") + what;
}

QString CQuickSetServer::AskQuickSetFile() const
{
    VArchiviImportExport ask(1, nullptr);
    CImportExportQS::AddFileType(ask);
    Log(QStringLiteral("the file dialog opened"));
    if (ask.DoModal() == VArchiviImportExport::IDCANCEL || ask.GetPathName().isEmpty()) {
        Log(QStringLiteral("the file dialog closed without a file"));
        return {};
    }
    Log(QStringLiteral("\"%1\" chosen in the file dialog").arg(ask.GetPathName()));
    return ask.GetPathName();
}

void CQuickSetServer::Run()
{
    try {
        QString quickSet;
        if (!m_bExport) {
            quickSet = AskQuickSetFile();
            if (quickSet.isEmpty()) {
                End(0);
                return;
            }
        }
        m_dialog = new CImportExportQSDlg(&m_app, m_strPath, m_bExport);
        // The dialog must outlive its closing, because the finished handler still reads GetResult
        // from it; the destructor deletes it later.
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        m_dialog->SetQuickSetPath(quickSet);
        // A file refused is refused before the dialog shows.
        if (!m_dialog->GetModel().Load()) {
            Log(QStringLiteral("the file was refused; no dialog"));
            delete m_dialog.data();
            End(0);
            return;
        }
        connect(m_dialog.data(), &QDialog::finished, this, [this] {
            const int result = m_dialog ? m_dialog->GetResult() : 0;
            Log(QStringLiteral("the quick-set dialog closed with result %1").arg(result));
            End(result);
        });
        m_dialog->setModal(true);
        // Unlike exec, show returns at once, so Run ends while the dialog is open and the result
        // comes through the finished handler.
        m_dialog->show();
        m_dialog->Fill();
        m_dialog->raise();
        m_dialog->activateWindow();
        Log(QStringLiteral("the quick-set dialog opened on \"%1\"").arg(m_strPath));
    } catch (...) {
        Log(QStringLiteral("the quick-set dialog failed"));
        delete m_dialog.data();
        End(0);
    }
}
