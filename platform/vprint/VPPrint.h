#pragma once
#include "vprint_export.h"
#include "VPFixedText.h"
#include "VPPageSetup.h"
#include <QList>
#include <QString>

class VPSection;

// A print layout: its paper, its sections and the fixed texts that its
// columns, heads and foots can show. Sections are not owned.
class VPRINT_EXPORT VPPrint {
public:
    VPPrint(long id, const QString &name);
    ~VPPrint();
    VPPrint(const VPPrint &) = delete;
    VPPrint &operator=(const VPPrint &) = delete;

    long GetId() const { return m_lId; }
    const QString &GetName() const { return m_strName; }

    VPPageSetup &PageSetup() { return m_setup; }
    const VPPageSetup &PageSetup() const { return m_setup; }

    void SectionAdd(VPSection *section);
    const QList<VPSection *> &GetSections() const { return m_sections; }

    // A fixed text of the same id is replaced.
    void FixedAdd(const VPFixedText &text);
    const VPFixedText *FindFixed(int id) const;

private:
    long m_lId;
    QString m_strName;
    VPPageSetup m_setup;
    QList<VPSection *> m_sections;
    QList<VPFixedText> m_fixed;
};
