// Which menus of the main window can be used. The load and save items follow their FILE
// menu; whether they act is decided by their own commands.
#pragma once

#include "screen/shell_screen.h"

namespace volcane {

// At start-up: FILE, Gamemnu, MAPSIZE and Setteimnumain disabled, HELPMNU enabled.
void setStartupMenus(ShellMenus& menus);

// The FILE menu (new map, load, save, quit).
void setFileMenuEnabled(ShellMenus& menus, bool enabled);

// The menus of a running game: Gamemnu, MAPSIZE and Setteimnumain.
void setGameMenusEnabled(ShellMenus& menus, bool enabled);

}  // namespace volcane
