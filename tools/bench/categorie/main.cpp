// bench_categorie [categories] [attributes]: the category view of the first
// subdivision of a job database holding that many categories (in chapters
// of 100, every one pertinent to the archive with a value per attribute)
// and attributes (every other one calculated). Prints the time to open the
// view (tables, attribute columns, rows and the records of the first
// screen) and its ratio to the load of the category recordset alone.
#include "DemoData.h"
#include "VArchivi.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardTable.h"
#include "VCategorieStandardView.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VException.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The smallest concrete archive that can be opened on the demo database: its type matches the row
// that main looks up with [Type]=1, and importing does nothing.
class BenchArchivio : public VArchivi {
public:
    // Closing here, not in the base destructor, runs while the overrides of this class are still
    // in place.
    ~BenchArchivio() override { Close(); }
    int GetType() override { return 1; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
};

// Replaces the demo categories with generated ones. The value rows dominate: 20,000 categories
// with 20 attributes give 400,000 of them.
void fill(VdbDatabase &db, long archive, int categories, int attributes)
{
    // One transaction spans all the deletes and inserts, so the rows are not committed one by one.
    VdbTransaction transaction(&db);
    // Rows that hold the ids of categories and attributes go first, the rows they point to last.
    db.Execute(QStringLiteral("DELETE FROM [CategorieStandardAttributiValore]"));
    db.Execute(QStringLiteral("DELETE FROM [CategorieStandardPertinenti]"));
    db.Execute(QStringLiteral("DELETE FROM [CategorieStandardAttributi]"));
    db.Execute(QStringLiteral("DELETE FROM [CategorieStandard]"));
    QList<long> attributeIds;
    VCategorieStandardAttributiTable a(&db);
    a.Open(static_cast<unsigned char>(0));
    for (int i = 0; i < attributes; ++i) {
        a.AddNew();
        a.m_Codice = QStringLiteral("A%1").arg(i + 1);
        a.m_ViewText = QStringLiteral("Attributo %1").arg(i + 1);
        a.m_TipoDato = static_cast<unsigned char>(VCategorieStandardAttributiTable::Decimale);
        // Only this setting alternates: A1 (i = 0) gets 1, A2 (i = 1) gets 3. The formula is the
        // same for all.
        a.m_VisCatStd = static_cast<unsigned char>(i % 2 ? 3 : 1);
        a.m_FormulaCalcolo = QStringLiteral("valore*importo");
        // The value rows written further down need the id that Update returns.
        attributeIds << a.Update();
    }
    long chapter = 0;
    for (int i = 0; i < categories; ++i) {
        // Rows 0, 100, 200 and so on are chapters with parent 0; rows 1 to 99 hang under row 0,
        // 101 to 199 under row 100.
        const bool top = i % 100 == 0;
        db.Execute(QStringLiteral("INSERT INTO [CategorieStandard] ([IdParent],[InsOrder],[Suddivisione],[Codice],[ViewText]) "
                                  "VALUES (?,?,0,?,?)"),
                   {qlonglong(top ? 0 : chapter), i, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                    QStringLiteral("Categoria %1").arg(i)});
        long id = 0;
        // The highest id is that of the row just inserted, since ids grow and nothing else adds
        // categories meanwhile. It must be read before the chapter is updated and the dependent
        // rows are written.
        db.Lookup(id, QStringLiteral("MAX([Id])"), QStringLiteral("[CategorieStandard]"));
        if (top)
            chapter = id;
        db.Execute(QStringLiteral("INSERT INTO [CategorieStandardPertinenti] ([IdArchivio],[IdCategoriaStandard],"
                                  "[Suddivisione],[Importo]) VALUES (?,?,0,?)"),
                   {qlonglong(archive), qlonglong(id), double(i)});
        for (long attribute : attributeIds)
            db.Execute(QStringLiteral("INSERT INTO [CategorieStandardAttributiValore] ([IdArchivio],[IdCategoriaStandard],"
                                      "[IdCategorieStandardAttributo],[ValoreDouble]) VALUES (?,?,?,?)"),
                       {qlonglong(archive), qlonglong(id), qlonglong(attribute), 1.5});
    }
    transaction.CommitTrans();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int categories = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int attributes = argc > 2 ? std::atoi(argv[2]) : 20;
    QTemporaryDir dir;
    try {
        DemoData(dir.path()).Create();
        VdbDatabase db;
        db.Open(DemoData::JobFile(dir.path()));
        long archive = 0;
        db.Lookup(archive, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
        fill(db, archive, categories, attributes);
        // Declared after the database and before the view, so that destruction runs view, archive,
        // database.
        BenchArchivio archivio;
        archivio.Open(&db, archive, 0);

        QElapsedTimer timer;
        // The block ends before the clock is read, so the figure includes destroying the
        // recordset.
        timer.start();
        {
            VCategorieStandardTable alone(&db);
            alone.Open(static_cast<unsigned char>(0));
        }
        // At least 1 ns, because this is a divisor below.
        const qint64 load = std::max<qint64>(timer.nsecsElapsed(), 1);

        timer.restart();
        VCategorieStandardView view(0);
        view.Create(&archivio);
        view.Requery();
        // Expanded first, so that the rows read below include categories inside chapters and not
        // just the chapters.
        view.RowExpandAll(0);
        // The first screen of rows is what a person sees at once.
        for (int row = 1; row <= std::min(view.RowGetCount(), 40); ++row)
            for (int col = 0; col < view.ColGetCount(); ++col)
                view.CellGetText(row, col);
        // Read while the view still exists: its destruction is not counted.
        const qint64 open = timer.nsecsElapsed();

        std::printf("categories %d, attributes %d, columns %d, rows %d\n", categories, attributes, view.ColGetCount(),
                    view.RowGetCount());
        // Nanoseconds over 1e6 are milliseconds, over 1e9 seconds: 20,000 categories in 50,000,000
        // ns print as 50.0 ms and 400000 categories/s.
        std::printf("recordset load: %.1f ms (%.0f categories/s)\n", load / 1e6, categories / (load / 1e9));
        std::printf("view open: %.1f ms (%.0f categories/s), ratio to the recordset load %.2f\n", open / 1e6,
                    categories / (open / 1e9), double(open) / double(load));
        return 0;
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
