#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QList>
#include <QString>

// The fields of a loaded HTML page as the data exchange sees them: every
// input, select and text area, and every other element with an id, in page
// order. The window reads it from the page in one go before an exchange and
// writes back only what the exchange changed, so that the exchange itself
// runs without a page (and a test builds one by hand).
class DEDEZOV_EXPORT VDHtmlForm {
public:
    struct Element {
        QString id;
        QString name;
        QString type; // "text", "radio", "checkbox", ... ("" for elements that are no input)
        QString value;
        bool checked = false;
        bool changed = false;
    };

    void Clear();
    void Append(const Element &element);
    int Count() const { return int(m_elements.size()); }
    const Element &At(int index) const { return m_elements.at(index); }

    // The elements whose id or name is idOrName, in page order (a single
    // element or a collection, as the page's document answers).
    QList<int> Find(const QString &idOrName) const;
    void SetValue(int index, const QString &value);
    void SetChecked(int index, bool checked);
    // The element that gets the focus after the exchange (a field that did
    // not read).
    void SetFocus(const QString &id) { m_focus = id; }
    const QString &Focus() const { return m_focus; }

    // The page's answer: a JSON array of {id, name, type, value, checked}.
    bool FromJson(const QByteArray &json);
    // What changed, in the same form, for the page to apply.
    QByteArray ChangesToJson() const;
    bool HasChanges() const;

private:
    QList<Element> m_elements;
    QString m_focus;
};
