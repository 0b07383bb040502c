#include "CGeneraOperation.h"
#include "CGeneraDlg.h"

#include <QTimer>

namespace {
QPointer<CGeneraDlg> s_pOpen;
}

CGeneraOperation::CGeneraOperation(CGeneraDlg *dialog)
    : m_dialog(dialog)
{
}

CGeneraOperation::~CGeneraOperation()
{
    delete m_dialog.data();
}

CGeneraDlg *CGeneraOperation::GetOpenDialog()
{
    return s_pOpen;
}

void CGeneraOperation::Start()
{
    if (!m_dialog) {
        emit Finished(0);
        return;
    }
    connect(m_dialog.data(), &QDialog::finished, this, [this] {
        if (s_pOpen == m_dialog)
            s_pOpen = nullptr;
        emit Finished(m_dialog->GetResult());
    });
    s_pOpen = m_dialog;
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
    // The file is read with the dialog on the screen, so that a message
    // about it has the dialog behind it.
    QTimer::singleShot(0, m_dialog.data(), &CGeneraDlg::Carica);
}
