// The attribute pane of the standard categories with the values of the
// current category: a decimal, a choice of a list and a text, each with
// what its formula gives, over a copy of the demo job.
#include "Gallery.h"

#include "DemoCategorieHost.h"
#include "DemoData.h"
#include "VArchivi.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardView.h"

#include "VdbDatabase.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// A copy of the demo job whose category 02.01 has a value for each
// attribute, open before the host that shows it.
struct ValoriJob {
    explicit ValoriJob(GalleryContext &context)
    {
        const QString path = QDir(context.DemoFolder()).filePath(QStringLiteral("lavoro-attributi.db"));
        QFile::remove(path);
        QFile::copy(DemoData::JobFile(context.DemoFolder()), path);
        m_valori.Open(path);
        m_valori.Lookup(m_idMisure, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
        long category = 0;
        m_valori.Lookup(category, QStringLiteral("[Id]"), QStringLiteral("[CategorieStandard]"), QStringLiteral("[Codice]='02.01'"));
        VCategorieStandardAttributiTable attributes(&m_valori);
        attributes.Open(static_cast<unsigned char>(0));
        VCategorieStandardAttributiValueTable values(&m_valori);
        values.Open(m_idMisure, category);
        const auto value = [&](const char *code, const std::function<void()> &set) {
            values.AddNew();
            values.m_IdCategorieStandardAttributo = attributes.GetId(attributes.FindCodice(QString::fromLatin1(code)));
            set();
            values.Update();
        };
        value("QTA", [&] { values.m_ValoreDouble = 2.5; });
        value("CL", [&] { values.m_ValoreIntero = 2; });
        value("NOTE", [&] { values.m_ValoreTesto = QStringLiteral("Muro portante"); });
    }
    VdbDatabase m_valori;
    long m_idMisure = 0;
};

class ValoriHost : private ValoriJob, public DemoCategorieHost {
public:
    explicit ValoriHost(GalleryContext &context) : ValoriJob(context), DemoCategorieHost(&m_valori, m_idMisure)
    {
        VCategorieStandardView *view = VCategorieStandardView::GetView(GetArchive(), 0);
        if (!view)
            return;
        view->RowExpandAll(1);
        const int code = view->ColFind(VCategorieStandardView::ColCodice);
        for (int row = 1; row <= view->RowGetCount(); ++row)
            if (view->CellGetText(row, code) == QLatin1String("02.01"))
                view->MoveFocus(row, code);
    }
};

// The size the host opens at on a 1366 x 768 screen, title bar included.
GalleryRegistrar attributi({QStringLiteral("categorie-attributi"), QSize(1300, 720), {"VCategorieStandardAttributi1View", "grid"},
                            [](GalleryContext &context) -> QWidget * { return new ValoriHost(context); }});

} // namespace
