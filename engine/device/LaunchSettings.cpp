/*
 * Hands out launch settings by calling the installed source anew on each request, or
 * default-constructed ones when none is set.
 */
#include "engine/device/LaunchSettings.h"

namespace engine {

namespace {
LaunchSettings::Source& TheSource() {
    static LaunchSettings::Source source;
    return source;
}
}  // namespace

void LaunchSettings::SetSource(Source source) { TheSource() = std::move(source); }

LaunchSettings LaunchSettings::Current() {
    const Source& source = TheSource();
    return source ? source() : LaunchSettings{};
}

}  // namespace engine
