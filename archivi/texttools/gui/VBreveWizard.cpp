/*
 * Shows a three-page wizard over a VBreve that belongs to the caller. A static object registers
 * the runner, which builds the wizard on the stack and turns its outcome into 1 or 0. The
 * constructor sets the widgets from the VBreve, and save() copies them back before the VBreve is
 * asked for the next page or told to finish. The VBreve therefore decides the route and does the
 * work, while this class keeps only widgets.
 */
#include "VBreveWizard.h"
#include "VArchiviResource.h"
#include "VWizardButtons.h"
#include "VBreve.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizardPage>

namespace {

QRadioButton *breveRadio(int textId, const char *name, QWidget *parent)
{
    auto *r = new QRadioButton(VArchiviLoadString(textId), parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QWizardPage *brevePage(int titleId, int subTitleId, const char *name)
{
    // Created without a parent: setPage() hands the page to the wizard, which then deletes it.
    auto *p = new QWizardPage;
    p->setObjectName(QLatin1String(name));
    p->setTitle(VArchiviLoadString(titleId));
    p->setSubTitle(VArchiviLoadString(subTitleId));
    // Every page may finish the wizard with the choices made so far.
    p->setFinalPage(true);
    return p;
}

// The layout moves both buttons into the box, and the button group makes them exclusive as a pair.
// The type page can thus hold two independent choices, create or remove and short or summary.
QGroupBox *brevePair(QRadioButton *a, QRadioButton *b, QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    auto *l = new QVBoxLayout(box);
    l->addWidget(a);
    l->addWidget(b);
    auto *group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    return box;
}

// Its constructor runs during static initialisation, so the runner is in place before the
// program's normal code asks for it.
struct InstallBreve {
    InstallBreve()
    {
        VBreve::SetRunner([](VBreve &breve) {
            // The cast gives null when the parent is not a widget, and the wizard then opens
            // without a parent window.
            VBreveWizard wizard(breve, qobject_cast<QWidget *>(breve.GetParent()));
            return wizard.exec() == QDialog::Accepted ? 1 : 0;
        });
    }
} s_installBreve;

} // namespace

VBreveWizard::VBreveWizard(VBreve &breve, QWidget *parent) : QWizard(parent), m_breve(breve)
{
    setObjectName(QStringLiteral("breveWizard"));
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::HaveFinishButtonOnEarlyPages);
    setOption(QWizard::NoBackButtonOnStartPage);
    VWizardButtonTexts(*this);

    QWizardPage *type = brevePage(15701, 15715, "typePage");
    m_create = breveRadio(15706, "create", type);
    m_remove = breveRadio(15707, "remove", type);
    m_short = breveRadio(15708, "short", type);
    m_summary = breveRadio(15709, "summary", type);
    auto *typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(brevePair(m_create, m_remove, type));
    typeLayout->addWidget(brevePair(m_short, m_summary, type));
    typeLayout->addStretch();
    (breve.m_nOperation == VBreve::Destroy ? m_remove : m_create)->setChecked(true);
    (breve.m_nKind == VBreve::Summary ? m_summary : m_short)->setChecked(true);

    QWizardPage *element = brevePage(15702, 15716, "elementPage");
    m_all = breveRadio(15710, "all", element);
    m_selected = breveRadio(15711, "selected", element);
    auto *elementLayout = new QVBoxLayout(element);
    elementLayout->addWidget(brevePair(m_all, m_selected, element));
    elementLayout->addStretch();
    // The preset depends on whether elements are selected now, not on the scope held in the
    // VBreve. Without a selection that choice is disabled, so save() can then only store All.
    if (breve.IsElementSelected()) {
        m_selected->setChecked(true);
    } else {
        m_selected->setEnabled(false);
        m_all->setChecked(true);
    }

    QWizardPage *rule = brevePage(15703, 15717, "rulePage");
    m_characters = new QCheckBox(VArchiviLoadString(15712), rule);
    m_characters->setObjectName(QStringLiteral("characters"));
    m_firstParagraph = new QCheckBox(VArchiviLoadString(15713), rule);
    m_firstParagraph->setObjectName(QStringLiteral("firstParagraph"));
    m_fullStop = new QCheckBox(VArchiviLoadString(15714), rule);
    m_fullStop->setObjectName(QStringLiteral("fullStop"));
    m_count = new QLineEdit(QString::number(breve.m_nCharacters), rule);
    m_count->setObjectName(QStringLiteral("count"));
    m_characters->setChecked(breve.m_bCharacters);
    m_firstParagraph->setChecked(breve.m_bFirstParagraph);
    m_fullStop->setChecked(breve.m_bFullStop);
    auto *ruleLayout = new QFormLayout(rule);
    ruleLayout->addRow(m_characters);
    ruleLayout->addRow(VArchiviLoadString(15705), m_count);
    ruleLayout->addRow(m_firstParagraph);
    ruleLayout->addRow(m_fullStop);

    setPage(VBreve::PageType, type);
    setPage(VBreve::PageElement, element);
    setPage(VBreve::PageRule, rule);
    setStartId(VBreve::PageType);
    connect(this, &QWizard::currentIdChanged, this, &VBreveWizard::showButtons);
    // The lambda passes the current page. Connected directly, the signal's bool would arrive as
    // the page number.
    connect(m_remove, &QRadioButton::toggled, this, [this] { showButtons(currentId()); });
    resize(520, 380);
}

void VBreveWizard::save()
{
    m_breve.m_nOperation = m_remove->isChecked() ? VBreve::Destroy : VBreve::Create;
    m_breve.m_nKind = m_summary->isChecked() ? VBreve::Summary : VBreve::Short;
    m_breve.m_nScope = m_selected->isChecked() ? VBreve::Selected : VBreve::All;
    m_breve.m_bCharacters = m_characters->isChecked();
    m_breve.m_bFirstParagraph = m_firstParagraph->isChecked();
    m_breve.m_bFullStop = m_fullStop->isChecked();
    bool ok = false;
    // Text that is not a whole number in range counts as 0: " 250 " gives 250, while "12a" and an
    // empty field give 0.
    const qint64 n = m_count->text().trimmed().toLongLong(&ok);
    m_breve.m_nCharacters = ok ? n : 0;
}

int VBreveWizard::nextId() const
{
    // The override must be const, yet the answer depends on the widgets as they stand now. The
    // cast lets save() run first; it changes the VBreve behind the reference, not the wizard's own
    // members.
    const_cast<VBreveWizard *>(this)->save();
    return m_breve.NextPage(currentId());
}

// Which buttons each page offers besides Finish, which every page has: the
// type page only Next; the element page Back, and Next while creating; the
// rule page Back.
void VBreveWizard::showButtons(int page)
{
    QList<QWizard::WizardButton> layout{QWizard::Stretch};
    if (page != VBreve::PageType)
        layout << QWizard::BackButton;
    if (page == VBreve::PageType || (page == VBreve::PageElement && !m_remove->isChecked()))
        layout << QWizard::NextButton;
    layout << QWizard::FinishButton << QWizard::CancelButton;
    setButtonLayout(layout);
}

void VBreveWizard::accept()
{
    save();
    // Finish can be pressed on any page, so the VBreve is told which one. When it answers false,
    // returning without the base call keeps the wizard open with its choices.
    if (!m_breve.Finish(currentId()))
        return;
    QWizard::accept();
}
