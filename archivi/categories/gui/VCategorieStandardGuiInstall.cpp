/*
 * Fills the create pointers of the category frames' runtime classes. These pointers take no
 * argument, so the subdivision number is compiled into a template instance of its own.
 */
#include "VCategorieStandardGuiInstall.h"
#include "VCategorieStandardAttributiViewWnd.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardViewWnd.h"

#include "VFilterView.h"
#include "VRuntimeClass.h"

#include <utility>

namespace {

template <unsigned char N>
QObject *makeView()
{
    return new VCategorieStandardViewWnd(N);
}

template <unsigned char N>
QObject *makeAttributi()
{
    return new VCategorieStandardAttributiViewWnd(N);
}

QObject *makeFilter()
{
    return new VFilterView;
}

// The folds expand once for each N: for 3, the view class of subdivision 3 gets makeView<3>.
template <std::size_t... N>
void installAll(std::index_sequence<N...>)
{
    ((VCategorieStandardFrames::GetViewClass(N)->m_pfnCreateObject = &makeView<N>), ...);
    ((VCategorieStandardFrames::GetAttributiClass(N)->m_pfnCreateObject = &makeAttributi<N>), ...);
}

} // namespace

void VCategorieStandardGuiInstall()
{
    installAll(std::make_index_sequence<20>{});
    VCategorieStandardFrames::GetFilterClass()->m_pfnCreateObject = &makeFilter;
}
