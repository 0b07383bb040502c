#pragma once
#include "vgrid_export.h"
#include "VGridDbValueColumn.h"

#include <QList>
#include <QPair>

// A cell that holds one of a list of choices: the stored value and the text
// shown for it. A value without choice shows as it is.
class VGRID_EXPORT VGridDbListColumn : public VGridDbValueColumn {
public:
    explicit VGridDbListColumn(VdbColumn &column);

    void AddChoice(const QVariant &value, const QString &text) { m_choices.append({value, text}); }
    void ResetChoices() { m_choices.clear(); }
    QList<QPair<QVariant, QString>> GetChoices() const override { return m_choices; }

protected:
    QString FormatValue(const QVariant &value, quint32 *colour) const override;
    QVariant EditValue(const QVariant &value) const override;
    QVariant ParseEdit(const QVariant &edit) const override;

private:
    QList<QPair<QVariant, QString>> m_choices;
};
