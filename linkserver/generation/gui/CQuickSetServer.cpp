#include "CQuickSetServer.h"
#include "CImportExportQSDlg.h"

#include "CImportExportQS.h"
#include "CServerOperations.h"

#include "VArchiviImportExport.h"

#include <QApplication>
#include <QTimer>

CQuickSetServer::CQuickSetServer(CLumoServerApp &app, const QString &path, int esporta)
    : m_app(app), m_strPath(path), m_bExport(esporta)
{
}

CQuickSetServer::~CQuickSetServer()
{
    delete m_dialog.data();
}

CImportExportQSDlg *CQuickSetServer::GetDialog() const
{
    return m_dialog;
}

void CQuickSetServer::Install(CServerOperations &operations)
{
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
        End(0);
        return;
    }
    // The method answers that it waits before anything is asked.
    QTimer::singleShot(0, this, &CQuickSetServer::Run);
}

void CQuickSetServer::End(int result)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    emit Finished(result);
}

void CQuickSetServer::Run()
{
    try {
        QString quickSet;
        if (!m_bExport) {
            VArchiviImportExport ask(1, nullptr);
            CImportExportQS::AddFileType(ask);
            if (ask.DoModal() == VArchiviImportExport::IDCANCEL || ask.GetPathName().isEmpty()) {
                End(0);
                return;
            }
            quickSet = ask.GetPathName();
        }
        m_dialog = new CImportExportQSDlg(&m_app, m_strPath, m_bExport);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        m_dialog->SetQuickSetPath(quickSet);
        // A file refused is refused before the dialog shows.
        if (!m_dialog->GetModel().Load()) {
            delete m_dialog.data();
            End(0);
            return;
        }
        connect(m_dialog.data(), &QDialog::finished, this, [this] { End(m_dialog ? m_dialog->GetResult() : 0); });
        m_dialog->setModal(true);
        m_dialog->show();
        m_dialog->Fill();
        m_dialog->raise();
        m_dialog->activateWindow();
    } catch (...) {
        delete m_dialog.data();
        End(0);
    }
}
