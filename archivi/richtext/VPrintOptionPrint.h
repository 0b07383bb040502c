#pragma once
#include "dedezov_export.h"
#include "VState.h"
#include <QString>

// One named print of an archive: which pages of its settings sheet the user
// hid (one code character per page) and the print's saved settings.
class DEDEZOV_EXPORT VPrintOptionPrint {
public:
    VPrintOptionPrint(const QString &name, const QString &allCodes);
    virtual ~VPrintOptionPrint();

    const QString &GetName() const { return m_strName; }
    const QString &GetAllView() const { return m_strAll; }
    const QString &GetHidden() const { return m_strHidden; }

    bool IsView(QChar code) const { return !m_strHidden.contains(code); }
    // The codes of all pages that are not hidden, in page order.
    QString GetView() const;
    // Hides every page whose code is not among the shown ones.
    void SetView(const QString &shown);
    bool IsViewEmpty() const { return GetView().isEmpty(); }

    QIODevice *DataToLoad() { return m_state.DataToLoad(); }
    QIODevice *DataToStore() { return m_state.DataToStore(); }
    bool DataIsEmpty() const { return m_state.DataIsEmpty(); }
    VState &State() { return m_state; }

private:
    friend class VPrintOption;
    QString m_strName;
    QString m_strHidden;
    QString m_strAll;
    VState m_state;
};
