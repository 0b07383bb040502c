/*
 * Hands out progress objects through one replaceable, process-wide factory; when none is set, or
 * it returns null, Create falls back to the headless kind.
 */
#include "VProgress.h"
#include "VProgressHeadless.h"

namespace {
VProgress::Factory &factory()
{
    static VProgress::Factory f;
    return f;
}
} // namespace

VProgress::~VProgress() = default;

std::unique_ptr<VProgress> VProgress::Create()
{
    if (factory()) {
        if (std::unique_ptr<VProgress> p = factory()())
            return p;
    }
    return std::make_unique<VProgressHeadless>();
}

VProgress::Factory VProgress::SetFactory(Factory f)
{
    Factory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}
