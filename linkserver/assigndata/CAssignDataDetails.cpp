/*
 * Builds the detail view's markup by joining strings: small helpers make escaped lines, the body
 * builders string them together, and Markup wraps the finished bodies in a frame with a title.
 * ElemBodies picks the lines by node kind; groups end with counts gathered by walking the tree
 * below the node, while an element gets a second body for its parameters if it has some. Nothing
 * is kept between calls, and the tree and records are only read.
 */
#include "CAssignDataDetails.h"
#include "AssignDataTesti_p.h"
#include "CAssignDataContent.h"
#include "CMarkupText.h"
#include "CTreeElemsTree.h"

#include <vector>

namespace {

using namespace AssignDataTesti;

// Leaves ScrollViewer, Border and StackPanel open for the bodies that follow; kTail closes them in
// reverse order, so a change to the nesting here needs the same change there.
const QString kHead = QStringLiteral(
    "<ScrollViewer VerticalScrollBarVisibility='Auto'><Border Padding='2' BorderThickness='1' BorderBrush='#767676' "
    "Background='#e4ecf7'><StackPanel TextBlock.FontFamily='Tahoma'>   <TextBlock Padding='1, 3, 1, 3' "
    "FontWeight='Bold'>%1</TextBlock>   <Border Height='1' Background='#9ebbdd' />   <Border Height='1' "
    "Background='White' />");
const QString kBody = QStringLiteral(
    "   <TextBlock Padding='5, 5, 5, 5' TextWrapping='Wrap'>%1</TextBlock>   <Border Height='1' "
    "Background='#9ebbdd' />   <Border Height='1' Background='White' />");
const QString kTail = QStringLiteral("</StackPanel></Border></ScrollViewer>");

QString bold(int id)
{
    return QStringLiteral("<LineBreak/><Bold>") + CMarkupText::Escape(Testo(id)) + QStringLiteral("</Bold>");
}

// Whether the name occurs in an expression text of one of the rows.
bool named(const QList<CQrzElemInfo::CQrzArtInfo> &rows, const QString &name)
{
    for (const CQrzElemInfo::CQrzArtInfo &row : rows) {
        for (const CQrzSharedText *text : {&row.partiUguali, &row.lunghezza, &row.larghezza, &row.altezza, &row.formula}) {
            if (text->contains(name, Qt::CaseSensitive))
                return true;
        }
    }
    return false;
}

} // namespace

// A null body gives an empty text, but a pointer to an empty string still gives the title over an
// empty block.
QString CAssignDataDetails::Markup(const QString &title, const QString *body)
{
    if (!body)
        return {};
    return Markup(title, QStringList{*body});
}

QString CAssignDataDetails::Markup(const QString &title, const QStringList &bodies)
{
    if (bodies.isEmpty())
        return {};
    // Placeholders filled by hand: the texts may hold "%1" themselves.
    QString out = kHead;
    out.replace(QStringLiteral("%1"), CMarkupText::Escape(title));
    for (const QString &body : bodies) {
        QString part = kBody;
        // The body goes in unescaped because it is markup already; whoever builds it must have
        // escaped the values in it.
        part.replace(QStringLiteral("%1"), body);
        out += part;
    }
    return out + kTail;
}

// Starts with its own line break, so that lines can be appended to a body in any number without
// separators.
QString CAssignDataDetails::Line(const QString &head, const QString &value)
{
    return QStringLiteral("<LineBreak/><Bold>") + CMarkupText::Escape(head) + QStringLiteral("</Bold><LineBreak/><Italic>")
         + CMarkupText::Escape(value) + QStringLiteral("</Italic>");
}

QStringList CAssignDataDetails::ElemBodies(const CTreeElemsTree &tree, const CAssignDataContent &content, int node,
                                           int kind, const CQrzElemInfo &record)
{
    QString body;
    // An empty value adds neither head nor line, so a record without a level, say, shows no level
    // heading.
    auto add = [&body](int head, const QString &value) {
        if (!value.isEmpty())
            body += Line(Testo(head), value);
    };
    switch (kind) {
    case 1: add(FaseCostruzione, content.fasi.GetFaseName(record, true)); break;
    case 2: add(Livello, content.livelli.GetLivelloName(record)); break;
    case 3: add(Categoria, record.GetRevitCatText()); break;
    case 4: add(Famiglia, record.family); break;
    // Here the record is the type's own, so its name is the type's name; an element has to look
    // its type up for that, as below.
    case 5: add(Tipo, record.name); break;
    case 6: {
        add(FaseCostruzione, content.fasi.GetFaseName(record, true));
        add(FaseDemolizione, content.fasi.GetFaseName(record, false));
        add(Livello, content.livelli.GetLivelloName(record));
        add(Categoria, record.GetRevitCatText());
        add(Famiglia, record.family);
        const CQrzElemInfo *tipo = content.FindTipo(record);
        if (tipo)
            add(Tipo, tipo->name);
        // The element by its caption in the tree: its id tells it from the
        // other elements of its type, which share its name.
        body += Line(Testo(Elemento), CTreeElemsTree::ElemCaption(record));
        // The parameters form a body of their own, which Markup sets off with rules; without
        // parameters the element has a single body.
        QStringList bodies{body};
        const QString params = ParamBody(record, tipo);
        if (!params.isEmpty())
            bodies << params;
        return bodies;
    }
    default:
        // No bodies for other kinds: Markup turns the empty list into an empty text.
        return {};
    }
    // Reached by the group kinds alone, as the element case has returned its bodies above.
    body += GetAssegnazioniText(tree, node);
    return {body};
}

