#pragma once
#include "lumolink_export.h"
#include "CFindPage.h"
#include "CFindThreadMans.h"

// Maintenance units: by code, title or description, of one type or all.
class LUMOLINK_EXPORT CFindPageMans : public CFindPage {
    Q_OBJECT
public:
    explicit CFindPageMans(QList<CFindBank> banks, QObject *parent = nullptr);
    QStringList GetHeadings() const override;
    QList<int> GetWidths() const override;
    int GetTextColumn() const override { return 4; }
    bool IsCriterionEmpty() const override { return m_criteria.text.isEmpty(); }

    // "Tutti", then the name of each unit type that has an image, with the
    // image of each entry after the first.
    static QStringList TypeNames(QList<int> *images = nullptr);
    const CFindThreadMans::Criteria &GetCriteria() const { return m_criteria; }
    void SetWhere(int where);
    // Entry of the unit-type choice: 0 every type.
    void SetTypeEntry(int entry);
    void SetText(const QString &text);

protected:
    CFindThread *CreateWorker() override;

private:
    CFindThreadMans::Criteria m_criteria;
};
