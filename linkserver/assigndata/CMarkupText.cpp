/*
 * Converts a small set of layout markup into HTML for Qt's rich text, and escapes plain text for
 * use in such markup. The converter descends recursively over one shared XML reader: a method is
 * entered on a start element, appends its HTML to a common buffer and returns once the matching
 * end has been read. Containers accept elements only, text blocks accept text and inline elements.
 * An unknown element or misplaced text makes the methods return false up to the top, and the
 * partial output is then discarded.
 */
#include "CMarkupText.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// "#rgb", "#rrggbb", "#aarrggbb" or a plain colour name; anything else is
// dropped.
QString colour(QStringView value)
{
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]{1,20}$"));
    const QString v = value.trimmed().toString();
    if (hex.match(v).hasMatch()) {
        // Qt's rich text reads #rrggbb; the alpha of #aarrggbb is dropped.
        return v.size() == 9 ? QLatin1Char('#') + v.mid(3) : v;
    }
    return name.match(v).hasMatch() ? v : QString();
}

// The first number of a thickness or padding ("2" or "1, 3, 1, 3"), in
// whole pixels; -1 when there is none.
int firstNumber(QStringView value)
{
    const QString first = value.toString().section(QLatin1Char(','), 0, 0).trimmed();
    bool ok = false;
    const double v = first.toDouble(&ok);
    // Rounds to the nearest pixel, so 1.5 becomes 2. Values below 0 or above 1000 count as
    // missing, as does an absent attribute, whose empty text is no number.
    return ok && v >= 0 && v <= 1000 ? int(v + 0.5) : -1;
}

// The four numbers of a padding, top right bottom left, as CSS.
QString padding(QStringView value)
{
    const QStringList parts = value.toString().split(QLatin1Char(','));
    QList<int> n;
    for (const QString &p : parts) {
        const int v = firstNumber(p);
        // One unusable part drops the whole padding, since the remaining numbers would move to
        // other sides.
        if (v < 0)
            return {};
        n << v;
    }
    if (n.size() == 1)
        return QStringLiteral("%1px").arg(n[0]);
    // The first number is left and right, the second top and bottom, while CSS names the vertical
    // one first: "4,2" becomes "2px 4px".
    if (n.size() == 2)
        return QStringLiteral("%2px %1px").arg(n[0]).arg(n[1]);
    // "1,2,3,4" becomes "2px 3px 4px 1px".
    if (n.size() == 4) // left, top, right, bottom
        return QStringLiteral("%1px %2px %3px %4px").arg(n[1]).arg(n[2]).arg(n[3]).arg(n[0]);
    return {};
}

// Serves one conversion: the reader cannot be rewound and the output only grows.
class Converter {
public:
    explicit Converter(const QString &markup) : m_xml(markup) {}

    bool Run(QString &html)
    {
        // Accepts exactly one root element, with nothing but blanks around it. A reader error also
        // ends the loop, so hasError has to be asked afterwards to tell broken markup from a
        // proper end.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement()) {
                if (m_seenRoot || !Element())
                    return false;
                m_seenRoot = true;
            } else if (m_xml.isCharacters() && !m_xml.isWhitespace()) {
                return false;
            }
        }
        if (m_xml.hasError() || !m_seenRoot)
            return false;
        // The caller's string is set only here, after the whole markup has been accepted.
        html = m_out;
        return true;
    }

