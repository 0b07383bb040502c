/*
 * Keeps a snapshot of the page's fields and remembers which ones an exchange altered. FromJson
 * replaces the snapshot, Find turns an id or name into indexes, the setters take such an index and
 * mark the element, and ChangesToJson sends the marked ones back with the focus. The index ties
 * both directions together, so the list must keep the page's order.
 */
#include "VDHtmlForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void VDHtmlForm::Clear()
{
    m_elements.clear();
    m_focus.clear();
}

void VDHtmlForm::Append(const Element &element)
{
    m_elements.append(element);
}

QList<int> VDHtmlForm::Find(const QString &idOrName) const
{
    QList<int> found;
    // Elements without an id or a name store an empty string, so an empty search would match them.
    if (idOrName.isEmpty())
        return found;
    for (int i = 0; i < m_elements.size(); ++i) {
        const Element &e = m_elements.at(i);
        if (e.id == idOrName || e.name == idOrName)
            found.append(i);
    }
    return found;
}

void VDHtmlForm::SetValue(int index, const QString &value)
{
    Element &e = m_elements[index];
    // Only a real difference sets the mark, and restoring the old value does not take it back: "a"
    // to "b" to "a" is still sent.
    if (e.value != value) {
        e.value = value;
        e.changed = true;
    }
}

void VDHtmlForm::SetChecked(int index, bool checked)
{
    Element &e = m_elements[index];
    if (e.checked != checked) {
        e.checked = checked;
        e.changed = true;
    }
}

bool VDHtmlForm::FromJson(const QByteArray &json)
{
    Clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // The form is already cleared here, so a failed read leaves it empty, not with the previous
    // fields.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return false;
    const QJsonArray items = doc.array();
    for (const QJsonValue &v : items) {
        // An item that is no object becomes an element with empty texts, which keeps the indexes
        // of later items right.
        const QJsonObject o = v.toObject();
        Element e;
        e.id = o.value(QStringLiteral("id")).toString();
        e.name = o.value(QStringLiteral("name")).toString();
        e.type = o.value(QStringLiteral("type")).toString().toLower();
        e.value = o.value(QStringLiteral("value")).toString();
        e.checked = o.value(QStringLiteral("checked")).toBool();
        m_elements.append(e);
    }
    return true;
}

QByteArray VDHtmlForm::ChangesToJson() const
{
    // Elements are named by their place in page order, which is how the page
    // listed them: ids and names need not be unique.
    QJsonArray changes;
    for (int i = 0; i < m_elements.size(); ++i) {
        const Element &e = m_elements.at(i);
        if (!e.changed)
            continue;
        changes.append(QJsonObject{{QStringLiteral("index"), i},
                                   {QStringLiteral("value"), e.value},
                                   {QStringLiteral("checked"), e.checked}});
    }
    QJsonObject all{{QStringLiteral("changes"), changes}, {QStringLiteral("focus"), m_focus}};
    return QJsonDocument(all).toJson(QJsonDocument::Compact);
}

bool VDHtmlForm::HasChanges() const
{
    // A focus request alone must reach the page too.
    if (!m_focus.isEmpty())
        return true;
    for (const Element &e : m_elements) {
        if (e.changed)
            return true;
    }
    return false;
}
