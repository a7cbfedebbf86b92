/*
 * Fills the node's fields from JSON, checking the editor mode before it is stored.
 */
#include "services/RemoteConfig/FirebaseRemoteConfigConfigNode.h"

namespace Palvane {

void FirebaseRemoteConfigConfigNode::Read(const engine::Json& node) {
    int mode = static_cast<int>(remoteConfigEditorMode);
    Field(node, "remoteConfigEditorMode", mode);
    // The range check comes before the cast, so a 3 is logged and the mode held before stays.
    if (mode >= 0 && mode <= 2) remoteConfigEditorMode = static_cast<RemoteConfigEditorMode>(mode);
    else LogBadField("remoteConfigEditorMode", "expected 0, 1 or 2");
    Field(node, "appId", appId);
    Field(node, "apiKey", apiKey);
    Field(node, "projectId", projectId);
    Field(node, "coreDiffKey", coreDiffKey);
}

}  // namespace Palvane
