#include "vtest.h"

#include "VGridCore.h"
#include "VGridData.h"
#include "VGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include <memory>

// Self-sizing columns: the room shared in proportion, no title cut, and a
// stretch column beside columns that fit their cells.
class tst_VGridViewFit : public QObject {
    Q_OBJECT

    // Rows whose cells hold the given texts, one per column.
    class TextGrid : public VGridCore {
    public:
        QStringList texts;
        void DataExchange(VGridData &data) override
        {
            if (data.IsDisplay() && data.GetCol() >= 0 && data.GetCol() < texts.size())
                data.text = texts.at(data.GetCol());
        }
    };

private slots:
    void fitWidths_data()
    {
        QTest::addColumn<QList<int>>("bases");
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("room as the bases") << QList<int>{60, 140} << QList<int>{40, 40} << 200 << QList<int>{60, 140};
        QTest::newRow("twice the room") << QList<int>{60, 140} << QList<int>{40, 40} << 400 << QList<int>{120, 280};
        QTest::newRow("a title pins its column") << QList<int>{60, 140} << QList<int>{80, 40} << 200 << QList<int>{80, 120};
        QTest::newRow("pinning pins the next") << QList<int>{20, 20, 160} << QList<int>{50, 50, 40} << 150
                                               << QList<int>{50, 50, 50};
        QTest::newRow("too little room for the titles") << QList<int>{60, 60} << QList<int>{70, 90} << 100
                                                        << QList<int>{70, 90};
    }

    void fitWidths()
    {
        QFETCH(QList<int>, bases);
        QFETCH(QList<int>, floors);
        QFETCH(int, room);
        QFETCH(QList<int>, widths);
        QCOMPARE(VGridView::FitWidths(bases, floors, room), widths);
    }

    // A narrow window: no column narrower than its title; the stretch
    // column gets what the others, fitted to their cells, leave.
    void narrowWindow_data()
    {
        QTest::addColumn<bool>("stretch");
        QTest::newRow("proportional") << false;
        QTest::newRow("description stretches") << true;
    }

    void narrowWindow()
    {
        QFETCH(bool, stretch);
        TextGrid grid;
        grid.ColAdd(1, QStringLiteral("Codice"), 60, VGridColumn::flagAutoSize);
        grid.ColAdd(2, QStringLiteral("Descrizione"), 142,
                    VGridColumn::flagAutoSize | (stretch ? VGridColumn::flagStretch : 0));
        grid.ColAdd(3, QStringLiteral("Unità di misura"), 30, VGridColumn::flagAutoSize);
        grid.ColAdd(4, QStringLiteral("Quantità"), 120, VGridColumn::flagAutoSize);
        grid.texts = {QStringLiteral("A.04.002.0001"), QStringLiteral("Rasatura"), QStringLiteral("m²"),
                      QStringLiteral("1.234.567,89")};
        grid.RowSetRange(1, 3);
        VGridView view(&grid);
        view.resize(stretch ? 700 : 260, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView *header = view.header();
        for (int c = 0; c < grid.ColGetCount(); ++c)
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(grid.ColGet(c).title));
        if (!stretch)
            return;
        const QFontMetrics metrics = view.fontMetrics();
        QVERIFY(header->sectionSize(0) >= metrics.horizontalAdvance(grid.texts.at(0)));
        QVERIFY(header->sectionSize(3) >= metrics.horizontalAdvance(grid.texts.at(3)));
        int sum = 0;
        for (int c = 0; c < grid.ColGetCount(); ++c)
            sum += header->sectionSize(c);
        QCOMPARE(sum, view.viewport()->width());
        QVERIFY(header->sectionSize(1) > 142);
    }

