/*
 * Loads the dialog's texts by id, looking each one up again on every call.
 */
#include "CFindTesti.h"

#include "VResourceLanguage.h"

QString CFindTesti::Get(int id)
{
    return VResourceLanguage(QStringLiteral("LumoServerN")).LoadString(id);
}

QStringList CFindTesti::GetList(std::initializer_list<int> ids)
{
    QStringList list;
    for (const int id : ids)
        list << Get(id);
    return list;
}
