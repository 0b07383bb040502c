/*
 * Declares a search page with a single text as its criterion, so an empty text alone keeps a
 * search from starting.
 */
#pragma once
#include "lumolink_export.h"
#include "CFindPage.h"

// Specification articles: by the words of their rich text.
class LUMOLINK_EXPORT CFindPageCaps : public CFindPage {
    Q_OBJECT
public:
    explicit CFindPageCaps(QList<CFindBank> banks, QObject *parent = nullptr);
    QStringList GetHeadings() const override;
    QList<int> GetWidths() const override;
    // Index 1 is ColArticolo in GetHeadings; reordering the headings means changing this too.
    int GetTextColumn() const override { return 1; }
    bool IsCriterionEmpty() const override { return m_text.isEmpty(); }

    const QString &GetText() const { return m_text; }
    void SetText(const QString &text);

protected:
    CFindThread *CreateWorker() override;

private:
    QString m_text;
};
