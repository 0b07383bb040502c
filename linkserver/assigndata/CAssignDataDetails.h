#pragma once
#include "lumolink_export.h"
#include <QString>
#include <QStringList>

class CQrzElemInfo;
class CTreeElemsTree;
struct CAssignDataContent;

// The detail texts of the assign-data dialog, in the markup of its detail
// view: a title in bold over one or more bodies. Every text that comes from
// the exchange file or a database is escaped before it joins the markup.
class LUMOLINK_EXPORT CAssignDataDetails {
public:
    // The title over one body (markup); an empty text without a body.
    static QString Markup(const QString &title, const QString *body);
    // The title over several bodies; an empty text without bodies.
    static QString Markup(const QString &title, const QStringList &bodies);

    // One line of a body: a bold head, then the value in italics.
    static QString Line(const QString &head, const QString &value);

    // The bodies that describe a node of the element tree: its record
    // (the element, the group's first element or the type record) by the
    // node's kind, and for a group the counts of its assigned elements;
    // for an element its parameters besides. An element is named by its
    // caption in the tree, its id first.
    static QStringList ElemBodies(const CTreeElemsTree &tree, const CAssignDataContent &content, int node, int kind,
                                  const CQrzElemInfo &record);
    // How many elements below a node have articles, specifications,
    // safety phases and maintenance units (their own, or their type's).
    static QString GetAssegnazioniText(const CTreeElemsTree &tree, int node);
    // The parameters of an element with their values; those that the
    // expressions of its own articles name are marked red, those that its
    // type's articles name (when it inherits them) blue. Empty without
    // parameters.
    static QString ParamBody(const CQrzElemInfo &elem, const CQrzElemInfo *tipo);
    // The body of an archive's details.
    static QString ArchivioBody(const QString &bank, const QString &path, const QString &typeName, const QString &note);
};
