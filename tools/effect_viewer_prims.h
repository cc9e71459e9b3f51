// The primitive kinds the effect viewer launches itself: kinds that no effect id
// launches, and kinds whose only launcher leaves them with nothing to draw. Kind 83, the
// illegal id, reports itself in an error box on every tick, as the client does. Each gets
// fields that make its process and render show what the kind is, on a carrier effect the
// viewer keeps alive and hidden.
#pragma once

class CTolEffect;

namespace tol::tools {

// The kinds of LaunchViewerPrims, and the carrier effect id they ride on (one that draws
// nothing of its own).
bool ViewerLaunchesKind(int kind);
int ViewerPrimCarrierId();

// Launches kind on carrier with the viewer's fields, for a screen of width x height;
// the number of primitives launched (0: not a kind of the viewer's).
int LaunchViewerPrims(CTolEffect& carrier, int kind, int width, int height);

}  // namespace tol::tools
