// bench_vgrid [rows] [runs]: a tree of rows in chapters of 100 (1,000
// chapters for 100,000 rows) in a database file. Each run opens the tree
// recordset alone, then opens it again with a tree grid and its window and
// paints the first screen; then expands every chapter and scrolls from the
// top to the bottom page by page, painting each page. Prints the medians of
// the runs, the slowest page, and the memory the grid's rows take beside the
// recordset (heap bytes per row, measured with mallinfo2).
#include "VGridDbDoubleColumn.h"
#include "VGridDbTextColumn.h"
#include "VGridDbTree.h"
#include "VGridView.h"

#include "VdbCommand.h"
#include "VdbDatabase.h"
#include "VdbDoubleColumn.h"
#include "VdbTextColumn.h"
#include "VdbTransaction.h"
#include "VdbTreeRecordset.h"
#include "VException.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <memory>
#include <vector>

namespace {

// Holds no fields: it is only the template argument that gives Articles and ArticleGrid the same
// row type. The values of the current row are in the column members of Articles.
struct Article {
};

class Articles : public VdbTreeRecordset<Article> {
public:
    // The names given here must match the CREATE TABLE in fill. The column members below are
    // already constructed when this body binds them.
    explicit Articles(VdbDatabase *db) : VdbTreeRecordset<Article>(db)
    {
        AddColumnId(id, "Id");
        AddColumnIdParent(parent, "IdParent");
        AddColumnOrder(order, "InsOrder");
        AddColumn(code, "Codice");
        AddColumn(text, "Descrizione");
        AddColumn(unit, "Unita");
        AddColumn(price, "Prezzo");
        SetOpenTable(QStringLiteral("Elenco"));
    }
    VdbLongColumn id, parent, order;
    VdbTextColumn code{25}, text{255}, unit{10};
    VdbDoubleColumn price;
};

class ArticleGrid : public VGridDbTree<Article> {
public:
    // The grid columns are built on the columns of the recordset passed in, so that recordset has
    // to outlive the grid. In main it is declared first and is therefore destroyed last.
    explicit ArticleGrid(Articles &a)
        : m_code(a.code), m_text(a.text), m_unit(a.unit), m_price(a.price, QStringLiteral("#.##0,00"))
    {
        ColAdd(1, &m_code, QStringLiteral("Codice"), 140, 0);
        ColAdd(2, &m_text, QStringLiteral("Descrizione"), 420, 0);
        ColAdd(3, &m_unit, QStringLiteral("U.m."), 60, 0);
        ColAdd(4, &m_price, QStringLiteral("Prezzo"), 100, 0);
    }
    VGridDbTextColumn m_code, m_text, m_unit;
    VGridDbDoubleColumn m_price;
};

// Ids run on without gaps, and a chapter takes the first of every hundred. With rows = 250 the
// chapters get ids 1, 101 and 201, and the last one has only 49 articles (202 to 250).
void fill(VdbDatabase &db, long rows)
{
    db.Execute(QStringLiteral("CREATE TABLE [Elenco] ([Id] INTEGER PRIMARY KEY, [IdParent] INTEGER, [InsOrder] INTEGER, "
                              "[Codice] TEXT, [Descrizione] TEXT, [Unita] TEXT, [Prezzo] REAL)"));
    // All inserts share one transaction, committed after the last row; an exception in between
    // skips the commit.
    VdbTransaction trans(db);
    VdbCommand insert(&db, QStringLiteral("INSERT INTO [Elenco] VALUES (?,?,?,?,?,?,?)"));
    const long perChapter = 100; // the chapter and 99 articles
    long id = 0;
    for (long c = 0; id < rows; ++c) {
        const long chapter = ++id;
        insert.SetParameterValue(0, qlonglong(chapter));
        // The empty QVariant stores no parent, which makes the chapter a top row. Its articles
        // store the chapter's id here instead.
        insert.SetParameterValue(1, QVariant());
        insert.SetParameterValue(2, qlonglong(c + 1));
        insert.SetParameterValue(3, QStringLiteral("C.%1").arg(c + 1, 4, 10, QLatin1Char('0')));
        insert.SetParameterValue(4, QStringLiteral("Capitolo %1 delle opere").arg(c + 1));
        insert.SetParameterValue(5, QString());
        insert.SetParameterValue(6, QVariant());
        insert.Execute();
        for (long a = 1; a < perChapter && id < rows; ++a) {
            ++id;
            insert.SetParameterValue(0, qlonglong(id));
            insert.SetParameterValue(1, qlonglong(chapter));
            insert.SetParameterValue(2, qlonglong(a));
            // Zero padding keeps the codes in numeric order when they are sorted as text: article
            // 5 of chapter 12 becomes C.0012.005.
            insert.SetParameterValue(3, QStringLiteral("C.%1.%2").arg(c + 1, 4, 10, QLatin1Char('0')).arg(a, 3, 10, QLatin1Char('0')));
            insert.SetParameterValue(4, QStringLiteral("Fornitura e posa in opera di elemento %1, compreso ogni onere").arg(id));
            insert.SetParameterValue(5, QStringLiteral("m²"));
            // Spreads the prices without random numbers, so each run of the program writes the
            // same data. The remainder goes from 0 to 996, hence prices from 12.50 to 1377.02; id
            // 2 gets 15.24.
            insert.SetParameterValue(6, 12.5 + double(id % 997) * 1.37);
            insert.Execute();
        }
    }
    trans.CommitTrans();
}

// CPU time of this process in nanoseconds: on a busy machine the wall
// clock says more about the others than about the grid.
qint64 cpuNs()
{
    // RUSAGE_SELF counts the user and system time of all threads of the process, so work done on a
    // helper thread is included too.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000000000LL + (qint64(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) * 1000LL;
}

// Wall clock and CPU time of a stretch of work.
struct Stopwatch {
    QElapsedTimer wall;
    qint64 cpu0 = 0;
    void start()
    {
        wall.start();
        cpu0 = cpuNs();
    }
    double wallMs() const { return double(wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return double(cpuNs() - cpu0) / 1e6; }
};

// Takes the vector by value, so sorting leaves the caller's figures in the order they were
// measured. With an even count it returns the upper of the two middle values: 3 for 1, 2, 3, 4. An
// empty vector gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// Renders straight into the image, without waiting for a paint event. The painter ends when the
// function returns, so a clock read afterwards covers the finished drawing.
void paint(QWidget &w, QImage &image)
{
    QPainter p(&image);
    w.render(&p);
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, because the platform plugin is chosen there.
    // No display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Text that is not a number becomes 0 in atol and atoi, and the check below then ends the
    // program with code 2.
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    if (!dir.isValid() || rows <= 0 || runs <= 0)
        return 2;
    try {
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("grid.db")));
        fill(db, rows);

