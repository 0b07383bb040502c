// Windows of the standard categories: the frame of a subdivision with its
// category grid, attribute pane and filter pane, and the renumbering
// dialog, over the categories of the demo job.
#include "Gallery.h"

#include "DemoCategorieHost.h"
#include "DemoData.h"
#include "VArchivi.h"
#include "VCategorieStandardCodDlg.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardView.h"
#include "VCategorieStandardViewWnd.h"

#include "VdbDatabase.h"

#include <QVBoxLayout>

namespace {

// The demo job's database, open before the host that shows it.
struct JobDatabaseHolder {
    explicit JobDatabaseHolder(GalleryContext &context) { m_job.Open(DemoData::JobFile(context.DemoFolder())); }
    long MeasurementArchive()
    {
        long id = 0;
        m_job.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
        return id;
    }
    VdbDatabase m_job;
};

// The frame of the first subdivision, every category shown and a pertinent
// one current, so that the attribute pane shows its values.
class CategorieHost : private JobDatabaseHolder, public DemoCategorieHost {
public:
    explicit CategorieHost(GalleryContext &context)
        : JobDatabaseHolder(context), DemoCategorieHost(&m_job, MeasurementArchive())
    {
        if (VCategorieStandardView *view = VCategorieStandardView::GetView(GetArchive(), 0)) {
            view->RowExpandAll(1);
            for (int row = 1; row <= view->RowGetCount(); ++row)
                if (view->CellGetText(row, view->ColFind(VCategorieStandardView::ColCodice)) == QLatin1String("02.01"))
                    view->MoveFocus(row, view->ColFind(VCategorieStandardView::ColCodice));
        }
    }
};

// The renumbering dialog of the first subdivision, with a pattern typed.
class CodDialog : private JobDatabaseHolder, public QWidget {
public:
    explicit CodDialog(GalleryContext &context) : JobDatabaseHolder(context), m_host(&m_job, MeasurementArchive())
    {
        VCategorieStandardView *view = VCategorieStandardView::GetView(m_host.GetArchive(), 0);
        m_dialog = new VCategorieStandardCodDlg(view, this);
        m_dialog->GetCod().Rows()[0].pattern = QStringLiteral("\"C\"01");
        m_dialog->setWindowFlags(Qt::Widget);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_dialog);
    }

private:
    DemoCategorieHost m_host;
    VCategorieStandardCodDlg *m_dialog;
};

GalleryRegistrar frame({QStringLiteral("categorie-frame"), QSize(1300, 740),
                        {"VCategorieStandard1View", "VCategorieStandardAttributi1View", "filterView", "sections"},
                        [](GalleryContext &context) -> QWidget * { return new CategorieHost(context); }});

GalleryRegistrar cod({QStringLiteral("categorie-ricodifica"), QSize(600, 320), {"VCategorieStandardCodDlg", "grid", "all"},
                      [](GalleryContext &context) -> QWidget * { return new CodDialog(context); }});

} // namespace
