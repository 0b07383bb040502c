/*
 * Translates between the node numbers a grid cell stores and the codes and texts of the
 * classification tree. The lookups are static and go to VCategorieDM14313; the overrides in the
 * header forward to them.
 */
#include "VGridDbCategorieDM14313Column.h"
#include "VCategorieDM14313.h"

VGridDbCategorieDM14313Column::VGridDbCategorieDM14313Column(VdbLongColumn &column)
    : VGridDbReferenceColumn3(column)
{
}

void VGridDbCategorieDM14313Column::SetValueOpera(int row, int opera)
{
    SetValue(row, VCategorieDM14313::GetIdFromOpera(opera));
}

QString VGridDbCategorieDM14313Column::GetTextId(long id)
{
    if (id < 0)
        return QStringLiteral("[Multi]");
    return VCategorieDM14313::GetCodeTextId(int(id));
}

QString VGridDbCategorieDM14313Column::GetCodiceId(long id)
{
    return id < 0 ? QString() : VCategorieDM14313::GetCodeId(int(id));
}

long VGridDbCategorieDM14313Column::FindIdFromCode(const QString &code)
{
    if (code.isEmpty())
        return 0;
    // Starts at 1 because 0 is the answer for no match, and stops at NodiCount - 1.
    for (int id = 1; id < VCategorieDM14313::NodiCount; ++id)
        if (VCategorieDM14313::GetCodeId(id) == code)
            return id;
    return 0;
}

QList<QPair<QVariant, QString>> VGridDbCategorieDM14313Column::GetChoices() const
{
    QList<QPair<QVariant, QString>> list;
    VCategorieDM14313::LoadTree([&list](const QString &text, int id) {
        // A heading gets an invalid QVariant, so it appears in the list without a code to store.
        list.append({VCategorieDM14313::IsIdOpera(id) ? QVariant(VCategorieDM14313::GetCodeId(id)) : QVariant(), text});
    });
    return list;
}

VGridDbCategorieDM14313Column::~VGridDbCategorieDM14313Column() = default;