    // A column of set width shows its whole title always, and its whole
    // cells when the window leaves the self-sizing column its own width.
    void setWidthColumns_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("cellsWhole");
        QTest::newRow("room beside the description") << 900 << true;
        QTest::newRow("no room") << 420 << false;
    }

    void setWidthColumns()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, cellsWhole);
        TextGrid grid;
        grid.ColAdd(1, QStringLiteral("QTA - Quantità richiesta"), 40, 0);
        grid.ColAdd(2, QStringLiteral("Tipo"), 60, 0);
        grid.ColAdd(3, QStringLiteral("Descrizione"), 200, VGridColumn::flagAutoSize | VGridColumn::flagStretch);
        grid.texts = {QStringLiteral("12,50"), QStringLiteral("Numerico con 2 decimali"), QStringLiteral("Tramezzi")};
        grid.RowSetRange(1, 3);
        VGridView view(&grid);
        view.resize(windowWidth, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView *header = view.header();
        QVERIFY(header->sectionSize(0) >= header->sectionSizeHint(0));
        QVERIFY(header->sectionSize(1) >= header->sectionSizeHint(1));
        const int typeText = view.fontMetrics().horizontalAdvance(grid.texts.at(1));
        QCOMPARE(header->sectionSize(1) > typeText, cellsWhole);
        QVERIFY(header->sectionSize(2) >= 200);
        // The user's width stays the one set, not the one the view chose.
        QCOMPARE(grid.ColGet(1).width, 60);
    }

    // Self-sizing columns shared in proportion still show whole cells when
    // the room holds them all.
    void proportionalKeepsCellsWhole()
    {
        TextGrid grid;
        grid.ColAdd(1, QStringLiteral("Archivio"), 60, VGridColumn::flagAutoSize);
        grid.ColAdd(2, QStringLiteral("Elemento"), 200, VGridColumn::flagAutoSize);
        grid.texts = {QStringLiteral("Capitolato speciale d'appalto - opere edili"), QStringLiteral("2.4")};
        grid.RowSetRange(1, 2);
        VGridView view(&grid);
        view.resize(640, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.header()->sectionSize(0) > view.fontMetrics().horizontalAdvance(grid.texts.at(0)));
        QCOMPARE(view.header()->sectionSize(0) + view.header()->sectionSize(1), view.viewport()->width());

        // Too little room for both: the short one whole, the long one gets the rest.
        grid.texts[1] = QStringLiteral("G01 - Allestimento del cantiere e recinzioni provvisorie di cantiere");
        view.resize(520, 200);
        QTRY_COMPARE(view.header()->sectionSize(0) + view.header()->sectionSize(1), view.viewport()->width());
        QVERIFY(view.header()->sectionSize(0) > 2 * view.header()->sectionSizeHint(0));
        QVERIFY(view.header()->sectionSize(1) > 2 * view.header()->sectionSizeHint(1));
    }

    // A text cut by its cell shows whole in the tip; one that fits shows none.
    void cutTextTip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tip");
        QTest::newRow("cut") << 80 << true;
        QTest::newRow("whole") << 600 << false;
    }

    void cutTextTip()
    {
        QFETCH(int, width);
        QFETCH(bool, tip);
        TextGrid grid;
        grid.ColAdd(1, QStringLiteral("Descrizione"), width, 0);
        grid.ColAdd(2, QStringLiteral("Codice"), 100, 0); // the last column takes the rest of the row
        grid.texts = {QStringLiteral("Muratura in blocchi di laterizio alveolato, spessore 30 cm"), QStringLiteral("A.01")};
        grid.RowSetRange(1, 1);
        VGridView view(&grid);
        view.resize(700, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.header()->resizeSection(0, width);
        QToolTip::hideText();
        const QRect cell = view.visualRect(view.model()->index(0, 0));
        const QPoint at = cell.center();
        QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &help);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip ? grid.texts.at(0) : QString());
        QToolTip::hideText();
    }

    // An owner may free the grid before its window: the window then shows
    // nothing and its end touches nothing freed.
    void viewOutlivesItsGrid()
    {
        auto grid = std::make_unique<TextGrid>();
        grid->ColAdd(1, QStringLiteral("Codice"), 60, 0);
        grid->texts = {QStringLiteral("A.01")};
        grid->RowSetRange(1, 2);
        auto view = std::make_unique<VGridView>(grid.get());
        QCOMPARE(view->model()->rowCount(), 2);
        grid.reset();
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(view->model()->columnCount(), 0);
        view.reset();
    }
};
VTEST_CLASS(tst_VGridViewFit)
#include "tst_VGridViewFit.moc"
