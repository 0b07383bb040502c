/*
 * Shows a yes/no value as a check box and takes it back as 1 or 0. DataExchange finds the row's
 * record buffer through RecordOf, then answers one exchange kind per call; a set writes into the
 * slot.
 */
#include "VGridDbBoolColumn.h"

#include "VdbBoolColumn.h"

VGridDbBoolColumn::VGridDbBoolColumn(VdbBoolColumn &column)
    : VGridDbValueColumn(&column, VGridColumn::kindBool)
{
    SetNullable(false);
}

void VGridDbBoolColumn::DataExchange(VGridData &data)
{
    void *record = RecordOf(data);
    const QVariant v = GetRecordValue(record);
    // Null counts as no, and any other number than 0, such as 2 or -1, as yes.
    const bool on = !v.isNull() && v.toLongLong() != 0;
    if (data.GetKind() == VGridData::kindCanEdit) {
        data.result = IsUpdatable(record);
    } else if (data.IsGet()) {
        data.value = on;
    } else if (data.IsSet()) {
        if (!data.IsChanged())
            return;
        // Text is trimmed and compared without case, so " Yes " gives 1; a word outside this list,
        // such as "x", gives 0.
        const QString t = data.value.toString().trimmed();
        const bool yes = data.value.typeId() == QMetaType::Bool ? data.value.toBool()
                                                               : (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                                                  || t.compare(QStringLiteral("sì"), Qt::CaseInsensitive) == 0
                                                                  || t.compare(QLatin1String("si"), Qt::CaseInsensitive) == 0
                                                                  || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0);
        *static_cast<QVariant *>(Part(record)) = yes ? 1 : 0;
        MarkStored(record, data, false);
    } else {
        data.value = on;
        data.text.clear();
    }
}
