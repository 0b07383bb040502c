#pragma once
#include "dedezov_export.h"
#include "VDockingPaneWizard.h"

#include <QList>

class VArchivi;
class VdbDatabase;

// The one page of the component selection wizard, in two views: the
// components the archive type offers as check boxes (HTML page 8018), or
// the archive's documents grouped by folder (page 8019), where ticking a
// document asks for the components it needs. The links "ViewComponent" and
// "ViewDocument" of the pages switch between them.
class DEDEZOV_EXPORT VArchiviComponentSelectWizardList : public VDockingPaneWizard {
public:
    QList<int> m_offered;      // the type's components, in its order
    QList<long> m_selected;    // the components ticked
    bool m_view = false;       // false: components, true: documents
    VArchivi *m_archive = nullptr;
    QList<long> m_documents;   // the documents ticked

    int GetTotalPages() override { return 1; }
    int OnWizardSetActivePage(int page) override;
    int OnWizardKillActivePage(int page) override;
    void HtmlPageViewDoDataExchange(VDHtmlDataExchange *dx, int page) override;
    int OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData) override;

    // Whether the user may change that component of the archive.
    bool IsPermitted(int code) const;
    // The components a document needs, as the database gives them; throws
    // VException when they cannot be read.
    QList<int> DocumentComponents(long document) const;

private:
    // Titles, the list element of the page and the page.
    void ShowView(int titleId, int bodyId, const QString &listId, const QString &list, int htmlResourceId);
    void ShowComponentView();
    void ShowDocumentView();
    QString ComponentListHtml() const;
    QString DocumentListHtml();
    // Documents of the archive with one of the ticked components (A), and
    // those without any component (B).
    QList<long> DocumentsOfSelected() const;
    QList<long> DocumentsWithoutComponent() const;
    // Whether the user lacks the right on a component of the document
    // (what could be read before a failure counts).
    bool LacksRightOnDocument(long document) const;
    VdbDatabase *Database() const;
};