QString CAssignDataDetails::GetAssegnazioniText(const CTreeElemsTree &tree, int node)
{
    // Indexed as articles, specifications, safety, maintenance; the arrays of text ids below must
    // keep this order. An invalid node leaves the counts at zero, and the four lines are still
    // written.
    int counts[4] = {};
    if (tree.IsValid(node)) {
        // A stack of nodes still to visit takes the place of recursion. It starts with the node's
        // children, so the node itself is not counted.
        std::vector<int> pending;
        for (int c = tree.GetFirstChild(node); c != CTreeElemsTree::kNone; c = tree.GetNextSibling(c))
            pending.push_back(c);
        // Elements of a group are mostly of one type: its record is looked
        // up again only when the type changes.
        const QString *typeKey = nullptr;
        const CQrzElemInfo *tipo = nullptr;
        while (!pending.empty()) {
            const int n = pending.back();
            pending.pop_back();
            for (int c = tree.GetFirstChild(n); c != CTreeElemsTree::kNone; c = tree.GetNextSibling(c))
                pending.push_back(c);
            const CQrzElemInfo *elem = tree.GetKind(n) == 6 ? tree.GetElem(n) : nullptr;
            if (!elem)
                continue;
            const QString &key = elem->typeKey;
            // The null pointer forces a lookup for the first element even when its type key is
            // empty. Afterwards typeKey points into the record last looked up, which stays in
            // place during the walk.
            if (!typeKey || key != *typeKey) {
                typeKey = &key;
                tipo = tree.GetTipo(*elem);
            }
            // Yields true or false, so an element adds at most one to each count: with three
            // article rows of its own and two on its type it still adds 1. The test for tipo must
            // come first, as an element may have no type record.
            auto counted = [&](auto list) { return (tipo && !(tipo->*list).isEmpty()) || !(elem->*list).isEmpty(); };
            counts[0] += counted(&CQrzElemInfo::artInfos);
            counts[1] += counted(&CQrzElemInfo::capInfos);
            counts[2] += counted(&CQrzElemInfo::sicInfos);
            counts[3] += counted(&CQrzElemInfo::manInfos);
        }
    }
    QString text = QStringLiteral("<LineBreak/>") + bold(Assegnazioni);
    const int ids[4] = {ConArticoli, ConCapitolati, ConSicurezza, ConManutenzione};
    const int one[4] = {ConArticoliUno, ConCapitolatiUno, ConSicurezzaUno, ConManutenzioneUno};
    // The singular text serves a count of exactly 1, and zero takes the plural: counts of 3, 1, 0,
    // 0 give ConArticoli with 3, ConCapitolatiUno with 1, then ConSicurezza and ConManutenzione
    // with 0.
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("<LineBreak/>") + CMarkupText::Escape(Testo(counts[i] == 1 ? one[i] : ids[i]).arg(counts[i]));
    return text;
}

QString CAssignDataDetails::ParamBody(const CQrzElemInfo &elem, const CQrzElemInfo *tipo)
{
    if (elem.params.isEmpty())
        return {};
    // Also guards the use of tipo in the loop, which is null for an element without a type record.
    const bool inherits = elem.inheritArt && tipo;
    QString body = bold(ParametriValori);
    for (const CQrzElemInfo::CQrzParamInfo &param : elem.params) {
        const QString name = CMarkupText::Escape(param.name);
        // Three decimals, with a point whatever the locale: 2.5 shows as [~2.500].
        const QString value = CMarkupText::Escape(QString::asprintf("\t[~%.3f]", param.value));
        // The element's own articles are tried first, so a parameter named by both them and the
        // type's is marked red.
        const char *mark = named(elem.artInfos, param.name)                      ? "#ff6666"
                         : inherits && named(tipo->artInfos, param.name) ? "#9999ff"
                                                                         : nullptr;
        if (mark) {
            // The opening tag is used twice below, once around the name and once inside the
            // italics around the value, so that both get the background. The name is joined by +
            // rather than by arg, so a "%1" in it stays as it is.
            const QString run = QStringLiteral("<Run Background='%1'>").arg(QLatin1String(mark));
            body += QStringLiteral("<LineBreak/>") + run + name + QStringLiteral(": </Run><Italic>") + run + value
                  + QStringLiteral("</Run></Italic>");
        } else {
            body += QStringLiteral("<LineBreak/>") + name + QStringLiteral(": <Italic>") + value + QStringLiteral("</Italic>");
        }
    }
    return body;
}

// Bank and path are written even when empty, whereas an empty type name or note leaves out its
// line.
QString CAssignDataDetails::ArchivioBody(const QString &bank, const QString &path, const QString &typeName,
                                         const QString &note)
{
    QString body = Line(Testo(Database), bank) + Line(Testo(Archivio), path);
    if (!typeName.isEmpty())
        body += Line(Testo(Tipo), typeName);
    if (!note.isEmpty())
        body += Line(Testo(Note), note);
    return body;
}