        std::vector<double> recordset, grid, ratio, pageMedian, pageMax;       // wall clock
        std::vector<double> recordsetCpu, gridCpu, ratioCpu, pageMedianCpu, pageMaxCpu; // CPU time
        std::vector<double> gridOwn, gridOwnCpu; // the grid's part: model, window, first screen
        double bytesPerRow = 0, cacheBytesPerRow = 0, viewBytesPerRow = 0;
        long shown = 0;
        for (int run = 0; run < runs; ++run) {
            Stopwatch t;
            {
                t.start();
                // This recordset lives in its own block, so it is gone before the second one is
                // opened. Its destruction is not timed, since both clocks are read before the
                // block ends.
                Articles alone(&db);
                alone.Open(0);
                recordset.push_back(t.wallMs());
                recordsetCpu.push_back(t.cpuMs());
            }
            // The recordset again, then the grid, its window and the first
            // screen painted: the figure asked for.
            t.start();
            Articles table(&db);
            table.Open(0);
            // Started only after the recordset is open, while t has been running since before it.
            // The two stopwatches therefore give the grid's share and the whole from the same
            // pass.
            Stopwatch own;
            own.start();
            auto g = std::make_unique<ArticleGrid>(table);
            g->TreeLoad(&table, 15);
            VGridView view(g.get());
            view.resize(1000, 700);
            view.show();
            QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
            paint(view, image);
            grid.push_back(t.wallMs());
            gridCpu.push_back(t.cpuMs());
            gridOwn.push_back(own.wallMs());
            gridOwnCpu.push_back(own.cpuMs());
            // The ratio is taken within one run and the median of the ratios is printed, so both
            // of its figures were measured close together. It need not equal the ratio of the two
            // printed medians.
            ratio.push_back(grid.back() / recordset.back());
            ratioCpu.push_back(gridCpu.back() / recordsetCpu.back());

            // Every chapter open and painted at the top; then page by page
            // to the bottom, each page's rows painted as scrolling does.
            g->RowExpandAll(1);
            // Neither the expansion nor this paint is timed; the stopwatch starts again for each
            // page below.
            paint(view, image);
            shown = g->RowGetTotal();
            std::vector<double> pages, pagesCpu;
            QScrollBar *bar = view.verticalScrollBar();
            QWidget *port = view.viewport();
            QImage portImage(port->size(), QImage::Format_ARGB32_Premultiplied);
            // Starts one page down because the top is already painted. The position is clamped to
            // the maximum, so the last page ends at the bottom: with a maximum of 250 and a step
            // of 100 it paints at 100, 200 and 250. The body runs at least once, so the page
            // vectors are never empty when their maximum is taken.
            for (int v = bar->pageStep();; v += bar->pageStep()) {
                t.start();
                bar->setValue(std::min(v, bar->maximum()));
                paint(*port, portImage);
                pages.push_back(t.wallMs());
                pagesCpu.push_back(t.cpuMs());
                if (v >= bar->maximum())
                    break;
            }
            if (qEnvironmentVariableIsSet("BENCH_PAGES")) {
                std::vector<std::pair<double, size_t>> slow;
                for (size_t i = 0; i < pagesCpu.size(); ++i)
                    slow.emplace_back(pagesCpu[i], i);
                // Sorting through reverse iterators puts the largest CPU time first; each pair
                // carries its page index, which finds the wall time of the same page.
                std::sort(slow.rbegin(), slow.rend());
                for (size_t i = 0; i < 8 && i < slow.size(); ++i)
                    std::printf("  page %zu: %.2f ms CPU, %.2f ms wall\n", slow[i].second, slow[i].first, pages[slow[i].second]);
            }
            pageMedian.push_back(median(pages));
            pageMax.push_back(*std::max_element(pages.begin(), pages.end()));
            pageMedianCpu.push_back(median(pagesCpu));
            pageMaxCpu.push_back(*std::max_element(pagesCpu.begin(), pagesCpu.end()));
        }
        // Memory: the grid's rows beside the recordset, then with the record
        // buffers that painting every page left, then the window's own.
        {
            Articles table(&db);
            table.Open(0);
            // Read after the recordset is open, so its own memory drops out of the differences
            // below.
            const size_t heap0 = heapInUse();
            auto g = std::make_unique<ArticleGrid>(table);
            g->TreeLoad(&table, 15);
            g->RowExpandAll(1);
            const size_t heap1 = heapInUse();
            size_t heap2 = 0;
            {
                VGridView view(g.get());
                view.resize(1000, 700);
                view.show();
                QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
                QScrollBar *bar = view.verticalScrollBar();
                // Starts at 0, unlike the timed loop, because this new window has not been painted
                // yet.
                for (int v = 0;; v += bar->pageStep()) {
                    bar->setValue(std::min(v, bar->maximum()));
                    paint(view, image);
                    if (v >= bar->maximum())
                        break;
                }
                heap2 = heapInUse();
            }
            // Read after the window is destroyed but with the grid still alive. What remains above
            // heap0 belongs to the grid; what disappeared since heap2 went with the window's
            // block.
            const size_t heap3 = heapInUse();
            // The readings are converted to double before subtracting, because an unsigned
            // difference would wrap if the later reading were smaller. The divisor is the row
            // count left by the last timed run.
            bytesPerRow = (double(heap1) - double(heap0)) / double(shown);
            cacheBytesPerRow = (double(heap3) - double(heap0)) / double(shown);
            viewBytesPerRow = (double(heap2) - double(heap3)) / double(shown);
        }
        // Adding 99 before dividing rounds up, so an incomplete chapter is counted: 250 rows give
        // 3.
        std::printf("rows: %ld in %ld chapters, runs: %d; medians of the runs, wall clock [CPU time]\n", rows, (rows + 99) / 100, runs);
        std::printf("recordset alone: load %.1f ms [%.1f ms]\n", median(recordset), median(recordsetCpu));
        std::printf("tree grid: recordset, model and first screen painted %.1f ms [%.1f ms]; ratio to the recordset alone %.2f [%.2f]\n",
                    median(grid), median(gridCpu), median(ratio), median(ratioCpu));
        std::printf("  of which the grid's own part (model, window, first screen) %.1f ms [%.1f ms]\n", median(gridOwn),
                    median(gridOwnCpu));
        std::printf("scroll over %ld open rows page by page: median page %.2f ms [%.2f], slowest page %.2f ms [%.2f]\n", shown,
                    median(pageMedian), median(pageMedianCpu), median(pageMax), median(pageMaxCpu));
        std::printf("memory beside the recordset, per open row: model %.1f bytes, %.1f with the record buffers kept for "
                    "painting; the Qt view's own %.1f bytes\n",
                    bytesPerRow, cacheBytesPerRow, viewBytesPerRow);
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return 1;
    }
    return 0;
}
