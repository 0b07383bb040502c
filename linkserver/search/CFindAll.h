#pragma once
#include "lumolink_export.h"
#include "CFindBank.h"
#include "CFindFamily.h"
#include "CFindRecord.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "CFindPage.h"

// What the find-all dialog does, apart from its widgets: one page per
// article family, made on the family's first choice and kept (with its
// criteria, rows and running search) while another is shown, and the
// closing that stops every search.
class LUMOLINK_EXPORT CFindAll : public QObject {
    Q_OBJECT
public:
    explicit CFindAll(QList<CFindBank> banks, QObject *parent = nullptr);
    ~CFindAll() override;

    // Texts of the family choice, in the order of CFindFamily.
    static QStringList FamilyTexts();
    // A new page of the family.
    static CFindPage *CreatePage(CFindFamily family, const QList<CFindBank> &banks, QObject *parent);

    const QList<CFindBank> &GetBanks() const { return m_banks; }
    // The page of a family; null while it has not been chosen.
    CFindPage *GetPage(int index) const;
    CFindPage *GetCurrentPage() const { return GetPage(m_current); }
    int GetCurrentIndex() const { return m_current; }

    // Shows the page of family index, making it on the first choice; the
    // page shown before keeps its search running. Null, changing nothing,
    // for no choice.
    CFindPage *Select(int index);
    // Stops every search (without waiting), lets go of the pages and says
    // the dialog is closed; the next find-all starts with new pages.
    void CloseFind();

signals:
    void PageCreated(int index, CFindPage *page);
    void CurrentChanged(int index);
    // The user chose a row of a page.
    void Chosen(CFindFamily family, const CFindRecord &record);
    void Closed();

private:
    QList<CFindBank> m_banks;
    QList<QPointer<CFindPage>> m_pages;
    int m_current = -1;
};
