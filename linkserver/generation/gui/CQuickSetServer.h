#pragma once
#include "lumolink_gui_export.h"
#include "CModalOperation.h"

#include <QPointer>
#include <QString>

class CImportExportQSDlg;
class CLumoServerApp;
struct CServerOperations;

// ExportQS and ImportQS as the automation server runs them: once the
// method has answered that it waits, the import asks for the quick-set
// file, the file is read (a refused file ends the method with 0 and shows
// nothing more) and the quick-set dialog opens; the method answers the
// dialog's result code when it closes. Without windows it answers 0.
class LUMOLINK_GUI_EXPORT CQuickSetServer : public CModalOperation {
    Q_OBJECT
public:
    CQuickSetServer(CLumoServerApp &app, const QString &path, int esporta);
    ~CQuickSetServer() override;

    // Gives the operations the two quick-set methods.
    static void Install(CServerOperations &operations);

    void Start() override;
    // The open dialog, or null.
    CImportExportQSDlg *GetDialog() const;

private:
    void Run();
    void End(int result);
    // Import: the quick-set file the user chose, empty when cancelled.
    QString AskQuickSetFile() const;
    QString MethodName() const;
    void Log(const QString &what) const;

    CLumoServerApp &m_app;
    QString m_strPath;
    int m_bExport;
    QPointer<CImportExportQSDlg> m_dialog;
    bool m_bEnded = false;
};
