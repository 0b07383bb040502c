/*
 * Creates a DOM document and reads or writes element text by path. The getter and the setter both
 * find their element through VXMLSelectSingle, which goes down one child element per step; only
 * the setter has it add missing steps.
 */
#include "VXML.h"

#include <QStringList>

QDomDocument VXMLCreate(const QString &rootName)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    doc.appendChild(doc.createElement(rootName));
    return doc;
}

QDomElement VXMLSelectSingle(const QDomNode &node, const QString &path, bool create)
{
    if (node.isNull())
        return {};
    // Empty parts are dropped, so "/A//B" takes the same steps as "A/B".
    const QStringList steps = path.split(u'/', Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return node.toElement();
    QDomNode at = node;
    for (const QString &step : steps) {
        // Only the first child of that name is followed; a later sibling holding the rest of the
        // path is not tried.
        QDomElement next = at.firstChildElement(step);
        if (next.isNull()) {
            if (!create)
                return {};
            QDomDocument doc = at.isDocument() ? at.toDocument() : at.ownerDocument();
            // A document holds one root element only.
            if (at.isDocument() && !doc.documentElement().isNull())
                return {};
            next = doc.createElement(step);
            at.appendChild(next);
        }
        at = next;
    }
    return at.toElement();
}

bool VXMLSetValue(const QDomNode &node, const QString &path, const QString &value)
{
    // An empty path would select node itself, and its content would be replaced below.
    if (path.split(u'/', Qt::SkipEmptyParts).isEmpty())
        return false;
    QDomElement e = VXMLSelectSingle(node, path, true);
    if (e.isNull())
        return false;
    // Removes nested elements as well as old text.
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
    e.appendChild(e.ownerDocument().createTextNode(value));
    return true;
}

QString VXMLGetValue(const QDomNode &node, const QString &path, const QString &def)
{
    // An element that exists but is empty gives an empty text, not def.
    const QDomElement e = VXMLSelectSingle(node, path);
    return e.isNull() ? def : e.text();
}
