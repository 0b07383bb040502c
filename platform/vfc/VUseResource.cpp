#include "VUseResource.h"

namespace {
// Per thread, as the module state of a thread is its own.
thread_local const VResourceLanguage *t_current = nullptr;
}

VUseResource::VUseResource(const VResourceLanguage &language)
    : m_previous(t_current)
{
    t_current = &language;
}

VUseResource::~VUseResource()
{
    t_current = m_previous;
}

const VResourceLanguage &VUseResource::Current()
{
    static const VResourceLanguage vfc(QStringLiteral("vfc"));
    return t_current ? *t_current : vfc;
}
