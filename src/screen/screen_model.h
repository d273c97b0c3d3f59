// The screen as plain data: everything the windows show, as the rules decided it. The Qt
// side turns it into pixels; tests and the headless tool read it directly.
#pragma once

#include "screen/fire_trace_screen.h"
#include "screen/map_screen.h"
#include "screen/order_menu_screen.h"
#include "screen/reports_screen.h"
#include "screen/shell_screen.h"
#include "screen/unit_info_screen.h"

namespace volcane {

struct ScreenModel {
  MapScreen map;      // map cells, icons, marks, status lines, world map
  ShellScreen shell;  // caption, title, menus, other windows
  OrderMenuScreen orderMenus;  // the pop-up order menu of a ship and the general menu
  FireTraceScreen fireTraces;  // shell arcs and torpedo tracks over the map
  ReportsScreen reports;       // ship lists, battle record, war results
  UnitInfoScreen unitInfo;     // the ship information window
};

}  // namespace volcane