private:
    // The current start element, its content and its end.
    bool Element()
    {
        // This view refers to the reader's current token, so the name is compared before anything
        // further is read.
        const QStringView name = m_xml.name();
        const QXmlStreamAttributes attrs = m_xml.attributes();
        if (name == u"ScrollViewer" || name == u"StackPanel") {
            const QString font = attrs.value(QStringLiteral("TextBlock.FontFamily")).toString();
            // The name goes between quotes inside a style attribute, so only letters, digits and
            // blanks are let through. With another name the content is still converted, just
            // without the font.
            static const QRegularExpression fontName(QStringLiteral("^[A-Za-z0-9 ]{1,40}$"));
            const bool withFont = !font.isEmpty() && fontName.match(font).hasMatch();
            if (withFont)
                m_out += QStringLiteral("<div style=\"font-family:'%1'\">").arg(font);
            const bool ok = Blocks();
            if (withFont)
                m_out += QStringLiteral("</div>");
            return ok;
        }
        if (name == u"Border")
            return Border(attrs);
        if (name == u"TextBlock")
            return TextBlock(attrs);
        return false;
    }

    // Content of a container: elements only, blanks between them ignored.
    bool Blocks()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // Child elements consume their own ends, so the first end met here belongs to the
            // container itself.
            if (m_xml.isEndElement())
                return true;
            if (m_xml.isStartElement()) {
                if (!Element())
                    return false;
            } else if (m_xml.isCharacters() && !m_xml.isWhitespace()) {
                return false;
            }
        }
        // Reached when the input stops or breaks before the container is closed.
        return false;
    }

    // Becomes a table with one cell. Thickness and padding use their first number for all sides,
    // and -1 from firstNumber means that the attribute is missing or unusable.
    bool Border(const QXmlStreamAttributes &attrs)
    {
        const QString background = colour(attrs.value(QStringLiteral("Background")));
        const int height = firstNumber(attrs.value(QStringLiteral("Height")));
        const QString brush = colour(attrs.value(QStringLiteral("BorderBrush")));
        const int thickness = firstNumber(attrs.value(QStringLiteral("BorderThickness")));
        const int pad = firstNumber(attrs.value(QStringLiteral("Padding")));
        QString style;
        if (!background.isEmpty())
            style += QStringLiteral("background-color:%1;").arg(background);
        if (thickness > 0 && !brush.isEmpty())
            style += QStringLiteral("border:%1px solid %2;").arg(thickness).arg(brush);
        QString table = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\" border=\"%2\"")
                            .arg(qMax(0, pad))
                            .arg(thickness > 0 ? thickness : 0);
        if (!style.isEmpty())
            table += QStringLiteral(" style=\"%1\"").arg(style);
        // Marks where the table begins, so that it can be taken back if the border proves to be an
        // empty rule.
        const int start = int(m_out.size());
        m_out += table + QStringLiteral("><tr><td");
        if (height >= 0)
            m_out += QStringLiteral(" height=\"%1\"").arg(height);
        m_out += QStringLiteral(">");
        const int contentStart = int(m_out.size());
        if (!Blocks())
            return false;
        if (height >= 0 && int(m_out.size()) == contentStart) {
            // A thin rule: a coloured line of that height.
            m_out.truncate(start);
            m_out += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\"");
            if (!background.isEmpty())
                m_out += QStringLiteral(" bgcolor=\"%1\"").arg(background);
            // The tiny font keeps the empty cell from growing to the height of a normal text line.
            m_out += QStringLiteral("><tr><td height=\"%1\" style=\"font-size:1px\"></td></tr></table>").arg(height);
            return true;
        }
        m_out += QStringLiteral("</td></tr></table>");
        return true;
    }

    bool TextBlock(const QXmlStreamAttributes &attrs)
    {
        // Rich text puts space above and below a paragraph by default; the zero margin leaves the
        // padding as the only spacing.
        QString style = QStringLiteral("margin:0;");
        const QString pad = padding(attrs.value(QStringLiteral("Padding")));
        if (!pad.isEmpty())
            style += QStringLiteral("padding:%1;").arg(pad);
        // Only the exact word "Bold" has an effect; other weights are ignored without failing.
        if (attrs.value(QStringLiteral("FontWeight")) == u"Bold")
            style += QStringLiteral("font-weight:bold;");
        m_out += QStringLiteral("<p style=\"%1\">").arg(style);
        if (!Inlines())
            return false;
        m_out += QStringLiteral("</p>");
        return true;
    }

    // Content of a text: texts and inline elements.
    bool Inlines()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement())
                return true;
            if (m_xml.isCharacters()) {
                // Blanks are kept here, unlike between blocks, because they separate words. The
                // reader has already resolved entities, so the text must be escaped again before
                // it enters the HTML.
                m_out += m_xml.text().toString().toHtmlEscaped();
            } else if (m_xml.isStartElement()) {
                if (!Inline())
                    return false;
            }
        }
        return false;
    }

    bool Inline()
    {
        const QStringView name = m_xml.name();
        if (name == u"LineBreak") {
            m_out += QStringLiteral("<br/>");
            // This read must arrive at the end element. Content inside the line break, even a
            // blank, makes the conversion fail.
            m_xml.readNext();
            // An empty element: its end follows.
            return m_xml.isEndElement();
        }
        // The closing tag is chosen now, because after Inlines the reader stands on the end
        // element and nested calls have moved past the name.
        QString open;
        QString close;
        if (name == u"Bold") {
            open = QStringLiteral("<b>");
            close = QStringLiteral("</b>");
        } else if (name == u"Italic") {
            open = QStringLiteral("<i>");
            close = QStringLiteral("</i>");
        } else if (name == u"Run") {
            const QString background = colour(m_xml.attributes().value(QStringLiteral("Background")));
            open = background.isEmpty() ? QStringLiteral("<span>")
                                        : QStringLiteral("<span style=\"background-color:%1\">").arg(background);
            close = QStringLiteral("</span>");
        } else {
            return false;
        }
        m_out += open;
        if (!Inlines())
            return false;
        m_out += close;
        return true;
    }

    QXmlStreamReader m_xml;
    QString m_out;
    bool m_seenRoot = false;
};

} // namespace

// Returns false with html empty when the markup is empty or not accepted. The two arguments must
// be different strings, as html is cleared before markup is read.
bool CMarkupText::ToHtml(const QString &markup, QString &html)
{
    html.clear();
    if (markup.isEmpty())
        return false;
    return Converter(markup).Run(html);
}

// Handles each character once, so the '&' of an inserted entity is not escaped a second time. The
// text may grow: "x<5" goes from 3 characters to 6, and the reserved size is only a starting
// point.
QString CMarkupText::Escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default:
            // Control characters other than blanks cannot stand in markup.
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}
