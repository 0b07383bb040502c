#pragma once
#include <QString>

class VMenuResource;
class VResourceLanguage;

// Where frames find their menus and the library's own strings.
namespace VDockingPaneFrameResources {

// The menu with that id in the module of the resource-language object.
const VMenuResource *FindMenu(const VResourceLanguage *module, int menuId);
// A string of this library's own table.
QString LibraryString(int id);

} // namespace VDockingPaneFrameResources
