#include "DemoViews.h"

#include "VArchiviStartup.h"
#include "VCmdUI.h"
#include "VRuntimeClass.h"

#include <QHeaderView>

namespace {
template<typename T>
QObject *make()
{
    return new T;
}
} // namespace

const VRuntimeClass DemoDescriptionView::Class{"DemoDescriptionView", &make<DemoDescriptionView>, nullptr};
const VRuntimeClass DemoChaptersView::Class{"DemoChaptersView", &make<DemoChaptersView>, nullptr};
const VRuntimeClass DemoArticlesView::Class{"DemoArticlesView", &make<DemoArticlesView>, nullptr};
const VRuntimeClass DemoNotesView::Class{"DemoNotesView", &make<DemoNotesView>, nullptr};
const VRuntimeClass DemoPricesView::Class{"DemoPricesView", &make<DemoPricesView>, nullptr};

DemoDescriptionView::DemoDescriptionView()
{
    setObjectName(QStringLiteral("description"));
    setPlainText(QStringLiteral(
        "01.A01.001 Scavo di sbancamento\n\n"
        "Scavo di sbancamento eseguito con mezzi meccanici in terreno di qualsiasi natura e consistenza, "
        "asciutto o bagnato, compreso il carico sui mezzi di trasporto e il trasporto a rifiuto dei materiali "
        "di risulta fino a una distanza di 10 km."));
}

long DemoDescriptionView::OnFrameMessage(unsigned message, long wParam, void *)
{
    QString name = QString::number(message);
    if (message == VArchiviStartup::s_msgCreate)
        name = QStringLiteral("CREATE");
    else if (message == VArchiviStartup::s_msgShow)
        name = QStringLiteral("SHOW");
    else if (message == VArchiviStartup::s_msgHide)
        name = QStringLiteral("HIDE");
    else if (message == VArchiviStartup::s_msgLock)
        name = QStringLiteral("LOCK %1").arg(wParam);
    else if (message == VArchiviStartup::s_msgLayoutLoad)
        name = QStringLiteral("LAYOUTLOAD");
    else if (message == VArchiviStartup::s_msgLayoutDefault)
        name = QStringLiteral("LAYOUTDEFAULT");
    m_heard << name;
    return 0;
}

bool DemoDescriptionView::OnCmdMsg(int id, VCmdUI *update)
{
    constexpr int copy = 57634;
    if (id != copy)
        return false;
    if (update)
        update->Enable(textCursor().hasSelection());
    else
        QTextEdit::copy();
    return true;
}

DemoChaptersView::DemoChaptersView()
{
    setObjectName(QStringLiteral("chapters"));
    setHeaderHidden(true);
    const struct {
        const char *code;
        const char *title;
        QList<const char *> items;
    } chapters[] = {
        {"01", "Opere edili", {"Scavi", "Demolizioni", "Murature"}},
        {"02", "Impianti elettrici", {"Quadri", "Linee"}},
        {"03", "Impianti idraulici", {"Tubazioni", "Sanitari"}},
    };
    for (const auto &c : chapters) {
        auto *top = new QTreeWidgetItem(this, {QStringLiteral("%1 %2").arg(QLatin1String(c.code), QString::fromUtf8(c.title))});
        for (const char *item : c.items)
            new QTreeWidgetItem(top, {QString::fromUtf8(item)});
        top->setExpanded(true);
    }
}

DemoArticlesView::DemoArticlesView()
{
    setObjectName(QStringLiteral("articles"));
    addItems({QStringLiteral("01.A01.001  Scavo di sbancamento"), QStringLiteral("01.A01.010  Scavo a sezione obbligata"),
              QStringLiteral("01.A02.005  Demolizione di muratura"), QStringLiteral("02.B01.020  Quadro elettrico")});
    // In a narrow pane (beside a wizard) an article loses the middle of its
    // name instead of hiding its end behind a sideways bar; the tip holds
    // it whole. An item asks for no width of its own, so each row is as wide
    // as the list and the text is cut to it.
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < count(); ++r) {
        QListWidgetItem *article = item(r);
        article->setToolTip(article->text());
        article->setSizeHint(QSize(1, sizeHintForIndex(indexFromItem(article)).height()));
    }
}

DemoNotesView::DemoNotesView()
{
    setObjectName(QStringLiteral("notes"));
    setPlainText(QStringLiteral("Prezzi aggiornati al listino regionale 2024."));
}

DemoPricesView::DemoPricesView()
{
    setObjectName(QStringLiteral("prices"));
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Listino"), QStringLiteral("Prezzo")});
    const struct {
        const char *list;
        const char *price;
    } rows[] = {{"Regionale 2024", "12,50 €"}, {"Provinciale", "11,80 €"}, {"Aziendale", "10,00 €"}};
    setRowCount(3);
    int r = 0;
    for (const auto &row : rows) {
        setItem(r, 0, new QTableWidgetItem(QString::fromUtf8(row.list)));
        setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(row.price)));
        ++r;
    }
    // The price keeps its width, the list's name takes the rest: in a narrow
    // pane the name loses its middle (whole in its tip), no sideways bar.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideMiddle);
    setWordWrap(false);
    for (int row = 0; row < rowCount(); ++row)
        item(row, 0)->setToolTip(item(row, 0)->text());
    // Rows of one line as high as their text: a pane of a locked frame,
    // half its height, still shows the three lists.
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->hide();
}
