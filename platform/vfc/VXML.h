#pragma once
#include "vfc_export.h"
#include <QDomDocument>
#include <QDomElement>
#include <QString>

// XML helpers. A path is element names joined by "/", read from the given
// node downwards ("Program/Settings/Language").

// A new document holding one root element of that name, with the XML
// declaration for UTF-8.
VFC_EXPORT QDomDocument VXMLCreate(const QString &rootName);

// The first element along path below node; a null element when any step is
// missing, or when create is set the missing steps are added.
VFC_EXPORT QDomElement VXMLSelectSingle(const QDomNode &node, const QString &path, bool create = false);

// Sets the text of the element at path, creating the steps that are missing.
// False when node is null or path is empty.
VFC_EXPORT bool VXMLSetValue(const QDomNode &node, const QString &path, const QString &value);

// The text of the element at path, or def when there is none.
VFC_EXPORT QString VXMLGetValue(const QDomNode &node, const QString &path, const QString &def = QString());
