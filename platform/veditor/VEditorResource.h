#pragma once
#include "veditor_export.h"
#include "VResourceLanguage.h"

// The editor's own texts (module "VEditor").
VEDITOR_EXPORT const VResourceLanguage &VEditorResource();
VEDITOR_EXPORT QString VEditorLoadString(int id);
