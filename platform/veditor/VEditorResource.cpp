/*
 * Looks up the editor's texts in one language module, created on first use.
 */
#include "VEditorResource.h"

const VResourceLanguage &VEditorResource()
{
    static const VResourceLanguage language(QStringLiteral("VEditor"));
    return language;
}

QString VEditorLoadString(int id)
{
    return VEditorResource().LoadString(id);
}
