// What the map area of the main window shows: the picture of every hex cell, where each
// ship icon, port icon and "E" mark stands and whether it shows, the two status lines and
// the world map. The rules write it; the window paints from it; tests read it.
#pragma once

namespace volcane {

struct MapScreen {};

}  // namespace volcane
