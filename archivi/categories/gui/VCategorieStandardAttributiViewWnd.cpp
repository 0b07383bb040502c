#include "VCategorieStandardAttributiViewWnd.h"

#include "VCategorieStandardAttributiSelTypeDialog.h"
#include "VGridView.h"

#include <QLabel>
#include <QVBoxLayout>

VCategorieStandardAttributiViewWnd::VCategorieStandardAttributiViewWnd(unsigned char n, QWidget *parent)
    : QWidget(parent), m_view(n)
{
    setObjectName(QStringLiteral("VCategorieStandardAttributi%1View").arg(n + 1));
    setProperty("VCategorieStandardAttributiView", QVariant::fromValue<void *>(&m_view));
    m_caption = new QLabel(m_view.GetCaption(), this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_grid = new VGridView(&m_view, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_caption);
    layout->addWidget(m_grid, 1);
    setFocusProxy(m_grid);
    setEnabled(false);
    m_view.SetTipoEditor([this](int &type, VCategorieStandardAttributiTable::DataExtra &extra) {
        VCategorieStandardAttributiSelTypeDialog dialog(this);
        dialog.SetData(type, extra);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        type = dialog.GetType();
        extra = dialog.GetDataExtra();
        return true;
    });
}

VCategorieStandardAttributiViewWnd::~VCategorieStandardAttributiViewWnd() = default;

void VCategorieStandardAttributiViewWnd::Attach(VArchivi *archive)
{
    if (m_view.GetTable().IsOpen())
        return;
    m_view.Create(archive);
    m_grid->ApplyColumns();
}

void VCategorieStandardAttributiViewWnd::SetCategoria(long id, const QString &code, const QString &text, double importo)
{
    m_view.SetCategoria(id, code, text, importo);
    m_caption->setText(m_view.GetCaption());
    // Idle without a category: nothing to show values of.
    setEnabled(id != 0);
}

long VCategorieStandardAttributiViewWnd::OnFrameMessage(unsigned, long, void *)
{
    return 0;
}
