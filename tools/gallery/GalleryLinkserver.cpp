// Windows of the program LumoServerN: the find-all dialog with each page
// after a search over the demo data banks.
#include "Gallery.h"

#include "DemoData.h"

#include "CFindAll.h"
#include "CFindAllDlg.h"
#include "CFindPP.h"
#include "CFindPage.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>

namespace {

// The dialog on the demo banks with family `family` chosen, its criteria
// set by `fill` and its search run to the end.
QWidget *findAll(GalleryContext &context, int family, const std::function<void(CFindPP *)> &fill)
{
    const QString folder = context.DemoFolder();
    auto *dialog = new CFindAllDlg({CFindBank{0, DemoData::JobFile(folder), 0}, CFindBank{1, DemoData::BankFile(folder, 1), 0},
                                    CFindBank{2, DemoData::BankFile(folder, 2), 0}});
    dialog->GetFamilyCombo()->setCurrentIndex(family);
    // On screen before the search, as the user sees it: the first rows fit
    // the columns to the list's width.
    dialog->show();
    CFindPP *page = dialog->GetCurrentPageWidget();
    fill(page);
    CFindPage *logic = page->GetPage();
    if (logic->Start()) {
        QEventLoop loop;
        QObject::connect(logic, &CFindPage::Changed, &loop, [&] {
            if (logic->GetState() == CFindPage::stateIdle)
                loop.quit();
        });
        if (logic->GetState() != CFindPage::stateIdle)
            loop.exec();
    }
    return dialog;
}

void setText(CFindPP *page, const QString &text)
{
    page->findChild<QLineEdit *>(QStringLiteral("textEdit"))->setText(text);
}

const QStringList kKeys{"familyCombo", "pageArea", "closeButton", "trovaButton", "resultsList", "progressBar"};

GalleryRegistrar articoli({QStringLiteral("linkserver-find-all"), QSize(960, 520), kKeys + QStringList{"modeCombo", "textEdit"},
                           [](GalleryContext &context) {
                               return findAll(context, 0, [](CFindPP *page) {
                                   page->findChild<QComboBox *>(QStringLiteral("modeCombo"))->setCurrentIndex(2);
                                   setText(page, QStringLiteral("intonaco"));
                               });
                           }});

GalleryRegistrar sicurezza({QStringLiteral("linkserver-find-all-sicurezza"), QSize(960, 520),
                            kKeys + QStringList{"whereCombo", "typeCombo", "eachOnceCheck"}, [](GalleryContext &context) {
                                return findAll(context, 2, [](CFindPP *page) { setText(page, QStringLiteral("caduta")); });
                            }});

GalleryRegistrar manutenzione({QStringLiteral("linkserver-find-all-manutenzione"), QSize(960, 520),
                               kKeys + QStringList{"whereCombo", "typeCombo"}, [](GalleryContext &context) {
                                   return findAll(context, 3, [](CFindPP *page) {
                                       page->findChild<QComboBox *>(QStringLiteral("whereCombo"))->setCurrentIndex(2);
                                       setText(page, QStringLiteral("calcestruzzo"));
                                   });
                               }});

} // namespace
