/*
 * Logs settings fields whose type doesn't match, for the field reader in the header.
 */
#include "services/Core/ConfigNode.h"

#include "services/Palvane/Log.h"

namespace Palvane {

void ConfigNode::LogBadField(const char* name, const char* what) {
    Log::Error(std::string("Config: the field '") + name + "' has the wrong type (" + what + "); keeping its default.");
}

}  // namespace Palvane
