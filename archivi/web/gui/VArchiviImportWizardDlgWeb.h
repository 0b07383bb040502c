#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviWebArchiveList.h"

#include <QWizardPage>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The web page of the archive import wizard: the archives the web service
// offers, grouped by type with a check box on each line, the details of the
// selected one, and their download on Next.
class DEDEZOV_GUI_EXPORT VArchiviImportWizardDlgWeb : public QWizardPage {
    Q_OBJECT
public:
    enum { IDD = 8187, idTree = 8172, idDetails = 8175, idCount = 8179, idSize = 8180 };

    explicit VArchiviImportWizardDlgWeb(QWidget *parent = nullptr);

    VArchiviWebArchiveList &List() { return m_list; }
    QTreeWidget *Tree() const { return m_tree; }
    // Fetches the list and fills the tree (when the page is first shown).
    void initializePage() override;
    // Downloads the checked archives; false keeps the page. After a list
    // that failed before listing anything it asks for the list again
    // instead; one that failed part way offers what it listed.
    bool validatePage() override;
    // Asks the service for the list again and fills the tree; a failure is
    // said on the page, beside "Riprova" (as the button does).
    void LoadList();
    // Shows a list fetched elsewhere in place of asking the service;
    // failure says why it is not whole (empty: it is).
    void SetList(const QList<VArchiviWebArchiveList::ArchivioInfo_t> &list, const QString &failure = QString());

    static bool GetDownloadPath(QString &folder, bool create) { return VArchiviWebArchiveList::GetDownloadPath(folder, create); }
    bool GetDownloadedFiles(QStringList &files) const { return m_list.GetDownloadedFiles(files); }

private:
    void FillTree();
    void onChanged(QTreeWidgetItem *item);
    void showCounters();
    void showFailure();

    VArchiviWebArchiveList m_list;
    QTreeWidget *m_tree;
    QPlainTextEdit *m_details;
    QLabel *m_count;
    QLabel *m_size;
    QLabel *m_failure;
    QPushButton *m_retry;
    bool m_filling = false;
    bool m_loaded = false;
};
