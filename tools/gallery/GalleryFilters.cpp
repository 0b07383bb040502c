// Windows of the filter framework: the filter pane of an owner with every
// kind of filter, the show/hide dialog.
#include "Gallery.h"

#include "FilterDemoOwner.h"
#include "VFilterShowHideFiltersDlg.h"
#include "VFilterView.h"

namespace {

GalleryRegistrar owner({QStringLiteral("filters-demo-owner"), QSize(900, 540), {"filterView", "rows"},
                        [](GalleryContext &) -> QWidget * {
                            auto *demo = new FilterDemoOwner;
                            demo->ApplySample();
                            return demo;
                        }});

GalleryRegistrar showHide({QStringLiteral("filters-show-hide"), QSize(340, 320), {"tree9014", "button9013", "okButton"},
                           [](GalleryContext &) -> QWidget * {
                               FilterDemoOwner demo;
                               auto *dialog = new VFilterShowHideFiltersDlg;
                               QList<VFilterStatusInfo> records = demo.GetPane()->GetModel()->GetStatusInfo();
                               records[3].visible = false;
                               dialog->SetRecords(records);
                               return dialog;
                           }});

} // namespace
